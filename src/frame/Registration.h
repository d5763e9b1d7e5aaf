#pragma once
// The plug-in descriptor: which blank class and which form this library implements, the
// hooks around start-up and shutdown, and the state the entry points share.
#include <cstdint>
#include <memory>

#include <pt/plugin_api.h>

namespace pt {

struct tBlankClass;
class BlankForm;

using tFormFactory = std::unique_ptr<BlankForm> (*)();
using tPTHook = bool (*)(int32_t* resultOut);
using tPTMessageHandler = bool (*)(uint32_t handle, uint32_t code, void* block, int32_t* resultOut);

struct tPTRegistration {
  const tBlankClass* BlankClass = nullptr; // null: nothing registered
  tFormFactory FormClass = nullptr;
  tPTHook InitHook = nullptr;
  tPTMessageHandler MessageHandler = nullptr;
  std::unique_ptr<BlankForm> Form; // created by PT_Initialize, freed by PT_Finalize
  tHostCallback HostCallback = nullptr;
  tPTHook FinalHook = nullptr;

  tPTRegistration();
  ~tPTRegistration();
};

// The one descriptor of this library.
tPTRegistration& PTRegistration();

// Called once at library load by the module that defines the concrete classes; a null
// message handler means DefaultMessageHandler.
void RegisterPaymentType(const tBlankClass* blankClass, tFormFactory formClass, tPTHook initHook,
                         tPTMessageHandler messageHandler, tPTHook finalHook);

} // namespace pt
