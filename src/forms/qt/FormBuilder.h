#pragma once

#include <QString>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/model/FormDesign.h"

class QWidget;

namespace pt {

// Creates a form's Qt controls from its description: one widget per control, named by its
// design name, with its caption, font, colours and settings, placed at its rectangle, in the
// design's tab order. The form's code then finds its controls by name.
class tQtFormBuilder {
public:
  // Builds every control of `design` inside `form`, which stands for the design's form.
  tQtFormBuilder(QWidget& form, const tFormDesign& design);

  // The control of that name; null when the design has none.
  [[nodiscard]] QWidget* Control(std::string_view name) const;
  // The control of that name as the class the form's code keeps it as.
  template <class TWidget> [[nodiscard]] TWidget* Get(std::string_view name) const {
    auto* control = qobject_cast<TWidget*>(Control(name));
    if (control == nullptr) {
      throw std::logic_error("no control " + std::string(name) + " of that class");
    }
    return control;
  }
  template <class TWidget> void Bind(TWidget*& member, std::string_view name) const {
    member = Get<TWidget>(name);
  }

  [[nodiscard]] const tFormDesign& Design() const { return design_; }
  // The factor the controls are placed by (1 at the design width).
  [[nodiscard]] double Factor() const { return factor_; }
  // Places the form, every control and every font set on one for the design times `factor`.
  void Place(double factor);

private:
  QWidget* Create(const tControlDesign& control, QWidget& parent);
  void SetTabOrder();

  QWidget& form_;
  tFormDesign design_;
  double factor_ = 1.0;
  std::map<std::string, QWidget*, std::less<>> controls_;
};

} // namespace pt
