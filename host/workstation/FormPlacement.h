#pragma once
// The module's form is a top-level window of its own, owned by the workstation's window;
// the workstation puts its content (pmGetFormOrigin) where the order belongs.

#include <QPoint>

#include <cstdint>
#include <optional>

namespace pthost {

class Host;

// The screen position of the form's content, when the module tells it.
std::optional<QPoint> FormOrigin(Host& host);
// Moves the form window `window` so that its content starts at `target` (screen
// coordinates); false when the window is not one of this process's.
bool PlaceForm(Host& host, uint32_t window, QPoint target);

} // namespace pthost
