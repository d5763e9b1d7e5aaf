#pragma once
// Inbound family 0x0005: commands to the plug-in's single form (the handle is ignored).
//   CODE   NAME                  MIN   REQUEST                         ANSWER
//   50001  pmShowSavedBlank       21   +13 state length, +17 offset    +9 window handle
//   50002  pmHideForm              -
//   50003  pmGetFormOrigin        17                                   +9 x, +13 y (screen)
//   50004  pmDescribeSavedBlank 1046   +1038 state length, +1042 offset +9 fixed text 1024
#include <cstdint>

#include "frame/CommandAnswer.h"

namespace pt {

tAnswer HandleFormCommand(uint32_t code, BlockView* block);

} // namespace pt
