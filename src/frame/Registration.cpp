#include "frame/Registration.h"

#include "frame/BlankForm.h"
#include "frame/MessageHandler.h"

namespace pt {

tPTRegistration::tPTRegistration() = default;
tPTRegistration::~tPTRegistration() = default;

tPTRegistration& PTRegistration() {
  // Never destroyed: a host may exit without PT_Finalize, and the exit hook of the entry
  // points, or a host callback still on its way, must find the descriptor intact.
  static tPTRegistration& registration = *new tPTRegistration;
  return registration;
}

void RegisterPaymentType(const tBlankClass* blankClass, tFormFactory formClass, tPTHook initHook,
                         tPTMessageHandler messageHandler, tPTHook finalHook) {
  tPTRegistration& registration = PTRegistration();
  registration.BlankClass = blankClass;
  registration.FormClass = formClass;
  registration.InitHook = initHook;
  registration.MessageHandler = messageHandler ? messageHandler : DefaultMessageHandler;
  registration.FinalHook = finalHook;
  registration.Form.reset();
}

} // namespace pt
