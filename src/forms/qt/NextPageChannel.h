#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

class QWidget;

namespace pt {

// The next-page request from outside the plug-in: an X11 ClientMessage of the type named
// PT_NEXT_PAGE_ATOM (include/pt/plugin_api.h), format 32, sent to the form's window; its
// first data word is the request's argument (0 next page, anything else previous page).
// Watches the application's X11 events for as long as it lives; does nothing on other
// platforms (offscreen).
class tNextPageChannel final : public QAbstractNativeEventFilter {
public:
  tNextPageChannel(const QWidget& window, std::function<void(intptr_t)> onRequest);
  ~tNextPageChannel() override;
  tNextPageChannel(const tNextPageChannel&) = delete;
  tNextPageChannel& operator=(const tNextPageChannel&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  // The request's atom, interned on first use; 0 when there is no X11 connection.
  uint32_t Atom();

  const QWidget& window_;
  std::function<void(intptr_t)> onRequest_;
  uint32_t atom_ = 0;
};

} // namespace pt
