#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR as a package would (prefix /usr), then checks the
# installed game the way a player meets it: started from another folder, with no game folder named,
# it finds its own data; moved elsewhere, it still does; its desktop entry and AppStream metainfo
# are valid. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset OSTREL_GAME_DIR OSTREL_SCRIPT OSTREL_TIMING
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/home"

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root/usr"
for f in bin/ostrel share/ostrel/text/en.txt share/ostrel/stage/_order.txt share/applications/ostrel.desktop \
  share/metainfo/org.ostrel.Ostrel.metainfo.xml share/icons/hicolor/48x48/apps/ostrel.png \
  share/icons/hicolor/256x256/apps/ostrel.png share/man/man6/ostrel.6.gz share/doc/ostrel/copyright \
  share/doc/ostrel-data/copyright share/ostrel/data/icon.png; do
  [[ -e "$root/$f" ]] || fail "not installed: $f"
done

mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
version="$("$root/bin/ostrel" --version)" || fail "--version exited $?"
[[ "$version" =~ ^ostrel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
"$root/bin/ostrel" --help | grep -qxF "Game folder: $root/share/ostrel" ||
  fail "the installed program does not use the installed game folder"

# A short scripted run: the title comes up from the installed data, and the run ends cleanly.
printf '0 answer no\n90 dump state.jsonl\n90 quit\n' >run.script
OSTREL_SCRIPT=run.script "$root/bin/ostrel" 2>stderr.txt || fail "the scripted run exited $?: $(cat stderr.txt)"
grep -q '"frame":90,"scene":0,' state.jsonl || fail "no title in the dump: $(cat state.jsonl)"

# The installed tree moved as a whole still finds its game folder beside it.
mv "$scratch/root/usr" "$scratch/root/moved"
"$scratch/root/moved/bin/ostrel" --help | grep -qxF "Game folder: $scratch/root/moved/share/ostrel" ||
  fail "the moved program does not find its game folder"
root="$scratch/root/moved"

# The validators come from desktop-file-utils and appstream (scripts/install-deps.sh --tests).
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
desktop-file-validate "$root/share/applications/ostrel.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/org.ostrel.Ostrel.metainfo.xml" || fail "metainfo"
echo "installed game checked"
