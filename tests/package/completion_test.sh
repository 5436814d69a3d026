#!/usr/bin/env bash
# Usage: completion_test.sh COMPLETION_FILE VELOR_CLI
# Completes command lines with velor-cli's bash completion against the built tool and its data,
# and compares the offered words with what the tool knows.
set -u
completion=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
export PATH="$(cd "$(dirname "$2")" && pwd):$PATH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$work/files/sub" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
touch "$work/files/duty.json" "$work/files/notes.txt" "$work/files/old.dca"
cd "$work/files" || exit 1
# shellcheck source=/dev/null
. "$completion"

failed=0
# check WORDS EXPECTED: WORDS is the command line split into words with '|', the last one being
# completed; EXPECTED the offered words, sorted, joined with '|'.
check() {
  local -a before=()
  [[ $1 == *'|'* ]] && IFS='|' read -r -a before <<<"${1%|*}"
  COMP_WORDS=(velor-cli "${before[@]}" "${1##*|}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velor_cli velor-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
  if [ "$got" != "$2" ]; then
    echo "FAILED: velor-cli ${1//|/ }<TAB>"
    echo "  expected: $2"
    echo "  offered:  $got"
    failed=$((failed + 1))
  fi
}

# What the tool itself lists, to compare with.
sizes_of() { velor-cli catalogue sizes "$1" | sort | paste -sd '|'; }
fluids=$(velor-cli fluids list | sed -n 's/^  //p' | sort | paste -sd '|')

check '' '--help|--version|catalogue|fluids|project|rate|report|settings|units'
check 'cat' 'catalogue'
check 'catalogue|' '--help|show|sizes|types'
check 'catalogue|sizes|RUV\ ' 'RUV D|RUV W|RUV WD'
check 'catalogue|sizes|"RUV W' 'RUV W|RUV WD'
check 'catalogue|show|--type|PG40|' "$(sizes_of PG40)"
check 'catalogue|show|RUV\ D\ 26.' "$(sizes_of 'RUV D' | tr '|' '\n' | grep '^RUV D 26\.' | paste -sd '|')"
check 'catalogue|show|RUV\ D\ 26.480|--' '--help|--json|--root|--type'
check 'report|--size|PG40-' "$(for t in PG40 PG40-2; do velor-cli catalogue sizes "$t"; done | grep '^PG40-' | sort | paste -sd '|')"
check 'fluids|props|' "$fluids"
check 'fluids|table|--kind|vapor|' 'Saturated steam'
check 'fluids|props|Water|--' '--help|--json|--kind|--p|--root|--t'
check 'units|convert|temperature|100|--from|deg.' 'deg.C|deg.F|deg.K|deg.R'
check 'units|list|heat_' 'heat_capacity|heat_load|heat_transfer_coefficient'
check 'rate|--sort|' 'area|clean|fouled|oversize'
check 'rate|--s' '--sizes|--sort'
check 'rate|--duty|' 'duty.json|sub'
check 'project|show|' 'old.dca|sub'
check 'report|--language|' 'English|Polish|Russian'
check 'settings|show|Units/Calculations/I' 'Units/Calculations/Input'
# Names come from the data the command line names: a --root without a catalogue has none.
check "--root|$work/files|catalogue|show|PG" ''

[ "$failed" = 0 ] && echo "velor-cli completion: all lines complete as expected"
[ "$failed" = 0 ]
