// Writes what the operator sees into PNG files: the blank form, its menu, each kind of
// message dialog, the pick and check lists and the duplicate-action question, as the X
// server shows them. Run by scripts/screens.sh under its own Xvfb.
//
//   pt_screens <output folder>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "blank/BlankClassOf.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/QtBlankForm.h"
#include "forms/qt/ShowListForm.h"
#include "forms/qt/fmDorvanMTF.h"
#include "forms/qt/fmQueryDuplicateAction.h"
#include "order/DorvanMTF.h"

namespace {

using namespace pt;

// An order taken this morning, with a short history over two days.
constexpr const char* kOrderState = "1=4711\r\n"
                                    "2=20241214093000\r\n"
                                    "H.Count=5\r\n"
                                    "H.0=H2024121409\r\n"
                                    "H.1=I3000Принят оператором 12\r\n"
                                    "H.2=I3512Отложен\r\n"
                                    "H.3=H2024121510\r\n"
                                    "H.4=I0507Открыт оператором 7\r\n";

// Set once by main before the first shot; Shoot reads it to build each path.
QString folder;

// Runs the event loop for at least 200 ms (20 rounds of 10 ms), so that pending paints and the X
// server's answers are handled before the screen is read.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
}

// The screen around `area` (plus its shadow), as the X server composes it.
void Shoot(const QString& name, QRect area) {
  Settle();
  // Adds 8 pixels at the left and top and 16 at the right and bottom: a 400x300 window at
  // (100,100) gives 424x324 at (92,92). The intersection cuts off what lies beyond the screen, so
  // the same window at (0,0) gives 416x316.
  area = area.adjusted(-8, -8, 16, 16).intersected(QGuiApplication::primaryScreen()->geometry());
  // Window 0 stands for the whole screen, so the shadow and any window lying over the area get
  // into the picture, which grabbing the widget alone would not give.
  const QPixmap shot =
      QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  const QString path = QDir(folder).filePath(name + ".png");
  if (!shot.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  std::printf("%s\n", qPrintable(path));
}

// Shoots the modal dialog that `open` shows, then closes it with Esc (or `close`).
void ShootModal(const QString& name, const std::function<void()>& open, Qt::Key close = Qt::Key_Escape) {
  // The timer must be armed before open() is called: open() blocks in the dialog's own event loop,
  // and only that loop can fire the timer. Name and key are captured by value, so the callback
  // does not depend on this call's arguments.
  QTimer::singleShot(300, [name, close] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) {
      std::fprintf(stderr, "no dialog for %s\n", qPrintable(name));
      std::exit(1);
    }
    Shoot(name, dialog->frameGeometry());
    // QTest hands the key straight to the widget it is given, so it goes to the one with the
    // focus, or to the dialog itself when none has it. The dialog's closing is what lets open()
    // return.
    QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, close);
  });
  open();
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);

  // The host's desktop behind the form, so that the form's shadow shows.
  QWidget desktop;
  desktop.setGeometry(QGuiApplication::primaryScreen()->geometry());
  desktop.setStyleSheet(QStringLiteral("background: rgb(128,128,160);"));
  desktop.show();

  QtBlankForm form(
      [](BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) -> TfmCustomMTF* {
        return new TfmDorvanMTF(facade, blankClass, owner);
      },
      BlankClassOf<tDorvanMTF>(), 0);
  TfmCustomMTF& widget = *form.Widget();
  std::unique_ptr<tRMTBlank> blank = CreateBlankOf(BlankClassOf<tDorvanMTF>(), 0, 0, -1, -1);
  blank->LoadFromText(kOrderState);
  blank->SetStatus(bsPostponed);
  form.ShowBlank(blank.get());
  widget.activateWindow();
  if (!QTest::qWaitForWindowActive(&widget)) {
    std::fprintf(stderr, "the form did not become active\n");
  }
  Shoot("form", widget.frameGeometry());

  widget.findChild<QTabBar*>("tbsPages")->setCurrentIndex(2);
  Shoot("form-history", widget.frameGeometry());
  widget.findChild<QTabBar*>("tbsPages")->setCurrentIndex(0);

  // The menu, popped up by a real Pause key through the X server.
  QProcess::execute("xdotool", {"key", "Pause"});
  Settle();
  if (QWidget* menu = QApplication::activePopupWidget()) {
    Shoot("form-menu", widget.frameGeometry().united(menu->frameGeometry()));
    menu->close();
  }

  const TMsgDlgButtons okCancel = Buttons({mbOK, mbCancel});
  ShootModal("dialog-warning", [&] {
    MessageDlgTimed(QString::fromUtf8("Архивировать бланк?"), TMsgDlgType::mtWarning, okCancel, mrCancel, 10);
  });
  ShootModal("dialog-error", [&] {
    MessageDlgTimed(QString::fromUtf8("Город не найден в базе данных!"), TMsgDlgType::mtError,
                    Buttons({mbOK}), mrOk, 10);
  });
  ShootModal("dialog-information", [&] {
    MessageDlgTimed(QString::fromUtf8("Бланк передан в очередь открытых."), TMsgDlgType::mtInformation,
                    Buttons({mbOK}), mrOk, 0);
  });
  ShootModal("dialog-confirmation", [&] {
    MessageDlgTimed(QString::fromUtf8("Создать дубль бланка?"), TMsgDlgType::mtConfirmation,
                    Buttons({mbYes, mbNo}), mrNo, 10000);
  });
  ShootModal(
      "dialog-custom",
      [&] {
        MessageDlgTimed(QString::fromUtf8("Повторить запрос к справочнику?"), TMsgDlgType::mtCustom,
                        Buttons({mbAbort, mbRetry, mbIgnore}), mrAbort, 0);
      },
      Qt::Key_Return);

  auto* page = widget.findChild<QWidget*>("tsMainFields");
  ShootModal("picklist", [&] {
    ShowPickList(page, 40, 20, plFitLines, 0,
                 {QString::fromUtf8("Москва                    495"),
                  QString::fromUtf8("Мурманск                  815"),
                  QString::fromUtf8("Муром                     49234"),
                  QString::fromUtf8("Мытищи                    495")},
                 1, nullptr);
  });
  ShootModal("checklist", [&] {
    std::vector<tCheckLine> lines = {{QString::fromUtf8("Срочный"), true},
                                     {QString::fromUtf8("Уведомление"), false},
                                     {QString::fromUtf8("Вызов по паролю"), true}};
    ShowCheckList(page, 40, 20, 200, 0, lines, nullptr);
  });
  ShootModal("duplicate", [] { QueryDuplicateAction(); });

  form.ShowBlank(nullptr);
  // The services panel holding two notes and two services, and the whole form on a
  // 1024 x 768 screen beside the host's desktop.
  std::unique_ptr<tRMTBlank> chosen = CreateBlankOf(BlankClassOf<tDorvanMTF>(), 0, 0, -1, -1);
  chosen->LoadFromText(std::string(kOrderState) +
                       "5=МОСКВА\r\n6=495\r\n7=1234567\r\n8=ИВАНОВ И.И.\r\n12=2345678\r\n"
                       "13=ПЕТРОВ\r\n15=\"Не отвечает\",Занято\r\n16=Уведомление,Срочный\r\n");
  chosen->SetStatus(bsPostponed);
  form.ShowBlank(chosen.get());
  auto* services = widget.findChild<QWidget*>("pnlServices");
  Shoot("order_form_services",
        QRect(services->mapToGlobal(QPoint(0, 0)), services->size()).adjusted(8, 8, -16, -16));
  Shoot("order_form_1024x768", QGuiApplication::primaryScreen()->geometry().adjusted(8, 8, -16, -16));
  form.ShowBlank(nullptr);

  // An archived order in the form: every field closed (without an operator at work its menu
  // holds nothing, not even Печать).
  chosen->SetStatus(bsArchived);
  form.ShowBlank(chosen.get());
  Shoot("order_form_closed", widget.frameGeometry());
  form.ShowBlank(nullptr);

  const std::string archived = std::string(kOrderState) + "99.-1=5\r\n";
  widget.ShowSavedBlank(archived);
  widget.findChild<QTabBar*>("tbsPages")->setCurrentIndex(2);
  Shoot("view-archived", widget.frameGeometry());
  form.ShowBlank(nullptr);
  return 0;
}
