#include "frame/Registration.h"

#include "frame/BlankForm.h"
#include "frame/MessageHandler.h"

namespace pt {

tPTRegistration::tPTRegistration() = default;
tPTRegistration::~tPTRegistration() = default;

tPTRegistration& PTRegistration() {
  static tPTRegistration registration;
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

}  // namespace pt
