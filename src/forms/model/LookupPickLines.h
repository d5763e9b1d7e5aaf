#pragma once

// The lines the look-ups of the order form offer in their pick lists (UTF-8; widths count
// Windows-1251 characters).

#include <string>

#include "order/DirectoryMatches.h"

namespace pt {

// The name variant cut or padded to 25 characters, a blank, the code.
std::string SettlementPickLine(const tSettlementMatch& match);
// The phone cut or padded to 12 characters and a tab; then, when there is one, a blank and
// the name cut or padded to 25 characters and a tab; then, when there is one, a blank and
// the address.
std::string SubscriberPickLine(const tSubscriberMatch& match);

} // namespace pt
