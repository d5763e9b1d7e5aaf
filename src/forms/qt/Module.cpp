// The module's registration: at load time, before any entry point runs, it tells the
// plug-in descriptor which blank class and which form this library serves, and loads the
// account panel's HTML renderer for as long as the library stays loaded.

#include <pt/plugin_api.h>

#include "blank/BlankClassOf.h"
#include "forms/qt/QtBlankForm.h"
#include "forms/qt/fmDorvanMTF.h"
#include "frame/Registration.h"
#include "order/DorvanMTF.h"
#include "order/HtmlRenderer.h"

namespace pt {
namespace {

bool AcceptHook(int32_t* resultOut) {
  if (resultOut != nullptr) {
    *resultOut = PT_OK;
  }
  return true;
}

// Loaded with the library, released when it unloads.
struct HtmlRendererHold {
  HtmlRendererHold() { AcquireHtmlRenderer(); }
  ~HtmlRendererHold() { ReleaseHtmlRenderer(); }
  HtmlRendererHold(const HtmlRendererHold&) = delete;
  HtmlRendererHold& operator=(const HtmlRendererHold&) = delete;
};

const bool registered = [] {
  RegisterPaymentType(&BlankClassOf<tDorvanMTF>(), &MakeQtBlankForm<TfmDorvanMTF>, AcceptHook, nullptr,
                      AcceptHook);
  return true;
}();

const HtmlRendererHold htmlRenderer;

} // namespace
} // namespace pt
