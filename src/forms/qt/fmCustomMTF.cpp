#include "forms/qt/fmCustomMTF.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>

#include "blank/BlankClassOf.h"
#include "blank/BlankHistory.h"
#include "blank/RMTBlank.h"
#include "forms/model/BlankHeader.h"
#include "forms/qt/FieldText.h"
#include "forms/model/FormScaling.h"
#include "forms/qt/AdaptFonts.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/FormBuilder.h"
#include "forms/qt/NextPageChannel.h"
#include "forms/qt/PluginWindows.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/WindowShape.h"
#include "frame/BlankClass.h"
#include "frame/HostLink.h"
#include "frame/ObjectHold.h"
#include "frame/RunningCalls.h"
#include "rtl/Codec.h"
#include "rtl/DateTime.h"

namespace pt {

namespace {

template <class TControl> void ClearAll(const QWidget& form) {
  for (auto* control : form.findChildren<TControl*>()) {
    control->clear();
  }
}

} // namespace

class TfmCustomMTF::UpdateScope {
public:
  explicit UpdateScope(int& count) : count_(count) { ++count_; }
  ~UpdateScope() { count_ = count_ > 0 ? count_ - 1 : 0; }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

private:
  int& count_;
};

TfmCustomMTF::TfmCustomMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
    : TfmCustomMTF(facade, blankClass, owner, BaseFormDesign()) {}

TfmCustomMTF::TfmCustomMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner,
                           const tFormDesign& design)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint), facade_(facade), blankClass_(blankClass),
      builder_(std::make_unique<tQtFormBuilder>(*this, design)), view_(*this),
      keyboard_(std::make_unique<tFormKeyboard>(view_, KeyboardForm())) {
  MarkPluginWindow(*this);
  BindControls();
  BuildBlankMenu();
  // Key preview: every key meant for one of our controls passes the form first.
  qApp->installEventFilter(this);
  // The toolkit calls these on the host's behalf; a shutdown asked for meanwhile waits for them.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    const tRunningCall call(tRunningCall::tKind::Event);
    RecordFocus(now);
  });
  nextPageChannel_ = std::make_unique<tNextPageChannel>(*this, [this](intptr_t wParam) {
    const tRunningCall call(tRunningCall::tKind::Event);
    onWMNEXTPAGE(wParam);
  });
}

TfmCustomMTF::~TfmCustomMTF() {
  // The QWidget part still moves the focus and sees events after this part is gone.
  qApp->removeEventFilter(this);
  disconnect(focusWatch_);
  nextPageChannel_.reset();
  ReleaseBlankOnDestroy();
}

void TfmCustomMTF::BindControls() {
  const tQtFormBuilder& built = *builder_;
  built.Bind(pnlRShadow, "pnlRShadow");
  built.Bind(pnlBShadow, "pnlBShadow");
  built.Bind(MainPanel, "MainPanel");
  built.Bind(pnlHeader, "pnlHeader");
  built.Bind(lblSource, "lblSource");
  built.Bind(lblDate, "lblDate");
  built.Bind(lblPaymType, "lblPaymType");
  built.Bind(Label17, "Label17");
  built.Bind(lblNOrder, "lblNOrder");
  built.Bind(pnlHdrFreeSpace, "pnlHdrFreeSpace");
  built.Bind(tbsPages, "tbsPages");
  built.Bind(pcPages, "pcPages");
  built.Bind(tsMainFields, "tsMainFields");
  built.Bind(tsAddFields, "tsAddFields");
  built.Bind(tsHistory, "tsHistory");
  built.Bind(edHistory, "edHistory");
  // A closed blank disables the header, yet its texts stay as readable as before.
  QPalette texts = pnlHeader->palette();
  texts.setColor(QPalette::Disabled, QPalette::WindowText,
                 texts.color(QPalette::Active, QPalette::WindowText));
  pnlHeader->setPalette(texts);
  connect(tbsPages, &QTabBar::currentChanged, pcPages, &QStackedWidget::setCurrentIndex);
}

