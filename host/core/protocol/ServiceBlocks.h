#pragma once
// Layouts of the blocks the module sends with its service calls, as the host answers
// them. Offsets count from the start of the block (the 9-byte header is in Block.h);
// "text N" is a fixed text of at most N characters and a terminating zero.

#include <cstdint>

namespace pthost::blocks {

// ---- One value: every call whose only field is one 32-bit or byte value ----------------
//   OFFSET  SIZE  DESCRIPTION
//        9   1-8  the value: a 32-bit number or handle, a byte, or a date-time
// Used by hmIsHostBusy, hmGetCurrentSession, the session's call, the call and connection
// values, and the blank's number, times, zone, connection, duplicate and error code.
inline constexpr uint32_t kValue = 9;

// ---- hmKeyPressed, 16 bytes -----------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     2  key code
//       11     4  shift state
//       15     1  answer: non-zero when the host took the key
inline constexpr uint32_t kKeyCode = 9;
inline constexpr uint32_t kKeyShift = 11;
inline constexpr uint32_t kKeyTaken = 15;

// ---- hmGetChannelText, 32794 bytes ----------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  channel
//       13     4  kind: 2 = the channel's kind, 3 = its direction
//       17     4  capacity of the text (32768)
//       21     -  answer: text (capacity)
inline constexpr uint32_t kChannel = 9;
inline constexpr uint32_t kChannelTextKind = 13;
inline constexpr uint32_t kChannelTextCapacity = 17;
inline constexpr uint32_t kChannelText = 21;
inline constexpr int32_t kChannelKindText = 2;
inline constexpr int32_t kChannelDirectionText = 3;

// ---- hmGetHostParam, 21 bytes (integer) or 32790 (text) -------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  parameter number
//       13     4  capacity of the answer in bytes: 4 for an integer, 32768 for a text
//       17     -  answer: the integer (4) or the text (capacity)
inline constexpr uint32_t kHostParam = 9;
inline constexpr uint32_t kHostParamCapacity = 13;
inline constexpr uint32_t kHostParamValue = 17;
inline constexpr int32_t kHostParamIntegerCapacity = 4;

// ---- hmPrintBlank, 17 bytes -----------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  the module's handle of the blank
//       13     4  print form number
inline constexpr uint32_t kPrintForm = 13;

// ---- hmFindDialName, 78 bytes ---------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9    65  number or name (text 64)
//       74     4  answer: 0 or more when the host knows the text, else -1
inline constexpr uint32_t kDialNameFound = 74;

// ---- hmGetErrorText, 1046 bytes -------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  database index
//       13     4  error code
//       17  1025  answer: text 1024
inline constexpr uint32_t kErrorBase = 9;
inline constexpr uint32_t kErrorCode = 13;
inline constexpr uint32_t kErrorText = 17;
inline constexpr uint32_t kErrorTextChars = 1024;

// ---- hmRequest, record size + 14 bytes ------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  record size; answer: the size of the record returned
//       13  size  the request record (Requests.h), filled in on the way out
inline constexpr uint32_t kRequestSize = 9;
inline constexpr uint32_t kRequestRecord = 13;

// ---- hmAttachCallAs, 14 bytes; hmGetBlankCall, 14 bytes -------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     1  letter: 'A' or 'B'
//       10     4  call handle (hmGetBlankCall: the answer)
inline constexpr uint32_t kCallLetter = 9;
inline constexpr uint32_t kLetteredCall = 10;

// ---- Call texts: hmGetCallNumber, hmGetCallAccountText, hmGetCallerNumber, 146 bytes --
//   OFFSET  SIZE  DESCRIPTION
//        9     4  capacity: 128
//       13   129  answer: text 128
inline constexpr uint32_t kCallText = 13;
inline constexpr uint32_t kCallTextChars = 128;

// ---- hmGetDialAddress, hmSetDialAddress, 411 bytes ------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     1  1 when there is no dial address, else 0
//       10   401  the dial address
inline constexpr uint32_t kNoDialAddress = 9;
inline constexpr uint32_t kDialAddress = 10;

// ---- hmGetCallCounters, 33 bytes ------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  answer: first integer
//       13     4  answer: the tariff integer
//       17     8  answer: the tariff value
//       25     8  answer: the tariff date-time
inline constexpr uint32_t kCounters = 9;
inline constexpr uint32_t kCountersTariffInteger = 13;
inline constexpr uint32_t kCountersSize = 24;

// ---- hmGetCallInfo, 32782 bytes ------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  capacity: 32768; answer: the number of bytes written
//       13     -  answer: the bytes, a text up to the first zero
inline constexpr uint32_t kCallInfoLength = 9;
inline constexpr uint32_t kCallInfo = 13;

// ---- hmShowMessage, 274 bytes ---------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  text length + 1, at most 256
//       13   257  text 256
//      270     4  0
inline constexpr uint32_t kMessageText = 13;
inline constexpr uint32_t kMessageTextChars = 256;

// ---- hmGetOwnPhone, 82 bytes ----------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  capacity: 64
//       13    65  answer: text 64
inline constexpr uint32_t kOwnPhone = 13;
inline constexpr uint32_t kOwnPhoneChars = 64;

// ---- hmGetDatabaseKey, 25 bytes -------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//        9     4  8
//       13     4  answer: key, low half (the order's record)
//       17     4  answer: key, high half (base index)
inline constexpr uint32_t kKeyLow = 13;
inline constexpr uint32_t kKeyHigh = 17;

} // namespace pthost::blocks
