// The order form's fields written back into the blank.
#include "order/CustomMTF5.h"

namespace pt {

void tCustomMTF5::StoreFormFields(const tOrderFormFields& fields) {
  // A category or duration missing from the form leaves the stored one as it was.
  if (fields.category)
    category_ = *fields.category;
  destPlace_ = fields.destPlace;
  destCode_ = fields.destCode;
  destPhones_ = fields.destPhones;
  destName_ = fields.destName;
  destAddress_ = fields.destAddress;
  locPhones_ = fields.locPhones;
  locName_ = fields.locName;
  // The base setter is named explicitly to bypass this class's own version, which would clear the
  // tariff cache and cap the value at the current maximum.
  if (fields.orderDuration)
    tRMTBlank::SetOrderDuration(*fields.orderDuration);
  tRMTBlank::SetProcTime(fields.procTime);
  tRMTBlank::SetInfoText(fields.infoText);
  selection_.Set(tServiceSelection::tPart::Notes, fields.servNotes);
  selection_.Set(tServiceSelection::tPart::Services, fields.services);
  message_ = fields.message;
}

} // namespace pt
