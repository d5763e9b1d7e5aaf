#pragma once
// The tariff session of a PIN-code blank: the account is authorised by the
// caller's PIN, and the PIN of the last successful authorisation is kept.

#include "tariff/BlankTarSession.h"

#include <cstdint>
#include <string>

namespace pt {

class tPINCodeBlankTarSession : public tBlankTarSession {
public:
  using tBlankTarSession::tBlankTarSession;

  // flags bit 0: view only. The remembered PIN is forgotten at every attempt.
  tTarAuthorization AuthorizeByPIN(const std::string& pin, std::int32_t flags, std::int32_t blankTypeId,
                                   TDateTime time);

  const std::string& AuthorizedPIN() const { return authorizedPIN_; }

private:
  std::string authorizedPIN_;
};

} // namespace pt
