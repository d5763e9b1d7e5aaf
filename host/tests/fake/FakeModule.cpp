// Stand-ins for plug-in modules: one that lacks PT_Finalize, one whose start-up fails, and
// one that starts and answers nothing (a host's own services are tested against it).
#include <pt/plugin_api.h>

extern "C" {

PT_EXPORT uint8_t PT_CALL PT_Initialize(uint32_t, int32_t* typeIdOut, const char** typeNameOut, tHostCallback,
                                        int32_t* resultOut) {
  if (typeIdOut != nullptr)
    *typeIdOut = 1;
  if (typeNameOut != nullptr)
    *typeNameOut = "fake";
#ifdef FAKE_MODULE_STARTS
  if (resultOut != nullptr)
    *resultOut = PT_OK;
  return 1;
#else
  if (resultOut != nullptr)
    *resultOut = PT_ERR_EXCEPTION;
  return 0;
#endif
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
