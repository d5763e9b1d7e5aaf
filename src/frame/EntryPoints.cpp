// The three functions the host calls. They are thin shims: every failure inside becomes a
// result code, none crosses the library boundary.
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include <pt/plugin_api.h>

#include "frame/BlankPool.h"
#include "frame/ApplicationWindow.h"
#include "frame/BlankClass.h"
#include "log/FailureLog.h"
#include "frame/BlankForm.h"
#include "frame/MessageHandler.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "frame/BlankInterface.h"
#include "frame/RunningCalls.h"
#include "log/Log.h"
#include "rtl/Format.h"

namespace pt {

namespace {

uint32_t savedApplicationWindow = 0;
// From PT_Initialize until PT_Finalize: the host still owes the module its shutdown.
bool awaitingFinalize = false;
// The form of a host that exited without PT_Finalize: kept, never freed (see ShutDownAtExit).
BlankForm* abandonedForm = nullptr;

void Store(int32_t* resultOut, int32_t code) {
  if (resultOut)
    *resultOut = code;
}

// The steps of start-up that may fail; what they completed stays done.
bool StartUp(uint32_t appWindow, int32_t* typeIdOut, const char** typeNameOut, tHostCallback hostCallback,
             int32_t* resultOut) {
  tPTRegistration& registration = PTRegistration();
  savedApplicationWindow = ExchangeApplicationWindow(appWindow);
  if (typeIdOut)
    *typeIdOut = registration.BlankClass->typeId;
  if (typeNameOut)
    *typeNameOut = registration.BlankClass->typeNameAnsi;
  registration.HostCallback = hostCallback;
  if (registration.FormClass) {
    registration.Form = registration.FormClass();
    registration.Form->HideForm();
  }
  if (registration.InitHook)
    return registration.InitHook(resultOut);
  Store(resultOut, PT_OK);
  return true;
}

// The form goes before the shared objects; a blank it still shows must not keep a pointer
// to it.
void FreeForm(tPTRegistration& registration) {
  try {
    if (registration.Form && registration.Form->Blank())
      registration.Form->ShowBlank(nullptr);
    registration.Form.reset();
  } catch (...) {
    LogCaughtFailure("PT_Finalize: free the form", 0);
  }
}

// Frees every shared object still held; the host never released them.
void ShutDownObjectManager(tPTRegistration& registration) {
  try {
    registration.HostCallback = nullptr;
    std::unique_ptr<tObjectManager> manager = ExchangeObjectManager(nullptr);
    if (manager && manager->Count() > 0)
      WriteLog(Format("Зависших объектов: %d", {manager->Count()}));
    manager.reset();
    // Memory the blanks no longer need goes back with the plug-in's shutdown, not blank by
    // blank.
    blank_pool::ReleaseUnused();
  } catch (...) {
    LogCaughtFailure("PT_Finalize: free the shared objects", 0);
  }
}

// The form is left as it is: its window belongs to a toolkit whose own teardown may
// already have run, and to an application the host may have made and already destroyed.
// Only the blank it shows lets go of it, without touching the window.
void AbandonForm(tPTRegistration& registration) {
  try {
    abandonedForm = registration.Form.release();
    if (abandonedForm)
      if (tBlankInterface* shown = abandonedForm->Blank())
        shown->ForgetForm();
  } catch (...) {
    LogCaughtFailure("exit: abandon the form", 0);
  }
}

// What PT_Finalize frees, once no call into the plug-in is running any more.
void ShutDown() {
  tPTRegistration& registration = PTRegistration();
  FreeForm(registration);
  ShutDownObjectManager(registration);
  try {
    FreeLog();
  } catch (...) {
    // The log itself is gone: nothing is left to tell.
  }
}

// A host that exits, or returns from main, without PT_Finalize. Runs before the module's
// own statics are destroyed, so every object freed here still finds what it uses; the
// hanging objects are logged and freed and the log is closed, as PT_Finalize would.
void ShutDownAtExit() {
  // A shutdown the host asked for from inside a callback and whose call never returned to
  // the event loop: the exit takes its place.
  const bool shutdownWaited = DropWaitingWork();
  if (!awaitingFinalize && !shutdownWaited)
    return;
  awaitingFinalize = false;
  tPTRegistration& registration = PTRegistration();
  registration.HostCallback = nullptr;
  AbandonForm(registration);
  ShutDownObjectManager(registration);
  FreeLog();
}

// Registered once, when the first PT_Initialize returns: exit handlers run in reverse order
// of registration, so everything start-up loaded or made (the log client, the toolkit)
// is still there when ShutDownAtExit runs.
struct tExitShutDownRegistration {
  ~tExitShutDownRegistration() {
    static const bool registered = std::atexit(ShutDownAtExit) == 0;
    (void)registered;
  }
};

} // namespace

} // namespace pt

