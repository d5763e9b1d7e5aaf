/*
 * Folds key text once, at construction, so comparisons need no conversion.
 */
#include "tariff/TariffQueryCache.h"

#include "rtl/Codec.h"

namespace pt {

tKeyText::tKeyText(std::string_view text) : folded_(AnsiUpperCase(Trim(text))) {}

} // namespace pt
