#!/usr/bin/env bash
# The editor started under a desktop's platform theme (qt6ct) set to a dark colour scheme and a
# large serif font draws exactly what it draws under no platform theme: it keeps its own palette
# and fonts, also after start-up, when such a theme applies its settings once more.
# Usage: platform-theme.sh EDITOR SAVE_FOLDER SHOTS_FOLDER
set -euo pipefail
editor=$1
saves=$2
shots=$3
for tool in Xvfb xwd xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool missing (Debian: xvfb, x11-apps, xdotool)"
    exit 77
  fi
done
if ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" >/dev/null ||
  [ ! -f /usr/share/qt6ct/colors/darker.conf ]; then
  echo "qt6ct missing (Debian: qt6ct)"
  exit 77
fi

scratch=$(mktemp -d)
xvfb=""
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of its own, whichever number is free.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
display=":$(cat "$scratch/display")"

# shot THEME FILE: the screen with the editor's load page, THEME as the platform theme ("" none).
shot() {
  local home="$scratch/$2.home"
  mkdir -p "$home/config/qt6ct" "$home/data" "$home/runtime"
  chmod 700 "$home/runtime"
  cat >"$home/config/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,13,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Serif,13,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
  env -i PATH=/usr/bin:/bin DISPLAY="$display" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=xcb \
    ${1:+QT_QPA_PLATFORMTHEME=$1} "$editor" --save-dir "$saves" >"$scratch/$2.log" 2>&1 &
  editor_pid=$!
  if ! DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --name '^Kestrava' >/dev/null 2>&1; then
    echo "FAIL: the editor showed no window (theme ${1:-none})"
    cat "$scratch/$2.log"
    exit 1
  fi
  # The theme's settings come again once the event loop runs; the pages are built after the first
  # frame. Both are long done after this.
  sleep 3
  xwd -root -silent -display "$display" >"$scratch/$2.xwd"
  kill "$editor_pid"
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=""
  if command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null; then
    mkdir -p "$shots"
    xwdtopnm "$scratch/$2.xwd" 2>/dev/null | pnmtopng >"$shots/platform-theme-$2.png" 2>/dev/null || true
  fi
}

shot "" plain
shot qt6ct dark
if ! cmp -s "$scratch/plain.xwd" "$scratch/dark.xwd"; then
  echo "FAIL: under a dark qt6ct theme with a serif font the editor looks different"
  echo "(see $shots/platform-theme-plain.png and platform-theme-dark.png)"
  exit 1
fi
echo "the editor looks the same under a dark qt6ct theme as under none"
