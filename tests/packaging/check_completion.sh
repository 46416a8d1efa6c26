#!/bin/bash
# Sources payrota-tool's bash completion and checks what it offers for a
# table of command lines, in a scratch directory holding the directory
# stores/ and the file out.csv.
# Usage: check_completion.sh COMPLETION_SCRIPT
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/stores" && : >"$scratch/out.csv"
cd "$scratch" || exit 1
# shellcheck source=/dev/null
. "$script" || { echo "cannot source $script"; exit 1; }
[[ $(complete -p payrota-tool) == "complete -F _payrota_tool payrota-tool" ]] ||
  { echo "payrota-tool has no completion"; exit 1; }

status=0
# The words of LINE as bash hands them to a completion function: split at
# spaces, and a run of ":" or "=" (in COMP_WORDBREAKS) a word of its own; a
# LINE ending in a space or one of them completes an empty word after it.
split_line() {
  local line=$1 word="" char kind last=gap i
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    char=${line:i:1}
    case $char in
      " ") kind=gap ;;
      [:=]) kind=mark ;;
      *) kind=text ;;
    esac
    if [[ $kind != "$last" && -n $word ]]; then
      COMP_WORDS+=("$word")
      word=""
    fi
    [[ $kind != gap ]] && word+=$char
    last=$kind
  done
  COMP_WORDS+=("$word")
}

# expect LINE OFFERED...: what completing the end of LINE offers.
expect() {
  local line=$1
  shift
  split_line "$line"
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _payrota_tool payrota-tool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got want
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [[ $# -eq 0 ]] && want=""
  [[ ${#COMPREPLY[@]} -eq 0 ]] && got=""
  if [[ $got != "$want" ]]; then
    echo "\"$line\": offered [$got], expected [$want]"
    status=1
  fi
}

expect "payrota-tool " export calendar rota archive check ledger
expect "payrota-tool -" -C --store --store-name --help --version
expect "payrota-tool --st" --store --store-name
expect "payrota-tool -C " stores
expect "payrota-tool --store st" stores
expect "payrota-tool --store=st" stores
expect "payrota-tool -C stores ex" export
expect "payrota-tool --store-name " 
expect "payrota-tool export " employees hours schedule departments
expect "payrota-tool export hours --" --format --output --totals --help
expect "payrota-tool export employees --" --format --output --help
expect "payrota-tool export schedule --format " csv json
expect "payrota-tool export departments --format=j" json
expect "payrota-tool export departments --format=" csv json
expect "payrota-tool export hours --output o" out.csv
expect "payrota-tool export hours --format csv --output out.csv --t" --totals
expect "payrota-tool calendar --" --week-starting --department --employee --output --help
expect "payrota-tool calendar --week-starting "
expect "payrota-tool calendar --week-starting 2026-05-10 --o" --output
expect "payrota-tool rota --" --week-starting --output --format --paper --department --help
expect "payrota-tool rota --format " pdf svg png
expect "payrota-tool rota --week-starting 2026-12-20 --paper " a4 letter
expect "payrota-tool rota --paper=l" letter
expect "payrota-tool rota --paper a4 --format p" pdf png
expect "payrota-tool rota --department "
expect "payrota-tool archive " stores
expect "payrota-tool archive --" --help
expect "payrota-tool check --" --help
expect "payrota-tool ledger " record weeks report forget
expect "payrota-tool ledger --" --database --help
expect "payrota-tool ledger --database sqlite:x.sqlite r" record report
expect "payrota-tool ledger --database=sqlite:x.sqlite w" weeks
expect "payrota-tool ledger --database postgresql:///l?host=%2Fs&port=5 f" forget
expect "payrota-tool ledger --database sqlite:"
expect "payrota-tool ledger --database postgresql:///l?host="
expect "payrota-tool ledger --database=postgresql:///l?host=r"
expect "payrota-tool ledger record --" --week-starting --sales --help
expect "payrota-tool ledger weeks --format " text csv json
expect "payrota-tool ledger weeks --output " out.csv stores
expect "payrota-tool ledger report --" --from --to --by --store --format --output --help
expect "payrota-tool ledger report --by " employee department week store
expect "payrota-tool ledger report --format " text csv json pdf svg png
expect "payrota-tool ledger report --by week --format p" pdf png
expect "payrota-tool ledger report --from 2026-01-04 --by d" department
expect "payrota-tool ledger report --store "
expect "payrota-tool -C stores ledger forget --" --week-starting --store --help
[[ $status -eq 0 ]] && echo "completion: every case offered as expected"
exit $status
