/*
 * Allocates a record's zeroed bytes and stamps the size at 0.
 */
#include "tariff/TariffRecord.h"

namespace pt {

tTariffRecord::tTariffRecord(std::uint32_t size) : bytes_(size, 0) { view().setU32(0, size); }

} // namespace pt
