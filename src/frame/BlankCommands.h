#pragma once
// Inbound family 0x0003: commands to one blank, named by the identity the plug-in gave the
// host. Every request field sits at +9 unless listed; Boolean answers are 32-bit 0 or 1 at +9.
//   CODE   NAME               MIN   REQUEST                       ANSWER
//   30001  pmSaveState         14   +9 capacity of the area at +13  +9 length, +13 saved state
//   30002  pmGetProperty       21   +9 id, +13 capacity, +17 offset value at offset, +13 length
//   30003  pmSetProperty       21   +9 id, +17 offset of the value  -
//   3000F  pmCanConnectCalls   13                                 Boolean
//   30010  pmCanDialCall       13   letter byte                   Boolean
//   30011  pmHasCall           13   letter byte                   Boolean
//   30012  pmSplitAddress     204   short text 64                 +74 third, +139 first part
//   30014  pmUpdateFormState    -
//   30015  pmRefreshForm        -
//   30016  pmTick               -
//   30017  pmHostNotify        13   i32
//   30018  pmCallAttached      13   call handle
//   30019  pmCallDetached      13   call handle
//   3001A  pmCallChanged       17   call handle, +13 i32
//   3001B  pmCallProgress      13   call handle
//   3001C  pmCallReleased      13   call handle
//   3001D  pmCallResult        13   call handle
//   3001E  pmCallConnected     13   call handle                   Boolean
//   3001F  pmGetDialAddresses 4425  letter byte                   +10 count and 11 slots
//   30020  pmBeforeTalk        13                                 Boolean
//   30021  pmTalkStarted        -
//   30022  pmCheckTalkLimit    13                                 Boolean
//   30023  pmTalkStopped        -
//   30024  pmCanTalk           13                                 Boolean
//   30025  pmTalkCheck          -
//   30026  pmTalkEnded         13   kind byte
//   30027  pmTalkFinished      14   i32 kind, +13 byte
//   30028  pmShowInForm        13   i32 focus kind                +9 form window handle
//   30029  pmHideFromForm       -
//   3002A  pmGetListText      114   i32 column                    +13 short text 100
//   3002B  pmGetCallText      119   i32 kind, +13 letter          +14 short text 100
//   3002C  pmTalkCancelled      -
//   3002D  pmCallInfoChanged   13   call handle
//   3002E  pmGetListFlags      13                                 +9 i32
//   30033  pmCanArchive        13                                 Boolean
//   30034  pmCanAnnul          13                                 Boolean
//   30035  pmCanPostpone       13                                 Boolean
//   3003D  pmArchive           13                                 Boolean (0 when not allowed)
//   3003E  pmAnnul             13                                 Boolean (0 when not allowed)
//   3003F  pmPostpone          13                                 Boolean (0 when not allowed)
//   30040  pmSetValueList      22   i32 kind, +13 selector byte, +14 count n, +18 n values
//   30041  pmGetDisplayState   13                                 +9 i32
//   30042  pmCanAcceptCall     13   call handle                   Boolean
#include <cstdint>

#include "frame/CommandAnswer.h"

namespace pt {

tAnswer HandleBlankCommand(uint32_t handle, uint32_t code, BlockView* block);

} // namespace pt
