/*
 * Packs the three arguments into one request for Authorize, time first, its optional last field
 * empty.
 */
#include "tariff/UnlimitTarSession.h"

#include <optional>

namespace pt {

tTarAuthorization tUnlimitTarSession::AuthorizeUnlimited(std::int32_t flags, std::int32_t blankTypeId,
                                                         TDateTime time) {
  return Authorize({time, flags, blankTypeId, std::nullopt});
}

} // namespace pt
