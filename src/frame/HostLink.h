#pragma once
// Requests to the host application as a whole (handle 0), and the single send routine
// every outbound message goes through.
//
// Host requests (block sizes include the 9-byte header):
//   CODE  NAME                 SIZE   REQUEST                           ANSWER
//      1  hmKeyPressed           16   +9 u16 key, +11 i32 shift state   +9 key, +15 byte taken
//      2  hmIsHostBusy           13   -                                 +9 i32
//      3  hmGetCurrentSession    13   -                                 +9 session handle
//      4  hmGetChannelText    32794   +9 id, +13 kind, +17 cap 32768    +21 fixed text 32768
//      5  hmGetHostParam      21/32790 +9 number, +13 cap 4 / 32768     +17 i32 / fixed text 32768
//      6  hmFormShown             -
//      7  hmFormHidden            -
//      8  hmPrintBlank           17   +9 blank identity, +13 form       - (blank's host handle)
//     12  hmFindDialName         78   +9 fixed text 64                  +74 i32
//  50002  hmGetErrorText       1046   zero-filled; +9 db index, +13 code +17 fixed text 1024
#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

class BlockView;
class tRMTSession;

// Calls the host callback with the registered blank type. `resultOut` gets 10 when there is
// no callback and 1 when the callback failed; both then return false.
bool SendToHost(uint32_t handle, uint32_t code, BlockView* block, int32_t* resultOut = nullptr);

int32_t HostParamInt(int32_t number, int32_t defaultValue);
std::string HostParamText(int32_t number, std::string_view defaultValue);

struct tKeyPressAnswer {
  uint16_t key; // possibly changed by the host
  bool taken;   // the host consumed the key
};
tKeyPressAnswer KeyPressed(uint16_t key, int32_t shiftState);
int32_t IsHostBusy();
// The operator's current session as a proxy; null when the host names none.
tRMTSession* GetCurrentSession();
std::string GetChannelText(int32_t id, int32_t kind);
void FormShown();
void FormHidden();
// `blankHostHandle` addresses the message; `blankIdentity` is what the host passes back in
// print-macro queries.
void PrintBlank(uint32_t blankHostHandle, uint32_t blankIdentity, int32_t form);
// 0 or more when the host knows the number or name, -1 otherwise.
int32_t FindDialName(std::string_view text);
std::string GetErrorText(int32_t databaseIndex, int32_t errorCode);

} // namespace pt
