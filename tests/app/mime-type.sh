#!/usr/bin/env bash
# The installed type of character files: a file manager that asks for a file's type gets ours for
# a name ending in .d2s and for a file that starts with the signature, and not for other files.
# Usage: mime-type.sh MIME_XML DESKTOP_ENTRY
set -euo pipefail
xml=$1
entry=$2
if ! command -v update-mime-database >/dev/null || ! command -v xdg-mime >/dev/null; then
  echo "update-mime-database or xdg-mime missing (Debian: shared-mime-info, xdg-utils)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/share/mime/packages" "$scratch/files"
cp "$xml" "$scratch/share/mime/packages/"
export XDG_DATA_HOME="$scratch/share" XDG_DATA_DIRS="$scratch/share:/usr/share"
update-mime-database "$scratch/share/mime"

printf 'not a character' >"$scratch/files/Amy.d2s"
printf '\x55\xaa\x55\xaa\x47\x00\x00\x00' >"$scratch/files/Beth"
printf 'plain text\n' >"$scratch/files/notes.txt"
check() {
  local type
  type=$(xdg-mime query filetype "$1" 2>/dev/null)
  if [[ $type != "$2" ]]; then
    echo "FAIL: $(basename "$1") is $type, expected $2"
    exit 1
  fi
}
check "$scratch/files/Amy.d2s" application/x-diablo2-save
check "$scratch/files/Beth" application/x-diablo2-save
check "$scratch/files/notes.txt" text/plain

# The desktop entry offers the editor for that type and hands it the file.
grep -qx 'MimeType=application/x-diablo2-save;' "$entry"
grep -qx 'Exec=kestrava %f' "$entry"
echo "character files are application/x-diablo2-save and open in Kestrava"
