// The module's registration: at load time, before any entry point runs, it tells the
// plug-in descriptor which blank class and which form this library serves.
//
// The base blank and the base form stand here until the order blank and its form
// (tDorvanMTF, TfmDorvanMTF) exist; that task replaces this pair, nothing else changes.

#include <pt/plugin_api.h>

#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "forms/QtBlankForm.h"
#include "forms/fmCustomMTF.h"
#include "frame/Registration.h"

namespace pt {
namespace {

// The base blank made concrete under this library's type.
class tModuleBlank final : public tRMTBlank {
public:
    static constexpr int32_t kTypeId = 12;
    static constexpr const char* kTypeNameAnsi = "\xC2\xED\xE5\xF8.\xC4\xD0\xC2";  // "Внеш.ДРВ"

    using tRMTBlank::tRMTBlank;

    // The base blank has no fields worth a line in the host's lists.
    static std::string DescribeSaved(const uint8_t* /*state*/, int32_t /*length*/) { return {}; }
    const tBlankClass& Class() const override { return BlankClassOf<tModuleBlank>(); }
};

bool AcceptHook(int32_t* resultOut) {
    if (resultOut != nullptr) {
        *resultOut = PT_OK;
    }
    return true;
}

const bool registered = [] {
    RegisterPaymentType(&BlankClassOf<tModuleBlank>(), &MakeQtBlankForm<TfmCustomMTF>, AcceptHook, nullptr,
                        AcceptHook);
    return true;
}();

}  // namespace
}  // namespace pt
