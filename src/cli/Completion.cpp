#include "cli/Completion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/EditTable.h"

namespace kestrava {
namespace {

// What comes before a field's value for the completion: "strength=" or "skill."; with
// ending false the keys alone, as help takes them.
std::vector<std::string> KeyStarts(bool ending = true) {
  std::vector<std::string> starts;
  for (const EditKind& kind : EditKinds()) {
    const std::string start = std::string(kind.key) + (!ending ? "" : kind.indexed ? "." : "=");
    if (std::find(starts.begin(), starts.end(), start) == starts.end()) starts.push_back(start);
  }
  return starts;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// A case arm for each field whose value is one of a few words: "class) words='amazon ...';;".
void WriteValueArms(std::ostream& out) {
  for (const EditKind& kind : EditKinds()) {
    if (kind.values.empty()) continue;
    out << "    " << kind.key << (kind.indexed ? ".*" : "");
    if (!kind.alias.empty()) out << "|" << kind.alias;
    out << ") words='" << Joined(kind.values) << "' ;;\n";
  }
}

}  // namespace

void WriteBashCompletion(const std::vector<std::string>& commands, std::ostream& out) {
  out << "# bash completion for kestrava-cli, as `kestrava-cli completion bash` writes it.\n"
         "_kestrava_cli() {\n"
         "  # The words as typed up to the cursor; bash itself breaks them at '=' too.\n"
         "  local line=${COMP_LINE:0:COMP_POINT}\n"
         "  local -a typed\n"
         "  read -ra typed <<<\"$line\"\n"
         "  local word=''\n"
         "  [[ $line == *[![:space:]] ]] && { word=${typed[-1]}; unset 'typed[-1]'; }\n"
         "  local position=${#typed[@]} command=${typed[1]-}\n"
         "  local words=''\n"
         "  COMPREPLY=()\n"
         "  if ((position == 1)); then\n"
         "    words='"
      << Joined(commands)
      << " --help --version'\n"
         "  else\n"
         "    case $command in\n"
         "    help) ((position == 2)) && words='"
      << Joined(commands) << " " << Joined(KeyStarts(false))
      << "' ;;\n"
         "    completion) ((position == 2)) && words='bash' ;;\n"
         "    info | diff | backups) [[ $word == -* ]] && words='--json' ;;\n"
         "    set) [[ $word == -* ]] && words='--force' ;;\n"
         "    esac\n"
         "    case $command in\n"
         "    info | dump | diff | backups | restore | set)\n"
         "      if [[ -z $words ]] && { ((position == 2)) || [[ $command == diff ]]; }; then\n"
         "        compopt -o filenames 2>/dev/null\n"
         "        mapfile -t COMPREPLY < <(compgen -f -- \"$word\")\n"
         "        return\n"
         "      fi\n"
         "      ;;\n"
         "    esac\n"
         "    if [[ $command == set && -z $words ]] && ((position > 2)); then\n"
         "      if [[ $word == *=* ]]; then\n"
         "        local key=${word%%=*}\n"
         "        case $key in\n";
  WriteValueArms(out);
  out << "        esac\n"
         "        # Where bash breaks words at '=', only the value is the word being completed.\n"
         "        local value=${word#*=} prefix=\"$key=\"\n"
         "        [[ $COMP_WORDBREAKS == *=* ]] && prefix=''\n"
         "        local candidate\n"
         "        for candidate in $words; do\n"
         "          [[ $candidate == \"$value\"* ]] && COMPREPLY+=(\"$prefix$candidate\")\n"
         "        done\n"
         "        return\n"
         "      fi\n"
         "      words='"
      << Joined(KeyStarts())
      << "'\n"
         "      compopt -o nospace 2>/dev/null\n"
         "    fi\n"
         "  fi\n"
         "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$word\")\n"
         "}\n"
         "complete -F _kestrava_cli kestrava-cli\n";
}

}  // namespace kestrava
