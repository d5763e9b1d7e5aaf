#pragma once

#include "forms/model/FormKeyboard.h"

namespace pt {

// The order form's keys in front of the base form's: Tab leaves the duration with its caret at
// the start, nothing selected.
class tOrderFormKeyboard final : public tFormKeyboard {
public:
  using tFormKeyboard::tFormKeyboard;
  bool FormKeyDown(const tKeyInput& key) override;
};

} // namespace pt
