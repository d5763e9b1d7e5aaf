// The module's registration in the Windows build: the blank class with the native Win32
// form, whose window the host's main window owns.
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
#include "forms/win32/Win32BlankForm.h"
#include "platform/win32/ModulePin.h"

namespace pt {
namespace {

void Accept(int32_t* resultOut) {
  if (resultOut != nullptr) {
    *resultOut = PT_OK;
  }
}

bool InitHook(int32_t* resultOut) {
  // Once started the module stays loaded, whatever the host unloads.
  PinOwnModule();
  AcquireHtmlRenderer();
  const tHtmlRenderer* renderer = HtmlRenderer();
  WriteLog(renderer != nullptr && renderer->Entry() != nullptr
               ? "The account panel draws through htmDraw.dll"
               : "No htmDraw.dll: the account panel shows its fallback text");
  Accept(resultOut);
  return true;
}

bool FinalHook(int32_t* resultOut) {
  ReleaseHtmlRenderer();
  Accept(resultOut);
  return true;
}

const bool registered = [] {
  RegisterPaymentType(&BlankClassOf<tDorvanMTF>(), &MakeWin32BlankForm, InitHook, nullptr, FinalHook);
  return true;
}();

} // namespace
} // namespace pt