extern "C" {

PT_EXPORT uint8_t PT_CALL PT_Initialize(uint32_t appWindow, int32_t* typeIdOut, const char** typeNameOut,
                                        tHostCallback hostCallback, int32_t* resultOut) {
  using namespace pt;
  // From inside a callback the plug-in is still at work (or still shutting down): starting
  // afresh would free what the running call uses.
  if (IsCallRunning()) {
    Store(resultOut, PT_ERR_EXCEPTION);
    WriteLog("PT_Initialize -> FAIL Message:called from inside a call into the plug-in");
    return 0;
  }
  // A shutdown asked for from inside a callback and left to the event loop, which has not
  // come round yet: it goes first.
  if (DropWaitingWork())
    ShutDown();
  const tRunningCall call(tRunningCall::tKind::EntryPoint);
  awaitingFinalize = true;
  const tExitShutDownRegistration registerOnReturn;
  try {
    CreateLog();
    ExchangeObjectManager(std::make_unique<tObjectManager>());
    Store(resultOut, PT_ERR_NO_BLOCK);
    if (!PTRegistration().BlankClass)
      return 0;
  } catch (...) {
    LogCaughtFailure("PT_Initialize", 0);
    Store(resultOut, PT_ERR_EXCEPTION);
    return 0;
  }
  try {
    return StartUp(appWindow, typeIdOut, typeNameOut, hostCallback, resultOut) ? 1 : 0;
  } catch (const std::exception& failure) {
    Store(resultOut, PT_ERR_EXCEPTION);
    WriteLog(std::string("PT_Initialize -> FAIL Message:") + failure.what());
  } catch (...) {
    Store(resultOut, PT_ERR_EXCEPTION);
    WriteLog("PT_Initialize -> FAIL Message:");
  }
  return 0;
}

PT_EXPORT uint8_t PT_CALL PT_ProcessMessage(uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  using namespace pt;
  // Shut down as far as the host is concerned: nothing is served any more.
  if (IsWorkWaiting()) {
    Store(resultOut, PT_ERR_NOT_FOUND);
    return 0;
  }
  const tRunningCall call(tRunningCall::tKind::EntryPoint);
  try {
    const tPTMessageHandler handler = PTRegistration().MessageHandler;
    return (handler ? handler : DefaultMessageHandler)(handle, code, block, resultOut) ? 1 : 0;
  } catch (...) {
    LogCaughtFailure("PT_ProcessMessage", code);
    Store(resultOut, PT_ERR_EXCEPTION);
    return 0;
  }
}

PT_EXPORT uint8_t PT_CALL PT_Finalize(int32_t* resultOut) {
  using namespace pt;
  // Asked once already from inside a callback: the shutdown is on its way.
  if (IsWorkWaiting()) {
    Store(resultOut, PT_OK);
    return 1;
  }
  tPTRegistration& registration = PTRegistration();
  awaitingFinalize = false;
  ExchangeApplicationWindow(savedApplicationWindow);
  registration.HostCallback = nullptr;
  bool result = true;
  try {
    if (registration.FinalHook)
      result = registration.FinalHook(resultOut);
    else
      Store(resultOut, PT_OK);
  } catch (...) {
    LogCaughtFailure("PT_Finalize", 0);
    Store(resultOut, PT_ERR_EXCEPTION);
    result = false;
  }
  // The host hears nothing more from here on; what is freed waits for the calls on the
  // stack to return.
  RunWhenCallsReturn(&ShutDown);
  return result ? 1 : 0;
}

} // extern "C"
