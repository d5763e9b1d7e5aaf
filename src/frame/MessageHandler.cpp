#include "frame/MessageHandler.h"

#include "frame/BlankCommands.h"
#include "frame/Block.h"
#include "frame/ClassCommands.h"
#include "log/FailureLog.h"
#include "frame/FormCommands.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

tAnswer Dispatch(uint32_t handle, uint32_t code, BlockView* block) {
  switch (code >> 16) {
  case 0x0000:
    return HandleClassCommand(handle, code, block);
  case 0x0003:
    return HandleBlankCommand(handle, code, block);
  case 0x0005:
    return HandleFormCommand(code, block);
  default:
    return Refused(PT_ERR_NOT_HANDLED);
  }
}

} // namespace

bool DefaultMessageHandler(uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  int32_t resultCode = PT_OK;
  bool result = false;
  try {
    BlockView view(static_cast<uint8_t*>(block), 0);
    bool dispatch = true;
    if (block) {
      view = BlockView(static_cast<uint8_t*>(block), 4);
      const uint32_t size = view.u32(0);
      if (size < PT_BLOCK_HEADER_SIZE) {
        resultCode = PT_ERR_SIZE;
        dispatch = false;
      } else {
        view = BlockView(static_cast<uint8_t*>(block), size);
      }
    }
    if (dispatch) {
      const tAnswer answer = Dispatch(handle, code, block ? &view : nullptr);
      result = answer.result;
      resultCode = answer.code;
      if (block)
        view.setResult(resultCode, result);
    }
  } catch (...) {
    LogCaughtFailure("PT_ProcessMessage", code);
    resultCode = PT_ERR_NO_BLOCK;
    result = false;
  }
  if (resultOut)
    *resultOut = resultCode;
  return result;
}

} // namespace pt
