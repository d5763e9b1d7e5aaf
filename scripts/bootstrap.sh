#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are left alone.
# `scripts/bootstrap.sh win32` also installs what the Windows build needs (see below).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  qt6-translations-l10n  # Qt's own texts (dialog buttons, the file dialog) in Russian at the workstation
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libpq-dev postgresql  # the centre's database; its tests start a throw-away server
  clang
  libclang-rt-14-dev  # libFuzzer's runtime, only recommended by clang
  clang-format        # scripts/check-format.sh
  # Form tests under a real X server, and what the plug-in talks to it through.
  xvfb xdotool libx11-dev libxcb1-dev libglib2.0-dev
  x11-xkb-utils       # setxkbmap: the form tests type on the operators' layouts
  openbox x11-utils   # a window manager for the workstation's tests, xprop to see it has started
  xauth               # xvfb-run needs it; xvfb only recommends it
  # Fonts the forms name: metric-compatible Arial, arrows and ballot boxes, the pages sign.
  fonts-liberation2 fonts-dejavu-core fonts-symbola
  poppler-utils       # pdftotext: the workstation test reads the printed PDF
  libxml2-utils       # xmllint: the validator's JUnit report read by a real XML parser
  dpkg-dev            # cpack's .deb takes its dependencies from dpkg-shlibdeps
)

# ---- Windows build (scripts/bootstrap.sh win32) ------------------------------------------
# The mingw-w64 cross compiler (posix threads: the win32 model has no std::mutex), GoogleTest's
# sources to build with it, and Wine with its 32-bit part to run the results.
if [ "${1:-}" = win32 ]; then
  packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 googletest wine wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    win32_sudo=()
    [ "$(id -u)" -eq 0 ] || win32_sudo=(sudo)
    "${win32_sudo[@]}" dpkg --add-architecture i386
  fi
fi
# ---- end of the Windows build ------------------------------------------------------------

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
