/*
 * Remembers each control's unscaled rectangle and derives its geometry from that, so repeated
 * scaling never accumulates rounding errors.
 */
#include "forms/qt/DesignPlacement.h"

#include <QWidget>
#include <cmath>

namespace pt {

void DesignPlacement::Place(QWidget& control, const QRect& design) {
  design_.insert(&control, design);
  control.setGeometry(Scaled(design));
}

QRect DesignPlacement::DesignRect(const QWidget& control) const { return design_.value(&control); }

void DesignPlacement::Scale(double factor) {
  factor_ = factor;
  for (auto it = design_.cbegin(); it != design_.cend(); ++it) {
    // The map holds plain pointers, so a placed control must still exist here.
    const_cast<QWidget*>(it.key())->setGeometry(Scaled(it.value()));
  }
}

QRect DesignPlacement::Scaled(const QRect& design) const {
  // Edges are scaled, not sizes, so that neighbours stay flush after rounding.
  const auto scale = [this](int value) { return static_cast<int>(std::lround(value * factor_)); };
  // At factor 0.75, left 3 and width 3 give edges 2 and 5; a neighbour at 6 also starts at 5.
  const int left = scale(design.left());
  const int top = scale(design.top());
  return QRect(left, top, scale(design.left() + design.width()) - left,
               scale(design.top() + design.height()) - top);
}

} // namespace pt
