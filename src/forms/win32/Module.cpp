// The module's registration in the Windows build. There is no Qt for that target, so the
// blank class registers without a form: pmShowInForm answers window 0, the other form
// requests answer their failure codes. The native Win32 back-end's form factory takes the
// place of the null form class below when it comes.
//
// Library load on Windows runs under the loader lock, where loading another library can
// deadlock: so the account panel's renderer is loaded in PT_Initialize (the init hook) and
// released in PT_Finalize (the final hook), not with the library as on Linux.

#include <pt/plugin_api.h>

#include "blank/BlankClassOf.h"
#include "frame/Registration.h"
#include "log/Log.h"
#include "order/DorvanMTF.h"
#include "order/HtmlRenderer.h"
#include "platform/win32/ModulePin.h"

namespace pt {
namespace {

// No form until the Win32 back-end exists.
constexpr tFormFactory kFormClass = nullptr;

void Accept(int32_t* resultOut) {
  if (resultOut != nullptr) {
    *resultOut = PT_OK;
  }
}

bool InitHook(int32_t* resultOut) {
  // Once started the module stays loaded, whatever the host unloads.
  PinOwnModule();
  AcquireHtmlRenderer();
  WriteLog("No blank form in this build: pmShowInForm answers window 0");
  Accept(resultOut);
  return true;
}

bool FinalHook(int32_t* resultOut) {
  ReleaseHtmlRenderer();
  Accept(resultOut);
  return true;
}

const bool registered = [] {
  RegisterPaymentType(&BlankClassOf<tDorvanMTF>(), kFormClass, InitHook, nullptr, FinalHook);
  return true;
}();

} // namespace
} // namespace pt
