/*
 * Sends a session's operations to the host and turns the call handles it answers with into proxies
 * from the shared object table. Freeing the proxy is itself a request: the destructor releases the
 * host's session.
 */
#include "frame/RMTSession.h"

#include "frame/Block.h"
#include "frame/HostLink.h"
#include "frame/HostRequest.h"
#include "frame/ObjectManager.h"
#include "frame/RMTCall.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

// Null without a table or for handle 0. The table owns the proxy, so callers must not free it.
tRMTCall* CallProxy(int32_t handle) {
  tObjectManager* manager = ObjectManager();
  return manager ? manager->GetCallProxy(static_cast<uint32_t>(handle)) : nullptr;
}

} // namespace

tRMTSession::~tRMTSession() {
  if (Handle() != 0)
    NotifyHost(Handle(), hmReleaseSession);
}

void tRMTSession::AttachCall(tRMTCall* call) {
  // A null call is sent as handle 0.
  TellHost(Handle(), hmSessionTakeCall, call ? static_cast<int32_t>(call->Handle()) : 0);
}

tRMTCall* tRMTSession::GetCall() { return CallProxy(AskHostInt(Handle(), hmGetSessionCall, 0)); }
void tRMTSession::Lock() { NotifyHost(Handle(), hmLockSession); }
void tRMTSession::Unlock() { NotifyHost(Handle(), hmUnlockSession); }
void tRMTSession::ReturnToQueue() { NotifyHost(Handle(), hmReturnToQueue); }

void tRMTSession::AttachCallAs(char letter, uint32_t callHandle) {
  Block block(PT_SIZE_hmAttachCallAs);
  block.view().setU8(9, static_cast<uint8_t>(letter));
  block.view().setU32(10, callHandle);
  SendToHost(Handle(), hmAttachCallAs, &block.view());
}

void tRMTSession::ReleaseConnection() { NotifyHost(Handle(), hmReleaseConnection); }
tRMTCall* tRMTSession::GetSelectedCall() { return CallProxy(AskHostInt(Handle(), hmGetSelectedCall, 0)); }

} // namespace pt
