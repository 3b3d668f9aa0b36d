#!/usr/bin/env bash
# Builds the Debian package of the game (build-package/ostrel_<version>_<arch>.deb) with CPack and
# checks it with lintian. Installs what it needs with apt-get when missing (as root, or with sudo).
# Install the result with: apt-get install ./build-package/ostrel_*.deb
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
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DOSTREL_TESTS=OFF -DOSTREL_GAME_DIR= >/dev/null
nice -n 10 cmake --build "$build" -j2
rm -f "$build"/ostrel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/ostrel_*.deb)"
echo "Built $deb"
dpkg-deb --field "$deb" Package Version Section Depends

# Errors fail the build; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "lintian: no errors"
