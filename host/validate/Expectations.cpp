/*
 * Compares the two ways a module answers a message, the result written into the block and the one
 * given by the call, and words any disagreement or missing refusal; an empty string means there is
 * nothing to report.
 */
#include "Expectations.h"

namespace pthost::validate {

std::string InconsistentAnswer(const tGuardedBlock& block, const tAnswer& answer) {
  const int32_t blockCode = static_cast<int32_t>(block.U32(PT_BLOCK_RESULT_OFFSET));
  const uint8_t flag = block.Data()[PT_BLOCK_FLAG_OFFSET];
  if (blockCode != answer.code) {
    return "the block says code " + std::to_string(blockCode) + ", the out-parameter " +
           std::to_string(answer.code);
  }
  // Only zero against non-zero counts: a flag of 1 beside a return of 2 agrees.
  if ((flag != 0) != (answer.returned != 0)) {
    return "the block's flag is " + std::to_string(flag) + ", the call returned " +
           std::to_string(answer.returned);
  }
  return {};
}

std::string UnlessRefusedWith(const tAnswer& answer, int32_t code) {
  if (answer.code == code && answer.returned == 0) {
    return {};
  }
  return "answered code " + std::to_string(answer.code) + " returning " + std::to_string(answer.returned) +
         ", not code " + std::to_string(code) + " returning 0";
}

} // namespace pthost::validate
