#pragma once

#include <QString>

#include "forms/model/DialogTexts.h"

namespace pt {

// The model's dialog texts (forms/model/DialogTexts.h) as Qt strings.
QString DialogText(int id);
void SetDialogText(int id, const QString& text);

} // namespace pt
