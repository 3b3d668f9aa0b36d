#!/usr/bin/env bash
# Builds the Debian packages of the game with CPack, with Debian's hardening flags, and checks them
# with lintian: build-package/ostrel_<version>_<arch>.deb (the program) and
# build-package/ostrel-data_<version>_all.deb (its game folder, which the program depends on).
# Installs what it needs with apt-get when missing (as root, or with sudo).
# Install the result with: apt-get install ./build-package/ostrel_*.deb ./build-package/ostrel-data_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTREL_PACKAGE_BUILD:-$root/build-package}"

"$root/scripts/install-deps.sh"
tools=()
for p in dpkg-dev file lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || tools+=("$p")
done
if [[ ${#tools[@]} -gt 0 ]]; then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  echo "Installing: ${tools[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${tools[@]}"
fi

# A release build for /usr (the program in /usr/games, as Debian keeps games), which knows no
# folder of this machine's source tree.
# The distribution's hardening (fortify, stack protector, read-only relocations bound at start,
# position-independent code), as Debian builds its games; given on every configure, so a build
# folder made before still gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DOSTREL_TESTS=OFF -DOSTREL_GAME_DIR= "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
nice -n 10 cmake --build "$build" -j2
rm -f "$build"/ostrel_*.deb "$build"/ostrel-data_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/ostrel_*.deb "$build"/ostrel-data_*.deb)
for deb in "${debs[@]}"; do
  [[ -f "$deb" ]] || { echo "missing package: $deb" >&2; exit 1; }
  echo "Built $deb"
  dpkg-deb --field "$deb" Package Version Architecture Section Depends
done

# Errors fail the build; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "${debs[@]}"
echo "lintian: no errors"
