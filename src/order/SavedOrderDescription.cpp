/*
 * Turns a saved order's state into one line of text. A temporary blank comes from the caller's
 * factory, the state is loaded into it, and the line is composed from its fields before the blank
 * is freed.
 */
#include "order/SavedOrderDescription.h"

#include <span>

#include "log/FailureLog.h"
#include "order/CategoryList.h"
#include "order/CommaList.h"
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"
#include "rtl/Format.h"

namespace pt {

std::string tCustomMTF5Steps::DescriptionOf(tCustomMTF5& view) {
  const bool closed = view.IsClosed();
  // The number actually talked with is used only for a closed order; otherwise the first ordered
  // number stands in.
  const std::string aText =
      (closed && !view.talkANumber_.empty()) ? view.talkANumber_ : FirstNumber(view.locPhones_);
  std::string bText;
  if (closed && !view.talkBNumber_.empty()) {
    bText = view.talkBNumber_;
    const std::string codePrefix = WithDestCode(view, "");
    // If the prefix is 495, a talked number 4951234567 is shown as the place followed by
    // (1234567); a number without the prefix stays whole.
    if (!view.destCode_.empty() && bText.starts_with(codePrefix))
      bText = Format("%s (%s)", {view.destPlace_, bText.substr(codePrefix.size())});
  } else {
    bText = Format("%s (%s)", {view.destPlace_, FirstNumber(view.destPhones_)});
  }
  const std::string line = Format("%-8s -> %s", {aText, bText});
  const std::string typeName = view.GetTypeName();
  // A known category wins over the top service; with neither, the line ends at the type name.
  if (std::optional<std::string> category = CategoryName(view.category_))
    return Format("%-40s |%s-%s", {line, typeName, *category});
  if (!view.selection_.TopName().empty())
    return Format("%-40s |%s-%s", {line, typeName, view.selection_.TopName()});
  return Format("%-40s |%s", {line, typeName});
}

std::string DescribeSavedOrder(std::unique_ptr<tCustomMTF5> (*makeViewBlank)(), const uint8_t* state,
                               int32_t length) {
  try {
    const std::unique_ptr<tCustomMTF5> view = makeViewBlank();
    // Loaded as a created blank loads it, by the same loader: a state that creating a blank
    // refuses gives no description.
    const std::span<const uint8_t> bytes = (state != nullptr && length > 0)
                                               ? std::span<const uint8_t>(state, static_cast<size_t>(length))
                                               : std::span<const uint8_t>();
    if (!tCustomMTF5Steps::LoadDescribed(*view, bytes).ok)
      return {};
    return tCustomMTF5Steps::DescriptionOf(*view);
  } catch (...) {
    // An exception from the factory, the loader or the composing is logged here and becomes an
    // empty description.
    LogCaughtFailure("DescribeSaved");
    return {};
  }
}

} // namespace pt
