/*
 * Authorises by PIN through the base session and remembers the PIN on success.
 */
#include "tariff/PINCodeBlankTarSession.h"

namespace pt {

tTarAuthorization tPINCodeBlankTarSession::AuthorizeByPIN(const std::string& pin, std::int32_t flags,
                                                          std::int32_t blankTypeId, TDateTime time) {
  // Cleared before the request, so a refusal leaves no earlier PIN behind.
  authorizedPIN_.clear();
  const tTarAuthorization answer = Authorize({time, flags, blankTypeId, pin});
  if (answer.ok)
    authorizedPIN_ = pin;
  return answer;
}

} // namespace pt
