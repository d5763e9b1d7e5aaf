#!/usr/bin/env bash
# The .deb of a build folder, checked the way a user gets it: cpack makes it, dpkg-deb unpacks
# it into a temporary root (no root needed, no container), and the unpacked pt-host runs its
# demo from there as an unprivileged user, reading nothing of the build or source tree.
# Usage: scripts/test-package.sh BUILD_FOLDER (KEEP=1 keeps the temporary folder to look into)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack could not make the package"
}
debs=("$work"/out/pt-host_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no pt-host_*.deb made"
deb=${debs[0]}

# The control fields: the package's name and the runtime libraries it needs.
[ "$(dpkg-deb -f "$deb" Package)" = pt-host ] || fail "the package is not named pt-host"
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libqt6widgets6 libqt6gui6 libsqlite3-0 libpq5 libxcb1 libstdc++6; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
# A mark in the installed demo scenario shows in the demo's output only if that copy is read.
scenario="$root/usr/share/pt-host/scenarios/typical_order.json"
[ -f "$scenario" ] || fail "the shipped scenarios are not installed"
sed -i 's/"The typical order end to end"/"The typical order end to end, installed"/' "$scenario"
grep -q 'end to end, installed' "$scenario" || fail "the demo scenario has no name to mark"

# The header through pkg-config: the unpacked include folder, and the header's version macro
# equal to the file's Version.
export PKG_CONFIG_PATH="$root/usr/share/pkgconfig"
cflags=$(pkg-config --cflags pt-plugin | xargs)
[ "$(realpath -m "${cflags#-I}")" = "$root/usr/include" ] || fail "pkg-config --cflags gives '$cflags'"
printf '#include <pt/plugin_api.h>\n#include <stdio.h>\nint main(void) { printf("%%d.%%d\\n", PT_API_VERSION_MAJOR, PT_API_VERSION_MINOR); return PT_API_VERSION != PT_API_VERSION_OF(PT_API_VERSION_MAJOR, PT_API_VERSION_MINOR); }\n' >"$work/version.c"
# shellcheck disable=SC2086 # the flags are words
cc $cflags -o "$work/version" "$work/version.c"
[ "$("$work/version")" = "$(pkg-config --modversion pt-plugin)" ] || fail "PT_API_VERSION is not the pkg-config Version"

# An installed tree is not the user's to write: the module's INI must be shipped, not made.
chmod -R a-w "$root"
chmod 755 "$work"
mkdir -m 777 "$work/home" "$work/loader"
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
run() {
  "${as_user[@]}" env -u DISPLAY -u XDG_DATA_HOME HOME="$work/home" LD_DEBUG=files \
    LD_DEBUG_OUTPUT="$work/loader/ld" "$root/usr/bin/pt-host" "$@"
}

run --help >"$work/help.txt" || fail "pt-host --help failed"
grep -q -- "--module TEXT=$root/usr/lib/pt-host/pt_Dorvan.so" "$work/help.txt" ||
  fail "the installed pt-host does not default to the installed module: $(grep -- --module "$work/help.txt")"
run demo >"$work/demo.txt" 2>"$work/demo.err" || {
  cat "$work/demo.txt" "$work/demo.err"
  fail "the installed pt-host demo failed"
}
grep -qx "PASSED: The typical order end to end, installed" "$work/demo.txt" ||
  fail "the demo did not run the installed scenario"
if grep -q "warning" "$work/demo.err"; then
  cat "$work/demo.err"
  fail "the installed demo warned"
fi
# The loader's record of every library opened: the module from the unpacked root, nothing
# from the build or the source tree.
for library in pt_Dorvan.so htmDraw.so; do
  grep -qh "file=$root/usr/lib/pt-host/$library " "$work"/loader/ld.* || fail "the installed $library was not loaded"
done
if grep -h -e "$build/" -e "$source/" "$work"/loader/ld.*; then
  fail "the installed pt-host opened files of the build"
fi
echo "package: $(basename "$deb") installs and runs its demo"
