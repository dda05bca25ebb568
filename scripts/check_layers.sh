#!/usr/bin/env bash
# Checks that every source file includes only what its layer may see.
#
# The game's layers, lowest first: core < world < match < competitions < market < season <
# squad, newgame < mainscreen (squad and newgame are side by side: neither includes the other).
# A folder may include its own layer and every lower one; a rule two layers share lives in the
# lower one. The Qt front end sits above all logic: ui/, app/ and every */screens/ folder may
# include any of it, except ui/controls, which draws and knows nothing of the world. Only the
# front end and the sample world generator include Qt. The generator writes the world's files with
# the world's and the competitions' own writers. The live match, the new game and the played game's memory
# benchmarks drive screens, so they may include the front end.
#
# Quoted includes name a file by its path under src/ ("world/team.h"); an include without a folder
# names a file beside the including one. Prints every violation and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

LOGIC="core/ world/ match/ competitions/ market/ season/ squad/ newgame/ mainscreen/"

# Folder (the first pattern that matches a file's path wins) | allowed include prefixes | Qt.
# "*" allows every folder of src/.
RULES=(
  "src/*/screens/*|*|qt"
  "src/ui/controls/*|core/ ui/controls/|qt"
  "src/ui/*|*|qt"
  "src/app/*|*|qt"
  "src/core/*|core/|"
  "src/world/*|core/ world/|"
  "src/match/*|core/ world/ match/|"
  "src/competitions/*|core/ world/ match/ competitions/|"
  "src/market/*|core/ world/ match/ competitions/ market/|"
  "src/season/*|core/ world/ match/ competitions/ market/ season/|"
  "src/squad/*|core/ world/ match/ competitions/ market/ season/ squad/|"
  "src/newgame/*|core/ world/ match/ competitions/ market/ season/ newgame/|"
  "src/mainscreen/*|core/ world/ match/ competitions/ market/ season/ squad/ newgame/ mainscreen/|"
  "tools/worldgen/*|core/ world/ competitions/|qt"
  "bench/live_match.cpp|*|qt"
  "bench/new_game.cpp|*|qt"
  "bench/play_memory.cpp|*|qt"
  "bench/scenario_pictures.cpp|*|qt"
  "bench/bench_screens.h|*|qt"
  "bench/player_card.cpp|core/ world/ match/ competitions/ market/ season/ squad/ newgame/ mainscreen/ ui/ support/|qt"
  "bench/career_screens.cpp|core/ world/ match/ competitions/ market/ season/ squad/ newgame/ mainscreen/ ui/ support/|qt"
  "bench/competition_screens.cpp|*|qt"
  "bench/*|core/ world/ match/ competitions/ market/ season/ squad/ newgame/ mainscreen/ support/|"
)

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

rule_for() {
  local file=$1 entry pattern
  for entry in "${RULES[@]}"; do
    pattern=${entry%%|*}
    # shellcheck disable=SC2053
    if [[ $file == $pattern ]]; then
      echo "$entry"
      return
    fi
  done
}

while IFS= read -r file; do
  rule=$(rule_for "$file")
  if [ -z "$rule" ]; then
    fail "$file: no layer rule for this folder (add one to scripts/check_layers.sh)"
    continue
  fi
  rest=${rule#*|}
  allowed=${rest%%|*}
  qt=${rest#*|}
  [ "$allowed" = "*" ] && allowed="$LOGIC ui/"
  dir=$(dirname "$file")

  while IFS= read -r line; do
    number=${line%%:*}
    text=${line#*:}
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|qt[a-z]*) ]]; then
      [ -z "$qt" ] && fail "$file:$number: Qt in a logic folder: ${text}"
      continue
    fi
    [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    if [[ $target != */* ]]; then
      [ -f "$dir/$target" ] || fail "$file:$number: \"$target\" is not beside the file; name its folder"
      continue
    fi
    # Screens are Qt: only the front end includes them.
    if [[ $target == */screens/* && -z $qt ]]; then
      fail "$file:$number: a logic folder includes a screen: \"$target\""
      continue
    fi
    ok=
    for prefix in $allowed; do
      if [[ $target == "$prefix"* ]]; then
        ok=1
        break
      fi
    done
    [ -n "$ok" ] || fail "$file:$number: \"$target\" lies above or beside this folder's layer (may include: $allowed)"
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find src tools bench -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "check_layers: $failures include(s) break the layers"
  exit 1
fi
echo "check_layers: every include keeps to its layer"
