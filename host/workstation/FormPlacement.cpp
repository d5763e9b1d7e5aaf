/*
 * Asks the module where its form's content starts and moves the top-level window to suit.
 */
#include "workstation/FormPlacement.h"

#include <pt/plugin_api.h>

#include <QWidget>

#include "core/host/Host.h"

namespace pthost {

std::optional<QPoint> FormOrigin(Host& host) {
  pt::Block block(PT_MIN_pmGetFormOrigin);
  if (!host.Send(0, pmGetFormOrigin, &block).ok)
    return std::nullopt;
  return QPoint(block.view().i32(9), block.view().i32(13));
}

bool PlaceForm(Host& host, uint32_t window, QPoint target) {
  QWidget* found = window != 0 ? QWidget::find(static_cast<WId>(window)) : nullptr;
  if (found == nullptr)
    return false;
  QWidget* form = found->window();
  const std::optional<QPoint> origin = FormOrigin(host);
  // Window at (100, 100) with content at (104, 130) gives offset (4, 30). Without an origin the
  // window's own corner goes to the target.
  const QPoint offset = origin ? *origin - form->pos() : QPoint();
  form->move(target - offset);
  form->raise();
  return true;
}

} // namespace pthost
