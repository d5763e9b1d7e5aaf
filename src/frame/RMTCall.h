#pragma once
// Proxy of one of the host's calls; every operation is a request addressed with the call's
// host handle, with the stated default when the host does not serve it.
//   CODE     NAME                    SIZE   REQUEST / ANSWER                       DEFAULT
//   20003    hmGetCallState            13   +9 i32 (11, 12: no channel)            0
//   20004    hmGetCallTalkState        13   +9 byte (2 = in talk)                  0
//   20005    hmGetCallHandOver         13   +9 byte (1 = session takes the call)   0
//   20006    hmGetCallLetter           13   +9 byte 'A' or 'B'                     ' '
//   2000B    hmGetCallAccountValue     13   +9 i32                                 -1
//   2000C    hmGetCallTime             17   +9 date-time                           -1.0
//   2000D    hmGetCallChannel          13   +9 i32                                 -1
//   2000E    hmGetCallNumber          146   +9 cap 128 / +13 fixed text 128        ""
//   2000F/10 hmGetCallRouteA/B         13   +9 i32                                 -1
//   20013    hmGetCallTimer            13   +9 i32                                 -1
//   20014    hmSetCallTimer            13   +9 i32
//   20015    hmGetDialAddress         411   / +9 byte 0 = address follows, +10 401 bytes
//   20016    hmSetDialAddress         411   +9 byte 1 = none, +10 401 bytes
//   20018    hmSetCallOption           13   +9 i32
//   20019    hmGetCallIncoming         13   +9 i32, low byte Boolean               false
//   2001C    hmSetCallFinalState       13   +9 i32 (4 or 9)
//   2001D    hmSetCallAutoDial         13   +9 i32
//   2001E/F  hmReleaseCall/hmDropCall   -
//   20022    hmGetCallAccountText     146   as the number                          ""
//   20023    hmGetCallAccountValue2    13   +9 i32                                 -1
//   20024    hmGetCallerNumber        146   as the number                          ""
//   20025    hmGetCallCounters         33   +9 i32, +13 i32, +17 i64, +25 date-time all 0
//   20026    hmGetCallInfo          32782   +9 cap 32768 / +9 bytes, +13 bytes      ""
#include <cstdint>
#include <optional>
#include <string>

#include "frame/DialAddress.h"
#include "frame/InternalClass.h"
#include "rtl/DateTime.h"

namespace pt {

struct tCallCounters {
  int32_t first = 0;
  int32_t second = 0;
  int64_t third = 0;
  TDateTime fourth = 0;
};

class tRMTCall : public tInternalClass {
public:
  explicit tRMTCall(uint32_t hostHandle) : tInternalClass(hostHandle) {}

  int32_t GetState();
  uint8_t GetTalkState();
  uint8_t GetHandOver();
  char GetLetter();
  int32_t GetAccountValue();
  double GetTime();
  int32_t GetChannel();
  std::string GetNumber();
  int32_t GetRouteA();
  int32_t GetRouteB();
  int32_t GetTimer();
  void SetTimer(int32_t value);
  // Refreshes the cached dial address from the host; none when not served or when the host
  // says there is none (the cache then stays as it was).
  std::optional<tDialAddress> GetDialAddress();
  // Hands a dial address (or none) to the call; a given address first gets the call's
  // channel, or -1 while the call has none, and becomes the cached copy.
  void SetDialAddress(const std::optional<tDialAddress>& address);
  void SetOption(uint8_t value);
  bool GetIncoming();
  void SetFinalState(int32_t state);
  void SetAutoDial(uint8_t value);
  void Release();
  void Drop();
  std::string GetAccountText();
  int32_t GetAccountValue2();
  std::string GetCallerNumber();
  // `resultOut` receives the send's result code.
  tCallCounters GetCounters(int32_t* resultOut);
  std::string GetInfo();

  const tDialAddress& CachedDialAddress() const { return dialAddress_; }

private:
  tDialAddress dialAddress_;
};

} // namespace pt
