#pragma once
// What every inbound answer must satisfy, whatever the message.

#include <string>

#include "GuardedBlock.h"
#include "ModuleSession.h"

namespace pthost::validate {

// The block's result code and flag agree with the out-parameter and the return value;
// empty when they do, else what differs.
std::string InconsistentAnswer(const tGuardedBlock& block, const tAnswer& answer);

// "code N" for an answer whose out-parameter is not `code` or whose return is not 0.
std::string UnlessRefusedWith(const tAnswer& answer, int32_t code);

} // namespace pthost::validate
