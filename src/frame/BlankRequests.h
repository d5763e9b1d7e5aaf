#pragma once
// What a blank asks the host about itself, addressed with the blank's host handle (block sizes
// include the 9-byte header):
//   CODE   NAME               SIZE   REQUEST                                  ANSWER
//   3000A  hmShowMessage       274   +9 i32 text length + 1, or 256 for a     -
//                                    longer text; +13 fixed text of 256 chars
//   3000E  hmGetBlankCall       14   +9 byte letter 'A' or 'B', +10 u32 0     +10 call handle (0: none)
//   3001E  hmGetDatabaseKey     25   +9 i32 key size 8, +13 -1, +17 -1         +13 low half, +17 high half
#include <cstdint>
#include <optional>
#include <string_view>

namespace pt {

// Database key: record number (low half) and base index in the low 4 bits of the high half.
struct tDatabaseKey {
  int32_t low = -1;
  int32_t high = -1;
  bool operator==(const tDatabaseKey&) const = default;
};

// The blank's key as the host keeps it; none when the host does not answer.
std::optional<tDatabaseKey> AskDatabaseKey(uint32_t blankHandle);
// The host handle of the call attached to the blank under `letter` (0: none); none when the
// host does not answer.
std::optional<uint32_t> AskBlankCall(uint32_t blankHandle, char letter);
// Shows a UTF-8 text to the operator, cut to 256 Windows-1251 characters; an empty text is not
// sent.
void SendShowMessage(uint32_t blankHandle, std::string_view text);

} // namespace pt
