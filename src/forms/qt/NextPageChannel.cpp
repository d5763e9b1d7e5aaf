/*
 * Picks one kind of X11 client message out of the application's native events and turns it into a
 * callback. The object installs itself as an event filter when constructed and removes itself when
 * destroyed. The window is held by reference, so it has to outlive the channel.
 */
#include "forms/qt/NextPageChannel.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include <pt/plugin_api.h>

namespace pt {

tNextPageChannel::tNextPageChannel(const QWidget& window, std::function<void(intptr_t)> onRequest)
    : window_(window), onRequest_(std::move(onRequest)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

tNextPageChannel::~tNextPageChannel() {
  // Without an application object there is no filter list left to leave.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeNativeEventFilter(this);
  }
}

uint32_t tNextPageChannel::Atom() {
  if (atom_ != 0) {
    return atom_;
  }
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    return 0;
  }
  xcb_connection_t* connection = x11->connection();
  const char* name = PT_NEXT_PAGE_ATOM;
  // The 0 asks the server to create the atom if nobody has interned the name yet.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
    atom_ = reply->atom;
    std::free(reply);
  }
  // After a failed reply atom_ is still 0, so the next call asks again.
  return atom_;
}

bool tNextPageChannel::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by another client and is masked off: 0xA1 becomes 0x21, a client
  // message.
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
    return false;
  }
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  // The created flag is tested before winId(), which would otherwise create the native window as a
  // side effect. Atom() comes last, so its server round trip waits for a message that fits
  // otherwise.
  if (client->format != 32 || !window_.testAttribute(Qt::WA_WState_Created) ||
      client->window != static_cast<xcb_window_t>(window_.winId()) || client->type != Atom()) {
    return false;
  }
  onRequest_(static_cast<int32_t>(client->data.data32[0]));
  return true;
}

} // namespace pt
