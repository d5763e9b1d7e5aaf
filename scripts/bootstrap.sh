#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  qt6-translations-l10n  # Qt's own texts (dialog buttons, the file dialog) in Russian at the workstation
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  clang
  libclang-rt-14-dev  # libFuzzer's runtime, only recommended by clang
  clang-format        # scripts/check-format.sh
  # Form tests under a real X server, and what the plug-in talks to it through.
  xvfb xdotool libx11-dev libxcb1-dev libglib2.0-dev
  xauth               # xvfb-run needs it; xvfb only recommends it
  # Fonts the forms name: metric-compatible Arial, arrows and ballot boxes, the pages sign.
  fonts-liberation2 fonts-dejavu-core fonts-symbola
  poppler-utils       # pdftotext: the workstation test reads the printed PDF
  libxml2-utils       # xmllint: the validator's JUnit report read by a real XML parser
)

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