void TfmCustomMTF::FormCreate() {
  setWindowTitle(QString());
  FViewBlank = CreateViewBlank();
  FBlank = nullptr;
  ClearControls();
  pcPages->setCurrentIndex(0);
  // Shrunk for a narrow screen before the shape is cut, so that the shadow stays aligned.
  builder_->Place(NarrowScreenFactor(ScreenWidth()));
  ShapeWithShadow(*this, pnlRShadow->width(), pnlBShadow->height());
  tbsPages->setCurrentIndex(0);
  const QString typeName = Text(FromAnsi(blankClass_.typeNameAnsi));
  lblPaymType->setText(typeName);
  setWindowTitle(typeName);
  AdaptFonts(*this, true);
}

int TfmCustomMTF::ScreenWidth() const { return MainScreen().geometry.width(); }

uint32_t TfmCustomMTF::WindowHandle() {
  // Native ids of X11 windows fit in 32 bits, which is what the host protocol carries.
  return static_cast<uint32_t>(winId());
}

bool TfmCustomMTF::IsBoundHere(const tRMTBlank* blank) const {
  return blank != nullptr && blank->Form() == &facade_;
}

FormPoint TfmCustomMTF::GetContentOrigin() const {
  const QPoint origin = MainPanel->mapToGlobal(QPoint(3, 3));
  return FormPoint{origin.x(), origin.y()};
}

void TfmCustomMTF::Activated(QObject* /*sender*/) {}

bool TfmCustomMTF::IsFieldModified(QWidget* control) const {
  const auto* edit = qobject_cast<const QLineEdit*>(control);
  return edit != nullptr && edit->isModified() && FBlank != nullptr;
}

std::unique_ptr<tRMTBlank> TfmCustomMTF::CreateViewBlank() {
  // No host handle, no key and no session: the view blank never talks to the host
  // about itself.
  return CreateBlankOf(blankClass_, 0, 0, -1, -1);
}

void TfmCustomMTF::ClearControls() {
  ClearAll<QLineEdit>(*this);
  ClearAll<QTextEdit>(*this);
  ClearAll<QPlainTextEdit>(*this);
  ClearAll<QListWidget>(*this);
}

void TfmCustomMTF::ShowHistory(const tBlankHistory& history) {
  const bool updates = edHistory->updatesEnabled();
  edHistory->setUpdatesEnabled(false);
  const auto unlock = qScopeGuard([&] { edHistory->setUpdatesEnabled(updates); });
  edHistory->clear();
  QTextCharFormat dateFormat;
  dateFormat.setFontWeight(QFont::Bold);
  dateFormat.setForeground(QColor(0, 0, 128));
  QTextCharFormat entryFormat;
  entryFormat.setFontWeight(QFont::Normal);
  entryFormat.setForeground(edHistory->palette().color(QPalette::Text));

  QTextCursor cursor(edHistory->document());
  for (const tHistoryLine& line : HistoryLines(history)) {
    if (!cursor.atStart()) {
      cursor.insertBlock();
    }
    cursor.insertText(Text(line.text), line.dateLine ? dateFormat : entryFormat);
  }
  edHistory->moveCursor(QTextCursor::End);
  edHistory->ensureCursorVisible();
}

void TfmCustomMTF::LoadFromBlank() {
  if (FBlank != nullptr) {
    ShowHistory(FBlank->History());
  }
}

void TfmCustomMTF::FocusField(int32_t /*kind*/) {}

void TfmCustomMTF::ClearFields() {}

void TfmCustomMTF::UpdateView() {
  UpdateScope scope(FUpdateCount);
  UpdateSourceGlyph();
  LoadFromBlank();
  UpdateControlStates();
}

void TfmCustomMTF::StoreToBlank() {
  QWidget* focused = focusWidget();
  if (focused != nullptr && focused->isEnabled()) {
    QWidget* next = nullptr;
    RunExitProc(focused, erLeave, next);
  }
}

void TfmCustomMTF::RefreshView() {
  UpdateScope scope(FUpdateCount);
  UpdateView();
  UpdateMenu();
}

