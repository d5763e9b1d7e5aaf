#pragma once
// The host's request service: a request record travels inside hmRequest and comes back
// filled in. Record header, little-endian:
//   OFFSET  SIZE  DESCRIPTION
//        0     4  record size in bytes, at least 48
//        4     4  request number
//        8     4  reserved, 0
//       12     4  wait limit (0x7FFFFFFF in every request of this plug-in)
//       16     4  database key, low half
//       20     4  database key, high half
//       24     4  status: the sender writes 1; the host's error value on the way back
//       28     4  result: the sender writes 3; the host's result, 0 = success
//       32    16  reserved, 0
//       48     -  request-specific fields
// The hmRequest block: +9 record size, +13 the record (record size + 14 bytes in all);
// the answer carries at +9 the size of the record returned and the record at +13.
#include <cstdint>

#include "frame/Block.h"

namespace pt {

inline constexpr int32_t kRecordStatusOffset = 24;
inline constexpr int32_t kRecordResultOffset = 28;

// Ships `record` (its size field says how much of it) and copies the answer back. Returns
// the host's result and stores its status into `resultOut`; a missing or short record gives
// 1 with code 4, an unserved request 3 with code 1.
int32_t RequestService(int32_t requestNumber, BlockView* record, int32_t waitLimit, int32_t keyHigh,
                       int32_t keyLow, int32_t* resultOut);

// A request record of `size` bytes (at least the header) built inside the hmRequest block
// that carries it: a large record, such as a list of rows, is then neither copied into the
// block nor out of it. Zero but for its size field.
class tRequestRecord {
public:
  explicit tRequestRecord(uint32_t size);
  BlockView& view() { return record_; }
  const BlockView& view() const { return record_; }
  BlockView& block() { return block_.view(); }

private:
  Block block_;
  BlockView record_;
};

// The same for a record inside its block: the host's answer is read where it wrote it.
int32_t RequestService(int32_t requestNumber, tRequestRecord& record, int32_t waitLimit, int32_t keyHigh,
                       int32_t keyLow, int32_t* resultOut);

} // namespace pt
