#pragma once

#include <QString>

#include "forms/model/MessageRules.h"

namespace pt {

// The numbered texts of the message dialogs (the model's table) as the Qt dialogs show them.
QString DialogText(int id);
void SetDialogText(int id, const QString& text);

} // namespace pt
