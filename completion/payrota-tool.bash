# bash completion for payrota-tool: its global options, commands,
# subcommands and options, the choices of --format, --paper and --by,
# directories for -C/--store and archive, files for --output.

# The words of the command path (commands and subcommands) before the word
# being completed, skipping options and the values they take.
_payrota_tool_path() {
  local i=1 word
  _payrota_tool_words=()
  while ((i < COMP_CWORD)); do
    word=${COMP_WORDS[i]}
    case $word in
      -C | --store | --store-name | --database | --format | --output | --week-starting | \
        --department | --employee | --sales | --from | --to | --by | --paper)
        # The value follows, after an "=" that bash made a word of its own.
        if [[ ${COMP_WORDS[i + 1]-} == "=" ]]; then ((i += 3)); else ((i += 2)); fi
        continue
        ;;
      # bash splits a word at ":" and "=" (sqlite:PATH, a URI's query): the
      # word after one goes on with the word before.
      : | =)
        ((i += 2))
        continue
        ;;
      -*) ;;
      *) _payrota_tool_words+=("$word") ;;
    esac
    ((i++))
  done
}

_payrota_tool() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]-}
  # --option=value arrives as "--option" "=" "value"; an "=" after a word
  # that is no option is inside a value (--sales NAME=AMOUNT, a URI's
  # query), which has nothing to offer.
  if [[ $cur == "=" ]]; then
    cur=""
    [[ $prev == -* ]] || return
  elif [[ $prev == "=" ]] && ((COMP_CWORD >= 2)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
    [[ $prev == -* ]] || return
  fi
  COMPREPLY=()

  local -a _payrota_tool_words
  _payrota_tool_path
  local path="${_payrota_tool_words[*]}"

  # The value of an option.
  case $prev in
    :)
      # The rest of a value such as sqlite:PATH.
      return
      ;;
    -C | --store)
      # payrota-tool's --store is the store's directory; ledger report's
      # and forget's --store is a store's name.
      if [[ $path != ledger* ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      fi
      return
      ;;
    --output)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --format)
      if [[ $path == "ledger report"* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "text csv json pdf svg png" -- "$cur")
      elif [[ $path == ledger* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
      elif [[ $path == rota* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "pdf svg png" -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -W "csv json" -- "$cur")
      fi
      return
      ;;
    --by)
      mapfile -t COMPREPLY < <(compgen -W "employee department week store" -- "$cur")
      return
      ;;
    --paper)
      mapfile -t COMPREPLY < <(compgen -W "a4 letter" -- "$cur")
      return
      ;;
    --store-name | --database | --week-starting | --department | --employee | --sales | \
      --from | --to)
      return
      ;;
  esac

  local options="" commands=""
  case $path in
    "")
      options="-C --store --store-name --help --version"
      commands="export calendar rota archive check ledger"
      ;;
    export) commands="employees hours schedule departments" options="--help" ;;
    "export hours"*) options="--format --output --totals --help" ;;
    "export "*) options="--format --output --help" ;;
    calendar*) options="--week-starting --department --employee --output --help" ;;
    rota*) options="--week-starting --output --format --paper --department --help" ;;
    archive)
      options="--help"
      if [[ $cur != -* ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
      fi
      ;;
    check*) options="--help" ;;
    ledger) options="--database --help" commands="record weeks report forget" ;;
    "ledger record"*) options="--week-starting --sales --help" ;;
    "ledger weeks"*) options="--format --output --help" ;;
    "ledger report"*) options="--from --to --by --store --format --output --help" ;;
    "ledger forget"*) options="--week-starting --store --help" ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
  fi
}

complete -F _payrota_tool payrota-tool
