#include "frame/HostLink.h"

#include "frame/BlankClass.h"
#include "frame/Block.h"
#include "log/FailureLog.h"
#include "frame/HostRequest.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "frame/RunningCalls.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

constexpr uint32_t kHostTextChars = 32768;

} // namespace

bool SendToHost(uint32_t handle, uint32_t code, BlockView* block, int32_t* resultOut) {
  if (resultOut)
    *resultOut = PT_ERR_NO_CALLBACK;
  const tPTRegistration& registration = PTRegistration();
  if (!registration.HostCallback)
    return false;
  try {
    const int32_t typeId = registration.BlankClass ? registration.BlankClass->typeId : 0;
    // The host may shut the plug-in down from in here; the shutdown waits for the code that
    // made the callback.
    const tRunningCall callback(tRunningCall::tKind::Event);
    return registration.HostCallback(typeId, handle, code, block ? block->data() : nullptr, resultOut) != 0;
  } catch (...) {
    LogCaughtFailure("SendToHost", code);
    if (resultOut)
      *resultOut = PT_ERR_EXCEPTION;
    return false;
  }
}

int32_t HostParamInt(int32_t number, int32_t defaultValue) {
  Block block(PT_SIZE_hmGetHostParamInt);
  block.view().setI32(9, number);
  // The capacity tells the host which form of the answer is wanted: 4 bytes for an integer here,
  // 32768 characters in HostParamText, both under the same code.
  block.view().setI32(13, 4);
  return SendToHost(0, hmGetHostParam, &block.view()) ? block.view().i32(17) : defaultValue;
}

std::string HostParamText(int32_t number, std::string_view defaultValue) {
  Block block(PT_SIZE_hmGetHostParamText);
  block.view().setI32(9, number);
  block.view().setI32(13, static_cast<int32_t>(kHostTextChars));
  if (!SendToHost(0, hmGetHostParam, &block.view()))
    return std::string(defaultValue);
  return block.view().fixedText(17, kHostTextChars);
}

tKeyPressAnswer KeyPressed(uint16_t key, int32_t shiftState) {
  Block block(PT_SIZE_hmKeyPressed);
  block.view().setU16(9, key);
  block.view().setI32(11, shiftState);
  // An unserved request gives back the original key as not taken, so the caller can go on with it.
  if (!SendToHost(0, hmKeyPressed, &block.view()))
    return {key, false};
  return {block.view().u16(9), block.view().u8(15) != 0};
}

int32_t IsHostBusy() { return AskHostInt(0, hmIsHostBusy, 0); }

tRMTSession* GetCurrentSession() {
  // An unserved request yields session 0, for which GetSessionProxy answers null without making a
  // proxy.
  const uint32_t session = static_cast<uint32_t>(AskHostInt(0, hmGetCurrentSession, 0));
  tObjectManager* manager = ObjectManager();
  return manager ? manager->GetSessionProxy(session) : nullptr;
}

std::string GetChannelText(int32_t id, int32_t kind) {
  Block block(PT_SIZE_hmGetChannelText);
  block.view().setI32(9, id);
  block.view().setI32(13, kind);
  block.view().setI32(17, static_cast<int32_t>(kHostTextChars));
  return SendToHost(0, hmGetChannelText, &block.view()) ? block.view().fixedText(21, kHostTextChars)
                                                        : std::string();
}

void FormShown() { NotifyHost(0, hmFormShown); }
void FormHidden() { NotifyHost(0, hmFormHidden); }

void PrintBlank(uint32_t blankHostHandle, uint32_t blankIdentity, int32_t form) {
  Block block(PT_SIZE_hmPrintBlank);
  block.view().setU32(9, blankIdentity);
  block.view().setI32(13, form);
  // The result is dropped, so the caller can't learn whether the host printed.
  SendToHost(blankHostHandle, hmPrintBlank, &block.view());
}

int32_t FindDialName(std::string_view text) {
  Block block(PT_SIZE_hmFindDialName);
  block.view().setFixedText(9, 64, text);
  // The default is -1 because 0 is already a valid answer.
  return SendToHost(0, hmFindDialName, &block.view()) ? block.view().i32(74) : -1;
}

std::string GetErrorText(int32_t databaseIndex, int32_t errorCode) {
  Block block(PT_SIZE_hmGetErrorText);
  block.view().setI32(9, databaseIndex);
  block.view().setI32(13, errorCode);
  return SendToHost(0, hmGetErrorText, &block.view()) ? block.view().fixedText(17, 1024) : std::string();
}

} // namespace pt
