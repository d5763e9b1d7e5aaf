#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>

#include "blank/RMTBlank.h"
#include "forms/qt/QtRuntime.h"
#include "frame/ApplicationWindow.h"
#include "frame/BlankForm.h"

class QWidget;

namespace pt {

class TfmCustomMTF;
struct tBlankClass;

// The plug-in's single form as the core sees it: a BlankForm that owns the Qt widget
// of the registered form class and the lease on the Qt application.
//
// The widget is parented to the host's window when the host is a Qt program, so the
// host may destroy it first; it is therefore held in a QPointer. Once it is gone every
// operation quietly does nothing or answers "none", except the host's requests that
// need a real window (showing a saved blank, the content origin): those fail.
class QtBlankForm final : public BlankForm {
public:
  using WidgetFactory = TfmCustomMTF* (*)(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner);

  // Takes a Qt application lease (throws when the host's Qt cannot host widgets),
  // creates the widget hidden and runs its creation handler. `ownerWindow` is the
  // host's native window id, 0 for none.
  QtBlankForm(WidgetFactory makeWidget, const tBlankClass& blankClass, uint32_t ownerWindow);
  ~QtBlankForm() override;

  // The widget, or null once the host has destroyed it.
  [[nodiscard]] TfmCustomMTF* Widget() const { return form_.data(); }

  [[nodiscard]] tRMTBlank* Blank() const override;
  [[nodiscard]] bool IsVisible() const override;
  [[nodiscard]] bool IsUpdating() const override;
  void RefreshView() override;
  void UpdateSourceGlyph() override;
  void UpdateControlStates() override;
  void StoreToBlank() override;
  void FocusField(int32_t kind) override;
  void UpdateCostInfo() override;
  void PaintAddInfo(const std::string& text) override;
  // A blank that is not an order blank is shown as none.
  void ShowBlank(tBlankInterface* blank) override;
  uint32_t ShowSavedBlank(const uint8_t* state, int32_t length) override;
  void HideForm() override;
  [[nodiscard]] FormPoint GetContentOrigin() const override;
  [[nodiscard]] uint32_t WindowHandle() const override;

private:
  // The widget, or a failure for requests that must answer something real.
  TfmCustomMTF& RequireWidget() const;

  QtRuntime runtime_; // first in, last out: the widget dies before the application
  QPointer<TfmCustomMTF> form_;
};

// The registered blank class; throws when nothing was registered.
const tBlankClass& RegisteredBlankClass();
// The form factory registered with the blank class: the single form of class TForm,
// owned by the host's main window that PT_Initialize adopted.
template <class TForm> std::unique_ptr<BlankForm> MakeQtBlankForm() {
  return std::make_unique<QtBlankForm>(
      [](BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) -> TfmCustomMTF* {
        return new TForm(facade, blankClass, owner);
      },
      RegisteredBlankClass(), ApplicationWindow());
}

} // namespace pt
