#pragma once
// The tariff session of an external-card blank: the account is authorised as
// one without a limit, with no key.

#include "tariff/BlankTarSession.h"

#include <cstdint>

namespace pt {

class tUnlimitTarSession : public tBlankTarSession {
public:
  using tBlankTarSession::tBlankTarSession;

  // flags bit 0: view only.
  tTarAuthorization AuthorizeUnlimited(std::int32_t flags, std::int32_t blankTypeId, TDateTime time);
};

} // namespace pt
