#pragma once

class QKeyEvent;

namespace pt {

// Whether a key pressed with AltGr (the third-level shift, where the right Alt is one) typed
// no more than the same key types without it. On a layout with nothing on the key's third
// level the operator pressed an Alt, and Alt+character is an accelerator; where AltGr gives
// the key a character of its own (an "@", a "€"), the key types it.
bool AltGrTypesNothingOfItsOwn(const QKeyEvent& event);

} // namespace pt
