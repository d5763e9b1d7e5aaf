/*
 * Converts between QString and the UTF-8 strings the model's table takes.
 */
#include "forms/qt/DialogTexts.h"

namespace pt {

QString DialogText(int id) { return QString::fromStdString(DialogTextOf(id)); }

void SetDialogText(int id, const QString& text) { SetDialogTextOf(id, text.toStdString()); }

} // namespace pt
