#include "workstation/Workstation.h"

#include <QGuiApplication>
#include <QScreen>

#include <ctime>
#include <iostream>

#include "core/directory/AccessNumber.h"
#include "core/host/Host.h"
#include "workstation/StopSignals.h"
#include "workstation/WorkstationWindow.h"

namespace pthost {

namespace {

constexpr int kWindowWidth = 1260;
constexpr int kWindowHeight = 780;

// An operator's workstation starts its clock at the real time and runs on from there.
DateTime RealNow() { return FromUnixSeconds(static_cast<int64_t>(std::time(nullptr))); }

} // namespace

Workstation::Workstation(Database& db, const std::string& modulePath, int secondMs,
                         std::optional<DateTime> start)
    : window_(std::make_unique<WorkstationWindow>()) {
  // As large as the queues and the form want, but never larger than the screen's free area.
  QSize size(kWindowWidth, kWindowHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    size = size.boundedTo(free.size());
    window_->move(free.topLeft());
  }
  window_->resize(size);
  host_ = std::make_unique<Host>(db, modulePath, start.value_or(RealNow()),
                                 static_cast<uint32_t>(window_->winId()));
  ProvideAccessNumber(db, modulePath, std::cerr);
  window_->Attach(*host_, secondMs);
  stopSignals_ = std::make_unique<StopSignals>([this] { window_->CloseAnyway(); });
}

Workstation::~Workstation() {
  stopSignals_.reset();
  // The module lets go of its windows before the window that owns them goes; what it
  // reports meanwhile reaches no desk.
  host_->SetDesk(nullptr);
  host_.reset();
  window_.reset();
}

} // namespace pthost
