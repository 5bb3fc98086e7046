#!/usr/bin/env bash
# Sources the bash completion that the package installs for kestrava-cli and fails on any line
# whose completion is not the expected one:
#
#   bash-completion.sh COMPLETION_SCRIPT
#
# Each case is a command line typed up to the cursor and the words bash would then offer, sorted.
# Values after '=' are checked with bash's default word breaks, where the value alone is the word
# being completed, and without '=' among them, where the whole KEY=VALUE is.
set -uo pipefail

source "$1" || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch Amy.d2s Amy.old1 Beth.d2s

failures=0

# complete LINE: the words the completion offers for LINE, one line, sorted.
complete_line() {
  local line=$1
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kestrava_cli
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

expect() {
  local line=$1 expected=$2
  local got
  got=$(complete_line "$line")
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$line' (word breaks: ${COMP_WORDBREAKS@Q})"
    echo "  expected: $expected"
    echo "  got:      $got"
    failures=$((failures + 1))
  fi
}

COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
expect 'kestrava-cli ' '--help --version backups completion diff dump help info restore set'
expect 'kestrava-cli se' 'set'
expect 'kestrava-cli help re' 'restore'
expect 'kestrava-cli help st' 'stamina startAct stashGold strength'
expect 'kestrava-cli help qu' 'quest'
expect 'kestrava-cli completion ' 'bash'
expect 'kestrava-cli info A' 'Amy.d2s Amy.old1'
expect 'kestrava-cli info Amy.d2s --' '--json'
expect 'kestrava-cli diff Amy.d2s B' 'Beth.d2s'
expect 'kestrava-cli set B' 'Beth.d2s'
expect 'kestrava-cli set Amy.d2s --f' '--force'
expect 'kestrava-cli set Amy.d2s stren' 'strength='
expect 'kestrava-cli set Amy.d2s max' 'maxLife= maxMana= maxStamina='
expect 'kestrava-cli set Amy.d2s sta' 'stamina= startAct= stashGold='
expect 'kestrava-cli set Amy.d2s startAct=' '1 2 3 4'
expect 'kestrava-cli set Amy.d2s q' 'quest.'
expect 'kestrava-cli set Amy.d2s act.1.2=' 'closed complete open'
expect 'kestrava-cli set Amy.d2s quest.1.1.1=r' 'reset'
expect 'kestrava-cli set Amy.d2s strength=5 sk' 'skill. skills='
expect 'kestrava-cli set Amy.d2s app' 'appearance. appearance='
expect 'kestrava-cli set Amy.d2s class=' 'amazon barbarian necromancer paladin sorceress'
expect 'kestrava-cli set Amy.d2s class=s' 'sorceress'
expect 'kestrava-cli set Amy.d2s difficulty=h' 'hell-baron hell-lord'
expect 'kestrava-cli set Amy.d2s waypoints.2=a' 'act1 act2 act3 act4 all'
expect 'kestrava-cli set Amy.d2s appearance=m' 'monk'
expect 'kestrava-cli set Amy.d2s strength=' ''
expect 'kestrava-cli restore Amy.d2s ' ''

COMP_WORDBREAKS=$' \t\n"\'><;|&(:'
expect 'kestrava-cli set Amy.d2s class=s' 'class=sorceress'
expect 'kestrava-cli set Amy.d2s hardcore=' 'hardcore=0 hardcore=1'
expect 'kestrava-cli set Amy.d2s waypoint.1.3=' 'waypoint.1.3=0 waypoint.1.3=1'

if ((failures > 0)); then
  echo "$failures completions differ"
  exit 1
fi
echo "every completion as expected"
