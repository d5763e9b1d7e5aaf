#include "forms/qt/QtBlankForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

#include "forms/qt/PluginWindows.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/Registration.h"
#include "frame/RunningCalls.h"
#include "order/AccountInfoTemplates.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

// The top-level Qt window behind a native id of the host, when the host is a Qt program.
QWidget* HostWidget(uint32_t ownerWindow) {
  if (ownerWindow == 0) {
    return nullptr;
  }
  QWidget* widget = QWidget::find(static_cast<WId>(ownerWindow));
  return widget != nullptr ? widget->window() : nullptr;
}

// The account panel picks its template by the width of the main monitor.
int PrimaryScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().width() : 0;
}

// Work left by a window event (the shutdown the host asked for from inside a callback) runs
// when the event loop comes round, after the toolkit is done with the event.
void PostToEventLoop(void (*work)()) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) {
    work();
    return;
  }
  QMetaObject::invokeMethod(
      app,
      [work] {
        const QtRuntime::KeepApplication dispatching;
        work();
      },
      Qt::QueuedConnection);
}

} // namespace

const tBlankClass& RegisteredBlankClass() {
  const tBlankClass* blankClass = PTRegistration().BlankClass;
  if (blankClass == nullptr) {
    throw std::logic_error("no blank class registered");
  }
  return *blankClass;
}

QtBlankForm::QtBlankForm(WidgetFactory makeWidget, const tBlankClass& blankClass, uint32_t ownerWindow) {
  InstallFontSubstitutions();
  std::unique_ptr<TfmCustomMTF> widget(makeWidget(*this, blankClass, HostWidget(ownerWindow)));
  widget->FormCreate();
  widget->hide();
  form_ = widget.release();
  SetScreenWidthProvider(&PrimaryScreenWidth);
  SetEventLoopPoster(&PostToEventLoop);
}

QtBlankForm::~QtBlankForm() {
  SetEventLoopPoster(nullptr);
  SetScreenWidthProvider({});
  // A widget outlives the application it was made in only when the host destroyed its
  // own application first; it cannot be freed then and is left to the process's end.
  if (QCoreApplication::instance() != nullptr) {
    delete form_.data();
  }
}

TfmCustomMTF& QtBlankForm::RequireWidget() const {
  if (form_.isNull()) {
    throw std::runtime_error("the blank form's window no longer exists");
  }
  return *form_;
}

tRMTBlank* QtBlankForm::Blank() const { return form_ ? form_->Blank() : nullptr; }

bool QtBlankForm::IsVisible() const { return form_ && form_->isVisible(); }

bool QtBlankForm::IsUpdating() const { return form_ && form_->IsUpdating(); }

void QtBlankForm::RefreshView() {
  if (form_)
    form_->RefreshView();
}

void QtBlankForm::UpdateSourceGlyph() {
  if (form_)
    form_->UpdateSourceGlyph();
}

void QtBlankForm::UpdateControlStates() {
  if (form_)
    form_->UpdateControlStates();
}

void QtBlankForm::StoreToBlank() {
  if (form_)
    form_->StoreToBlank();
}

void QtBlankForm::FocusField(int32_t kind) {
  if (form_)
    form_->FocusField(kind);
}

void QtBlankForm::UpdateCostInfo() {
  if (form_)
    form_->UpdateCostInfo();
}

void QtBlankForm::PaintAddInfo(const std::string& text) {
  if (form_)
    form_->PaintAddInfo(text);
}

void QtBlankForm::ShowBlank(tBlankInterface* blank) {
  if (form_)
    form_->ShowBlank(dynamic_cast<tRMTBlank*>(blank));
}

uint32_t QtBlankForm::ShowSavedBlank(const uint8_t* state, int32_t length) {
  TfmCustomMTF& form = RequireWidget();
  bool shown = false;
  if (state != nullptr && length > 0) {
    const std::string text =
        FromAnsi(std::string_view(reinterpret_cast<const char*>(state), static_cast<size_t>(length)));
    shown = form.ShowSavedBlank(text);
  } else {
    shown = form.ShowSavedBlank(std::nullopt);
  }
  if (!shown) {
    throw std::runtime_error("the blank form is hiding and shows nothing until that is over");
  }
  return form.WindowHandle();
}

void QtBlankForm::HideForm() {
  if (form_)
    form_->hide();
}

FormPoint QtBlankForm::GetContentOrigin() const { return RequireWidget().GetContentOrigin(); }

uint32_t QtBlankForm::WindowHandle() const { return form_ ? form_->WindowHandle() : 0; }

} // namespace pt
