/*
 * Searches a widget tree depth first, in child order, and stops at the first caption that holds
 * "&" and the character. A radio button is checked and a push button clicked on the spot, while a
 * label or group box only yields a widget for the caller, or null. Without a match the result
 * keeps its default.
 */
#include "forms/qt/Accelerators.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace pt {

namespace {

bool HasAccelerator(const QString& caption, QChar c) {
  return caption.toUpper().contains(QString(QChar(u'&')) + c.toUpper());
}

// Visibility is judged relative to the window, so controls count even while the window itself is
// hidden.
bool Usable(const QWidget& widget) { return widget.isEnabled() && widget.isVisibleTo(widget.window()); }

QWidget* FirstUsableChild(QWidget& parent) {
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child != nullptr && Usable(*child)) {
      return child;
    }
  }
  return nullptr;
}

bool Walk(QWidget& parent, QChar c, tAcceleratorHit& hit) {
  for (QObject* object : parent.children()) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control == nullptr || control->isWindow()) {
      continue;
    }
    // Labels are tested ahead of the usability check, so a disabled label still matches; without a
    // usable buddy the search ends with a null widget.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      if (HasAccelerator(label->text(), c)) {
        QWidget* buddy = label->buddy();
        hit = {true, buddy != nullptr && Usable(*buddy) ? buddy : nullptr};
        return true;
      }
      continue;
    }
    // Skipping a control here leaves out everything inside it too.
    if (!Usable(*control)) {
      continue;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
      if (HasAccelerator(radio->text(), c)) {
        radio->setChecked(true);
        hit = {true, radio};
        return true;
      }
      continue;
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      if (HasAccelerator(button->text(), c)) {
        button->click();
        hit = {true, nullptr};
        return true;
      }
      continue;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control);
        group != nullptr && HasAccelerator(group->title(), c)) {
      hit = {true, FirstUsableChild(*group)};
      return true;
    }
    // Plain containers, and group boxes whose title did not match, are searched inside before the
    // next sibling.
    if (Walk(*control, c, hit)) {
      return true;
    }
  }
  return false;
}

} // namespace

tAcceleratorHit DispatchAccelerator(QWidget& root, QChar c) {
  tAcceleratorHit hit;
  Walk(root, c, hit);
  return hit;
}

} // namespace pt
