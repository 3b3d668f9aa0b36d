#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run (with --tests, to test; with --fuzz,
# to build the fuzz targets; with --assets, to generate the game's files; any may be given).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libsdl2-ttf-dev libtinyxml2-dev libfontconfig-dev fonts-vlgothic fonts-wqy-microhei fonts-nanum)
for flag in "$@"; do
  case "$flag" in
    # the asset check reads pictures, sounds and scores with Python and sox; the format check uses clang-format
    --tests) packages+=(libgtest-dev clang-format desktop-file-utils appstream python3-numpy python3-scipy python3-pil python3-fonttools sox
      libsox-fmt-mp3) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    # tools/assets/generate.sh: drawing, synthesis, the music's sound font and drum kit, encoders, fonts
    --assets) packages+=(python3-pil python3-numpy python3-scipy python3-cairo python3-mido fluidsynth
      musescore-general-soundfont avldrums.lv2-soundfont vorbis-tools lame sox libsox-fmt-mp3 fonts-dejavu-core
      fonts-dejavu-extra fonts-vlgothic) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The package lists of a fresh machine may be missing or stale: refresh them once on failure.
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
