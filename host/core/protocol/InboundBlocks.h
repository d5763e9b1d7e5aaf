#pragma once
// Layouts of the blocks the host sends the module with its inbound messages. Offsets count
// from the start of the block (the 9-byte header is in Block.h); a trailing area starts at
// the message's minimum size (PT_MIN_...) and the block names that offset itself.

#include <cstdint>

namespace pthost::inbound {

// ---- pmCreateBlank, 37 bytes and the saved state --------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  the host's handle of the blank
//       13     4  session
//       17     4  key, low half: the order
//       21     4  key, high half: the base index
//       25     4  length of the saved state; 0 for a new blank
//       29     4  offset of the saved state (37)
//       33     4  answer: the module's handle of the blank, 0 when it refused
//       37     -  the saved state (Windows-1251)
inline constexpr uint32_t kCreateHostHandle = 9;
inline constexpr uint32_t kCreateSession = 13;
inline constexpr uint32_t kCreateKeyLow = 17;
inline constexpr uint32_t kCreateKeyHigh = 21;
inline constexpr uint32_t kCreateStateLength = 25;
inline constexpr uint32_t kCreateStateOffset = 29;
inline constexpr uint32_t kCreateBlank = 33;

// ---- pmSaveState, 13 bytes and the capacity -------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  capacity of the state; answer: its length
//       13     -  answer: the saved state (Windows-1251)
inline constexpr uint32_t kSaveCapacity = 9;
inline constexpr uint32_t kSaveState = 13;

// ---- pmShowSavedBlank, 21 bytes and the saved state -----------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  answer: the window showing the blank, 0 when none
//       13     4  length of the saved state
//       17     4  offset of the saved state (21)
//       21     -  the saved state (Windows-1251)
inline constexpr uint32_t kShowWindow = 9;
inline constexpr uint32_t kShowStateLength = 13;
inline constexpr uint32_t kShowStateOffset = 17;

// ---- pmGetMacroHelp and pmGetProperty, 21 bytes and the capacity ----------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  print form number, or property number
//       13     4  capacity of the answer; answer: its length
//       17     4  offset of the answer (21)
//       21     -  answer: the help text (text of the capacity), or the property's value
inline constexpr uint32_t kAskedFor = 9;
inline constexpr uint32_t kAnswerCapacity = 13;
inline constexpr uint32_t kAnswerOffset = 17;

} // namespace pthost::inbound
