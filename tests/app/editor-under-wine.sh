#!/usr/bin/env bash
# Starts the Windows editor under Wine on an X server of its own, as a player would: the game's
# save folder set in the registry, a character picked from the load page and loaded by keyboard,
# an edit typed and saved with Ctrl+S. The saved file and its backup must equal, byte for byte,
# what the Linux kestrava-cli makes of the same edit. Keeps a screenshot of the edited character.
#
#   editor-under-wine.sh WINE KESTRAVA_EXE LINUX_CLI SAVES SCREENSHOT.png
set -euo pipefail

wine=$1
wineserver=$(dirname "$wine")/wineserver
exe=$2
linux_cli=$(realpath "$3")
saves=$4
screenshot=$5
mkdir -p "$(dirname "$screenshot")"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
xvfb=
cleanup() {
  WINEPREFIX=$work/prefix "$wineserver" -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "editor-under-wine: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"${screenshot%.png}-failed.png" || true
    echo "the screen at that moment: ${screenshot%.png}-failed.png" >&2
  fi
  exit 1
}

# waits up to SECONDS for COMMAND... to succeed.
wait_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}

mkdir "$work/saves" "$work/linux"
cp "$saves"/*.d2s "$work/saves/"
cp "$saves"/*.d2s "$work/linux/"
# The load page lists the saves by name.
first=$(cd "$work/saves" && LC_ALL=C ls -- *.d2s | head -1)
name=${first%.d2s}

# An X server of our own, on the first free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
wait_for 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")

"$wine" wineboot --init >/dev/null 2>&1
"$wine" reg add 'HKLM\Software\Blizzard Entertainment\Diablo II' /v 'Save Path' /t REG_SZ \
  /d "$("$wine" winepath -w "$work/saves" | tr -d '\r')\\" /f >/dev/null

"$wine" "$exe" >"$work/editor.log" 2>&1 &
disown
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Kestrava v' | head -1) ||
  fail "no editor window within two minutes: $(cat "$work/editor.log")"
title() { xdotool getwindowname "$window"; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1

# keys KEY...: sent to the editor window, a pause after each, as a person types.
keys() { xdotool key --delay 150 "$@"; }
# chord MODIFIER KEY: held down one after the other and let go, as a person does.
chord() {
  xdotool keydown "$1" sleep 0.2 keydown "$2" sleep 0.2 keyup "$2" sleep 0.2 keyup "$1"
}

# Home selects the first character in the list, Enter loads it.
keys Home Return
wait_for 30 eval '[ "$(title)" = "Kestrava v'"$("$linux_cli" --version | cut -d' ' -f2)"' - $name" ]' ||
  fail "the first character did not load by keyboard; the title is '$(title)'"
# The Attributes page (Alt+A), its first box (Tab selects the text in it), a new strength.
chord alt a
keys Tab 5 5
chord ctrl s
wait_for 30 test -f "$work/saves/$name.old1" || fail "Ctrl+S made no backup; the title is '$(title)'"
wait_for 10 eval '[[ "$(title)" != *"*" ]]' || fail "the title still says unsaved: '$(title)'"
xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot"

(cd "$work/linux" && "$linux_cli" set "$first" strength=55 >/dev/null)
for file in "$first" "$name.old1"; do
  cmp "$work/linux/$file" "$work/saves/$file" ||
    fail "$file differs between the Windows editor and the Linux kestrava-cli"
done
echo "editor-under-wine: $first loaded, edited and saved by keyboard; $first and $name.old1 equal" \
  "the Linux kestrava-cli's, byte for byte. Screenshot: $screenshot"
