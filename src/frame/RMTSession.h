#pragma once
// Proxy of one of the host's operator sessions.
//   CODE   NAME                  SIZE  REQUEST / ANSWER
//   10001  hmReleaseSession         -  sent when the proxy is freed (handle not 0)
//   10005  hmGetSessionCall        13  / +9 call handle
//   10006  hmSessionTakeCall       13  +9 call handle
//   10007  hmLockSession            -
//   10008  hmUnlockSession          -
//   1000B  hmReturnToQueue          -
//   1000C  hmAttachCallAs          14  +9 letter byte, +10 call handle
//   1000F  hmReleaseConnection      -
//   1001F  hmGetSelectedCall       13  / +9 call handle
#include <cstdint>

#include "frame/InternalClass.h"

namespace pt {

class tRMTCall;

class tRMTSession : public tInternalClass {
public:
  explicit tRMTSession(uint32_t hostHandle) : tInternalClass(hostHandle) {}
  // Tells the host the session is no longer used (nothing once the callback is cleared).
  ~tRMTSession() override;

  // Hands a call to the session.
  virtual void AttachCall(tRMTCall* call);

  // The call the session holds, as a proxy; null when none.
  tRMTCall* GetCall();
  void Lock();
  void Unlock();
  void ReturnToQueue();
  void AttachCallAs(char letter, uint32_t callHandle);
  void ReleaseConnection();
  // The call selected at the workplace, as a proxy; null when none.
  tRMTCall* GetSelectedCall();
};

} // namespace pt
