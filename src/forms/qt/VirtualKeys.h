#pragma once

#include <Qt>
#include <cstdint>

#include "forms/model/VirtualKeyCodes.h"

namespace pt {

// The host protocol speaks the original platform's key numbers (F1 = 112 ... F24 = 135,
// letters and digits by their upper-case character, arrows, Ins/Del/Home/End/PgUp/PgDn,
// Esc, Enter, Tab ...) and its shift bits. One table maps Qt's keys to them and back.

// The protocol's number of a Qt key; 0 for a key it has none for. Keypad digits and
// operators have numbers of their own.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key of a protocol number (keypad numbers give the plain key); 0 when unknown.
int QtKeyOf(uint16_t virtualKey);

int32_t ShiftStateOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersOf(int32_t shiftState);

} // namespace pt
