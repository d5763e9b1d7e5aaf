#pragma once

#include <QChar>

class QWidget;

namespace pt {

// What an Alt+character accelerator found in a control tree.
struct tAcceleratorHit {
  bool matched = false;      // a control claims the character (the walk stopped)
  QWidget* target = nullptr; // the control to receive the focus; none when the claiming
                             // label's focus control is disabled or hidden, or a button
                             // was clicked instead
};

// Walks `root`'s children depth first in child order and stops at the first control whose
// caption holds "&" followed by `c` (letter case ignored): a label targets its buddy; an
// enabled visible push button is clicked; an enabled visible radio button is checked and targeted; an
// enabled visible group box targets its first enabled visible child. Other enabled visible
// controls are searched through their children.
tAcceleratorHit DispatchAccelerator(QWidget& root, QChar c);

} // namespace pt
