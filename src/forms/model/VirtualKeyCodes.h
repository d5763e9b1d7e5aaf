#pragma once

// The host protocol's key numbers and shift bits: those of the platform the protocol was made
// for (F1 = 112 ... F24 = 135, letters and digits by their upper-case character). The form model
// speaks only these; each back-end maps its own key events onto them.

#include <cstdint>

namespace pt {

inline constexpr int32_t ssShift = 1;
inline constexpr int32_t ssAlt = 2;
inline constexpr int32_t ssCtrl = 4;

inline constexpr uint16_t vkBack = 8;
inline constexpr uint16_t vkTab = 9;
inline constexpr uint16_t vkClear = 12;
inline constexpr uint16_t vkReturn = 13;
inline constexpr uint16_t vkShift = 16;
inline constexpr uint16_t vkControl = 17;
inline constexpr uint16_t vkMenu = 18; // Alt
inline constexpr uint16_t vkPause = 19;
inline constexpr uint16_t vkCapital = 20;
inline constexpr uint16_t vkEscape = 27;
inline constexpr uint16_t vkSpace = 32;
inline constexpr uint16_t vkPrior = 33; // PgUp
inline constexpr uint16_t vkNext = 34;  // PgDn
inline constexpr uint16_t vkEnd = 35;
inline constexpr uint16_t vkHome = 36;
inline constexpr uint16_t vkLeft = 37;
inline constexpr uint16_t vkUp = 38;
inline constexpr uint16_t vkRight = 39;
inline constexpr uint16_t vkDown = 40;
inline constexpr uint16_t vkSnapshot = 44;
inline constexpr uint16_t vkInsert = 45;
inline constexpr uint16_t vkDelete = 46;
inline constexpr uint16_t vkApps = 93; // the context-menu key
inline constexpr uint16_t vkNumpad0 = 96;
inline constexpr uint16_t vkMultiply = 106;
inline constexpr uint16_t vkAdd = 107;
inline constexpr uint16_t vkSeparator = 108;
inline constexpr uint16_t vkSubtract = 109;
inline constexpr uint16_t vkDecimal = 110;
inline constexpr uint16_t vkDivide = 111;
inline constexpr uint16_t vkF1 = 112;
inline constexpr uint16_t vkF10 = 121;
inline constexpr uint16_t vkF24 = 135;
inline constexpr uint16_t vkNumLock = 144;
inline constexpr uint16_t vkScroll = 145;

[[nodiscard]] constexpr bool IsFunctionKey(uint16_t key) { return key >= vkF1 && key <= vkF24; }
// The keypad's digits and operators have numbers of their own.
[[nodiscard]] constexpr bool IsKeypadKey(uint16_t key) {
  return key >= vkNumpad0 && key <= vkDivide && key != vkSeparator;
}

} // namespace pt
