#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>

class QWidget;

namespace pt {

// Controls placed by hand at their design position and size (pixels at a 1024 px wide
// screen), remembered so that the whole form can be scaled for a smaller screen: layouts
// move what they manage, this moves the rest.
class DesignPlacement {
public:
  // Places the control at the design rectangle, scaled by the current factor.
  void Place(QWidget& control, const QRect& design);
  // The design rectangle a control was placed at; an empty one for a control not placed.
  [[nodiscard]] QRect DesignRect(const QWidget& control) const;
  // Scales every placed control from its design rectangle.
  void Scale(double factor);
  [[nodiscard]] double Factor() const { return factor_; }

private:
  [[nodiscard]] QRect Scaled(const QRect& design) const;

  double factor_ = 1.0;
  QHash<const QWidget*, QRect> design_;
};

} // namespace pt
