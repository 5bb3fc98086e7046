#!/usr/bin/env bash
# The Windows installer under Wine, silently: it installs for the user alone (no administrator)
# under %LOCALAPPDATA%\Programs\Kestrava with Start menu entries and an entry in Add or Remove
# Programs, the installed programs run, and the silent uninstaller leaves the prefix's files and
# the user's registry key as they were before.
#
#   installer-under-wine.sh WINE SETUP.exe
set -euo pipefail

wine=$1
wineserver=$(dirname "$wine")/wineserver
setup=$(realpath "$2")

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "installer-under-wine: $*" >&2
  exit 1
}
# The files of the prefix's C: drive, without the scratch folders programs may leave things in.
files() { (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | sort); }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrava'

"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
files >"$work/before"
local_appdata=$("$wine" winepath -u "$("$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
installed=$local_appdata/Programs/Kestrava

"$wine" "$setup" /S
"$wineserver" -w
for file in kestrava.exe kestrava-cli.exe uninstall.exe LICENSE.txt README.md \
  licenses/qt/LGPL-3.0-only.txt licenses/fonts-liberation.txt; do
  [ -f "$installed/$file" ] || fail "the installer put no $file in $installed"
done
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Kestrava/Kestrava.lnk')
[ -n "$menu" ] || fail "no Start menu entry"
uninstall=$("$wine" reg query "$key" /v QuietUninstallString | tr -d '\r' |
  sed -n 's/.*REG_SZ *//p')
[ "$uninstall" = "\"$("$wine" winepath -w "$installed" | tr -d '\r')\\uninstall.exe\" /S" ] ||
  fail "Add or Remove Programs has no silent uninstaller for it, but '$uninstall'"
for exe in kestrava.exe kestrava-cli.exe; do
  version=$("$wine" "$installed/$exe" --version | tr -d '\r')
  [[ "$version" == kestrava*" "[0-9]* ]] || fail "the installed $exe --version printed '$version'"
done

"$wine" "$installed/uninstall.exe" /S
"$wineserver" -w
files >"$work/after"
diff "$work/before" "$work/after" || fail "the uninstaller left the files above behind"
if "$wine" reg query "$key" >/dev/null 2>&1; then fail "the uninstaller left $key"; fi
echo "installer-under-wine: installed, ran and uninstalled silently; nothing left behind"
