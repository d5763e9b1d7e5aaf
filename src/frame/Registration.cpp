#include "frame/Registration.h"

#include "frame/BlankForm.h"
#include "frame/MessageHandler.h"

namespace pt {

tPTRegistration::tPTRegistration() = default;
// A host that exits without PT_Finalize: the toolkit is already being torn down by then, so
// destroying the form (and the application it holds) would crash; the process end takes it.
tPTRegistration::~tPTRegistration() { (void)Form.release(); }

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

}  // namespace pt
