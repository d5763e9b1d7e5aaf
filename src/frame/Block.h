#pragma once
// Bounds-checked access to message blocks.
//
// Every message block is a packed little-endian record:
//   OFFSET  SIZE  DESCRIPTION
//        0     4  size of the whole block, header included (set by the sender)
//        4     4  result code (written by the receiver)
//        8     1  result flag, 1 = success (written by the receiver)
//        9     -  payload at fixed offsets counted from the start of the block
//
// Field encodings inside a payload:
//   fixed text  an area of N characters holding a zero-terminated Windows-1251 string;
//               a reader stops at the first zero or after N characters, a writer copies at
//               most N characters and a terminating zero (so it needs N + 1 bytes)
//   short text  one length byte L, then L Windows-1251 characters; 1 + max bytes in all
// Texts cross this view as UTF-8; the conversion to and from Windows-1251 happens here,
// through the two functions below.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The conversion the text accessors use, defined by each program that links the view: the
// module gets the plug-in's codec (BlockCodec.cpp), pt-host its own, so that a fault of
// either codec shows up between the two instead of cancelling out.
std::string BlockTextFromAnsi(std::string_view ansi);
std::string BlockTextToAnsi(std::string_view utf8);

// An access outside the view: a malformed or hostile block, never a business outcome.
class BlockBoundsError : public std::out_of_range {
public:
  BlockBoundsError(uint64_t offset, uint64_t length, uint32_t capacity);
};

class BlockView {
public:
  BlockView(uint8_t* data, uint32_t capacity);

  uint8_t* data() const { return data_; }
  uint32_t capacity() const { return capacity_; }

  // True when [offset, offset + length) lies inside the view (64-bit arithmetic, no wrap).
  bool contains(int64_t offset, int64_t length) const;
  // A view of [offset, offset + length) of this one; throws when it does not fit.
  BlockView sub(uint32_t offset, uint32_t length) const;

  uint8_t u8(uint32_t offset) const;
  void setU8(uint32_t offset, uint8_t value);
  uint16_t u16(uint32_t offset) const;
  void setU16(uint32_t offset, uint16_t value);
  uint32_t u32(uint32_t offset) const;
  void setU32(uint32_t offset, uint32_t value);
  int32_t i32(uint32_t offset) const;
  void setI32(uint32_t offset, int32_t value);
  int64_t i64(uint32_t offset) const;
  void setI64(uint32_t offset, int64_t value);
  double f64(uint32_t offset) const;
  void setF64(uint32_t offset, double value);

  // Fixed text of capacity `chars` (see above); the result is UTF-8.
  std::string fixedText(uint32_t offset, uint32_t chars) const;
  void setFixedText(uint32_t offset, uint32_t chars, std::string_view utf8);
  // The same on Windows-1251 bytes, for callers that copy texts through unchanged.
  std::string fixedTextAnsi(uint32_t offset, uint32_t chars) const;
  void setFixedTextAnsi(uint32_t offset, uint32_t chars, std::string_view ansi);

  // Short text of at most `maxChars` characters (see above); the result is UTF-8.
  std::string shortText(uint32_t offset, uint32_t maxChars) const;
  void setShortText(uint32_t offset, uint32_t maxChars, std::string_view utf8);

  std::span<uint8_t> bytes(uint32_t offset, uint32_t length) const;
  void fill(uint32_t offset, uint32_t length, uint8_t value);
  void copyIn(uint32_t offset, std::span<const uint8_t> source);

  // Header fields.
  uint32_t sizeField() const { return u32(0); }
  void setResult(int32_t code, bool success);

private:
  void require(uint64_t offset, uint64_t length) const;
  // The characters of a fixed text as they lie in the block.
  std::string_view fixedTextBytes(uint32_t offset, uint32_t chars) const;

  // Wire values are copied as they lie: the block is little-endian, and so is every
  // platform this builds for (checked where they are defined).
  template <typename T> T read(uint32_t offset) const {
    require(offset, sizeof(T));
    T value;
    std::memcpy(&value, data_ + offset, sizeof value);
    return value;
  }
  template <typename T> void write(uint32_t offset, T value) {
    require(offset, sizeof(T));
    std::memcpy(data_ + offset, &value, sizeof value);
  }

  uint8_t* data_;
  uint32_t capacity_;
};

// An owned, zero-filled block of a given size with its size field set: every outbound
// message is built in one.
class Block {
public:
  explicit Block(uint32_t size);

  BlockView& view() { return view_; }
  const BlockView& view() const { return view_; }
  uint8_t* data() { return bytes_.data(); }
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  // Moving keeps the heap buffer, so the view stays valid.
  Block(Block&&) = default;
  Block& operator=(Block&&) = default;

private:
  std::vector<uint8_t> bytes_;
  BlockView view_;
};

} // namespace pt
