/*
 * Gives typed, bounds-checked access to a packed message block. The accessors pass their offset
 * and length to require before they touch memory, so a field that does not fit throws
 * BlockBoundsError. The text methods add a Windows-1251 conversion and a cut to the field's
 * length. Block pairs such a view with a buffer of its own.
 */
#include "frame/Block.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pt {

static_assert(std::endian::native == std::endian::little,
              "wire values are copied as they lie in memory; a big-endian port needs byte swaps here");

BlockBoundsError::BlockBoundsError(uint64_t offset, uint64_t length, uint32_t capacity)
    : std::out_of_range("block access outside the block: offset " + std::to_string(offset) + ", length " +
                        std::to_string(length) + ", block " + std::to_string(capacity)) {}

// A null pointer gets capacity 0 whatever the caller passed, so an access of one byte or more
// throws.
BlockView::BlockView(uint8_t* data, uint32_t capacity) : data_(data), capacity_(data ? capacity : 0) {}

bool BlockView::contains(int64_t offset, int64_t length) const {
  return offset >= 0 && length >= 0 && offset + length <= static_cast<int64_t>(capacity_);
}

void BlockView::require(uint64_t offset, uint64_t length) const {
  // Both terms are 64-bit: offset 4294967295 with length 4 sums to 4294967299 and throws, where 32
  // bits would wrap to 3 and pass.
  if (offset + length > capacity_)
    throw BlockBoundsError(offset, length, capacity_);
}

BlockView BlockView::sub(uint32_t offset, uint32_t length) const {
  require(offset, length);
  return BlockView(data_ + offset, length);
}

uint8_t BlockView::u8(uint32_t offset) const { return read<uint8_t>(offset); }
void BlockView::setU8(uint32_t offset, uint8_t value) { write(offset, value); }
uint16_t BlockView::u16(uint32_t offset) const { return read<uint16_t>(offset); }
void BlockView::setU16(uint32_t offset, uint16_t value) { write(offset, value); }
uint32_t BlockView::u32(uint32_t offset) const { return read<uint32_t>(offset); }
void BlockView::setU32(uint32_t offset, uint32_t value) { write(offset, value); }
int32_t BlockView::i32(uint32_t offset) const { return read<int32_t>(offset); }
void BlockView::setI32(uint32_t offset, int32_t value) { write(offset, value); }
int64_t BlockView::i64(uint32_t offset) const { return read<int64_t>(offset); }
void BlockView::setI64(uint32_t offset, int64_t value) { write(offset, value); }
double BlockView::f64(uint32_t offset) const { return read<double>(offset); }
void BlockView::setF64(uint32_t offset, double value) { write(offset, value); }

std::string_view BlockView::fixedTextBytes(uint32_t offset, uint32_t chars) const {
  require(offset, chars);
  const char* begin = reinterpret_cast<const char*>(data_ + offset);
  // The result points into the block, so it is good only while that memory stays unchanged;
  // fixedTextAnsi makes the copy.
  return std::string_view(begin, strnlen(begin, chars));
}

std::string BlockView::fixedTextAnsi(uint32_t offset, uint32_t chars) const {
  return std::string(fixedTextBytes(offset, chars));
}

void BlockView::setFixedTextAnsi(uint32_t offset, uint32_t chars, std::string_view ansi) {
  // With chars 33 the area must have 34 bytes; a 40-character text then leaves 33 characters and
  // the zero at offset + 33.
  require(offset, uint64_t{chars} + 1);
  const size_t length = std::min<size_t>(ansi.size(), chars);
  std::memcpy(data_ + offset, ansi.data(), length);
  data_[offset + length] = 0;
}

std::string BlockView::fixedText(uint32_t offset, uint32_t chars) const {
  return BlockTextFromAnsi(fixedTextBytes(offset, chars));
}

void BlockView::setFixedText(uint32_t offset, uint32_t chars, std::string_view utf8) {
  // Converted before the cut, so chars counts Windows-1251 bytes and the cut cannot split a UTF-8
  // sequence.
  setFixedTextAnsi(offset, chars, BlockTextToAnsi(utf8));
}

std::string BlockView::shortText(uint32_t offset, uint32_t maxChars) const {
  require(offset, uint64_t{maxChars} + 1);
  // The length byte comes from the block and may exceed the field: 200 in a field of 32 reads 32
  // characters.
  const uint32_t length = std::min<uint32_t>(data_[offset], maxChars);
  return BlockTextFromAnsi(std::string_view(reinterpret_cast<const char*>(data_ + offset + 1), length));
}

void BlockView::setShortText(uint32_t offset, uint32_t maxChars, std::string_view utf8) {
  require(offset, uint64_t{maxChars} + 1);
  const std::string ansi = BlockTextToAnsi(utf8);
  // The length must fit one byte: without the 255 limit, 300 would be stored as 44.
  const size_t length = std::min<size_t>({ansi.size(), maxChars, 255});
  data_[offset] = static_cast<uint8_t>(length);
  std::memcpy(data_ + offset + 1, ansi.data(), length);
}

std::span<uint8_t> BlockView::bytes(uint32_t offset, uint32_t length) const {
  require(offset, length);
  return {data_ + offset, length};
}

void BlockView::fill(uint32_t offset, uint32_t length, uint8_t value) {
  require(offset, length);
  std::memset(data_ + offset, value, length);
}

void BlockView::copyIn(uint32_t offset, std::span<const uint8_t> source) {
  require(offset, source.size());
  if (!source.empty())
    std::memmove(data_ + offset, source.data(), source.size());
}

void BlockView::setResult(int32_t code, bool success) {
  setI32(4, code);
  setU8(8, success ? 1 : 0);
}

// The view needs the address of bytes_, so bytes_ must stay declared before view_. A block under 4
// bytes has no room for the size field and stays all zero.
Block::Block(uint32_t size) : bytes_(size, 0), view_(bytes_.data(), size) {
  if (size >= 4)
    view_.setU32(0, size);
}

} // namespace pt
