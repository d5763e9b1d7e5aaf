#pragma once
// Drives modal dialogs from inside their own event loop: the test names what to do with
// the dialog that opens, then calls the code that opens it.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace pt::test {

class ModalDriver {
public:
  // `act` runs once, on the first modal dialog that opens while the driver lives.
  explicit ModalDriver(std::function<void(QWidget& dialog)> act) : act_(std::move(act)) {
    timer_->setInterval(0);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        timer_->stop();
        ++opened_;
        act_(*dialog);
      }
    });
    timer_->start();
  }
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // How many dialogs the driver acted on.
  [[nodiscard]] int Opened() const { return opened_; }

private:
  std::function<void(QWidget&)> act_;
  std::unique_ptr<QTimer> timer_ = std::make_unique<QTimer>();
  int opened_ = 0;
};

} // namespace pt::test
