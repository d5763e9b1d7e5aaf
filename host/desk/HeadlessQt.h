#pragma once
// A command that shows no window still loads the module's Qt form. It runs on Qt's
// offscreen platform (unless the user chose one), and Qt's own remarks about that platform
// (size hints, window masks, XDG_RUNTIME_DIR) stay off stderr: the user did not cause them.

namespace pthost {

// Call before the module is loaded; idempotent.
void PrepareHeadlessQt();

} // namespace pthost
