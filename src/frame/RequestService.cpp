/*
 * Carries a request record to the host inside an hmRequest block and reads the result from the
 * record that comes back. One overload copies a caller's record into a block and the answer out
 * again; the other sends a record already built in its block. Both fill the header before the send
 * and read status and result after it.
 */
#include "frame/RequestService.h"

#include <algorithm>

#include <pt/plugin_api.h>

#include "frame/Block.h"
#include "frame/HostLink.h"

namespace pt {

namespace {

constexpr uint32_t kRecordInBlock = 13;

void Store(int32_t* resultOut, int32_t code) {
  if (resultOut)
    *resultOut = code;
}

// Status and result are preset to failure, so a record the host leaves untouched does not read as
// success, which is 0.
void FillHeader(BlockView& record, int32_t requestNumber, int32_t waitLimit, int32_t keyHigh,
                int32_t keyLow) {
  record.setI32(4, requestNumber);
  record.setI32(12, waitLimit);
  record.setI32(16, keyLow);
  record.setI32(20, keyHigh);
  record.setI32(kRecordStatusOffset, 1);
  record.setI32(kRecordResultOffset, 3);
}

int32_t Answer(const BlockView& record, int32_t* resultOut) {
  Store(resultOut, record.i32(kRecordStatusOffset));
  return record.i32(kRecordResultOffset);
}

// An unserved request: the host's link is gone or refused it.
int32_t Unserved(int32_t* resultOut) {
  Store(resultOut, PT_ERR_EXCEPTION);
  return 3;
}

} // namespace

int32_t RequestService(int32_t requestNumber, BlockView* record, int32_t waitLimit, int32_t keyHigh,
                       int32_t keyLow, int32_t* resultOut) {
  // The capacity is tested before the size field is read, as a shorter record may not hold one.
  if (!record || record->capacity() < PT_REQUEST_HEADER_SIZE || record->u32(0) < PT_REQUEST_HEADER_SIZE) {
    Store(resultOut, PT_ERR_NOT_FOUND);
    return 1;
  }
  const uint32_t size = record->u32(0);
  // A size field larger than the record's memory would ship bytes that are not the record.
  if (size > record->capacity() || size > UINT32_MAX - PT_SIZE_hmRequestExtra) {
    Store(resultOut, PT_ERR_EXCEPTION);
    return 3;
  }
  FillHeader(*record, requestNumber, waitLimit, keyHigh, keyLow);

  tRequestRecord request(size);
  request.view().copyIn(0, record->bytes(0, size));
  if (!SendToHost(0, hmRequest, &request.block()))
    return Unserved(resultOut);
  // A shorter answer overwrites only its own length: with size 100 and 60 returned, bytes 60 to 99
  // stay the caller's. A count above size is cut to it.
  const uint32_t returned = std::min(request.block().u32(9), size);
  record->copyIn(0, request.view().bytes(0, returned));
  return Answer(*record, resultOut);
}

// The record is a view into the block, so block_ must stay declared before record_.
tRequestRecord::tRequestRecord(uint32_t size)
    : block_(size + PT_SIZE_hmRequestExtra), record_(block_.view().sub(kRecordInBlock, size)) {
  block_.view().setU32(9, size);
  record_.setU32(0, size);
}

int32_t RequestService(int32_t requestNumber, tRequestRecord& record, int32_t waitLimit, int32_t keyHigh,
                       int32_t keyLow, int32_t* resultOut) {
  FillHeader(record.view(), requestNumber, waitLimit, keyHigh, keyLow);
  if (!SendToHost(0, hmRequest, &record.block()))
    return Unserved(resultOut);
  return Answer(record.view(), resultOut);
}

} // namespace pt