void TfmCustomMTF::UpdateSourceGlyph() {
  if (FBlank == nullptr) {
    return;
  }
  const tSourceGlyph shown = SourceGlyphOf(FBlank->GetSourceState());
  const QColor colour(shown.colour.red, shown.colour.green, shown.colour.blue);
  QPalette palette = lblSource->palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, colour);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
  lblSource->setPalette(palette);
  lblSource->setText(Text(shown.glyph));
}

void TfmCustomMTF::UpdateMenu() {}

void TfmCustomMTF::UpdateControlStates() {
  if (FBlank == nullptr) {
    return;
  }
  const bool editable = FBlank->IsEditable();
  ApplyEditState(editable);
  menu_.ShowCommands(editable);
  ShowMenuStates();
}

void TfmCustomMTF::ApplyEditState(bool editable) {
  setEnabled(true);
  pt::ApplyEditState(view_, editable);
}

void TfmCustomMTF::ShowBlankHeader(tRMTBlank& blank) {
  setWindowTitle(Text(pt::ShowBlankHeader(view_, blank)));
}

void TfmCustomMTF::ShowBlank(tRMTBlank* blank) {
  // The hide under way would undo the show at once and leave the blank bound to a form
  // that does not show it: the show is refused, the blank stays unbound.
  if (blank != nullptr && IsHiding()) {
    return;
  }
  std::optional<tObjectHold> heldNew;
  if (blank != nullptr) {
    heldNew.emplace(*blank);
  }
  ReleaseShownBlank();
  // Letting go of the previous blank called the host, who may have released this one.
  if (heldNew && !heldNew->Holds(blank)) {
    blank = nullptr;
  }
  FBlank = blank;
  ClearFields();
  if (blank == nullptr) {
    UpdateScope hiding(hiding_);
    hide();
    return;
  }
  {
    UpdateScope scope(FUpdateCount);
    ApplyEditState(blank->IsEditable());
    popupMenu_ = blank == FViewBlank.get() ? nullptr : BlankMenu;
    if (tbsPages->isVisibleTo(this)) {
      tbsPages->setCurrentIndex(0);
    }
    blank->SetForm(&facade_);
    ShowBlankHeader(*blank);
    UpdateView();
    UpdateMenu();
  }
  blank->IncShowCount();
  show();
}

void TfmCustomMTF::ReleaseShownBlank() {
  // Storing the fields and hiding call the host, which may release the blank or ask for
  // another show from in there.
  UpdateScope hiding(hiding_);
  if (tRMTBlank* previous = FBlank; IsBoundHere(previous)) {
    const tObjectHold held(*previous);
    StoreToBlank();
    // Hides the window when it showed that blank; hiding comes back here with null.
    if (IsBoundHere(previous)) {
      previous->SetForm(nullptr);
    }
  }
  FBlank = nullptr;
}

bool TfmCustomMTF::ShowSavedBlank(std::optional<std::string_view> text) {
  if (IsHiding()) {
    return false;
  }
  if (!text) {
    ClearFields();
    show();
    return true;
  }
  ShowBlank(nullptr);
  FViewBlank->LoadFromText(*text);
  FViewBlank->SetReadOnly(true);
  ShowBlank(FViewBlank.get());
  ApplyEditState(false);
  return FBlank == FViewBlank.get();
}

void TfmCustomMTF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) {
    PlaceWindow();
    FormShow();
  }
}

void TfmCustomMTF::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) {
    // The toolkit goes on hiding the window's parts after this returns: a show from in here,
    // inside the host's hmFormHidden, would leave a window without its controls.
    UpdateScope hiding(hiding_);
    FormHide();
  }
}

void TfmCustomMTF::PlaceWindow() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void TfmCustomMTF::FormShow() {
  keyboard_->SetLayout(KeyboardLayoutOfWidgets(*this));
  Events().Shown();
}

void TfmCustomMTF::FormHide() { Events().Hidden(); }

void TfmCustomMTF::ReleaseBlankOnDestroy() {
  if (IsBoundHere(FBlank)) {
    tRMTBlank* blank = FBlank;
    FBlank = nullptr;
    blank->SetForm(nullptr);
  }
  FBlank = nullptr;
}

} // namespace pt
