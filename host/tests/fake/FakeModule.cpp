// Stand-ins for broken plug-in modules: one that lacks PT_Finalize, one whose start-up fails.
#include <pt/plugin_api.h>

extern "C" {

PT_EXPORT uint8_t PT_CALL PT_Initialize(uint32_t, int32_t* typeIdOut, const char** typeNameOut, tHostCallback,
                                        int32_t* resultOut) {
  if (typeIdOut != nullptr)
    *typeIdOut = 1;
  if (typeNameOut != nullptr)
    *typeNameOut = "fake";
  if (resultOut != nullptr)
    *resultOut = PT_ERR_EXCEPTION;
  return 0;
}

PT_EXPORT uint8_t PT_CALL PT_ProcessMessage(uint32_t, uint32_t, void*, int32_t* resultOut) {
  if (resultOut != nullptr)
    *resultOut = PT_ERR_NOT_HANDLED;
  return 0;
}

#ifndef FAKE_MODULE_WITHOUT_FINALIZE
PT_EXPORT uint8_t PT_CALL PT_Finalize(int32_t* resultOut) {
  if (resultOut != nullptr)
    *resultOut = PT_OK;
  return 1;
}
#endif
}
