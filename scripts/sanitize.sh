#!/usr/bin/env bash
# Builds the game library and the career tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (no recovery, leaks checked) in build-sanitize/, and plays short careers on the sample world the
# normal build generated: four seasons of a club coach, three with a job change every season and
# four of a national coach; then damaged saves and saves whose running season was changed, each
# refused or played on. Prints the time it took.
# CI runs it after ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
world="$root/build/bin"
if [ ! -f "$world/update/version.kvr" ]; then
  echo "sanitize: no sample world in $world; run ./scripts/build.sh first" >&2
  exit 1
fi
start=$(date +%s)
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DKVR_GAME_ONLY=ON -DKVR_WORLD_DIR="$world" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-sanitize -j "$(nproc)" --target kvr_career_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run() {
  KVR_CAREER_SEASONS="$1" ./build-sanitize/bin/kvr_career_tests --gtest_brief=1 --gtest_filter="$2"
}
run 4 'Career.AClubCoachsSeasonsInBatchSimulation'
run 3 'Career.EverySeasonTheBatchSimulationMovesTheUserToAnotherClub'
run 4 'Career.ANationalCoachThroughTwoTournamentCycles'
# Damaged saves: each refused, or loaded and played through a season's end.
# The property test of what the coming days read plays seasons to reach its save points, and the
# test of every derived field's damages loads each of them: ./test.sh runs both; here they would
# cost minutes for loads (and checks) the other damaged saves already make.
KVR_DAMAGED_SAVES="${KVR_DAMAGED_SAVES:-40,1}" KVR_CHANGED_SEASONS="${KVR_CHANGED_SEASONS:-3}" \
  ./build-sanitize/bin/kvr_career_tests --gtest_brief=1 \
  --gtest_filter='DamagedSave.*:-DamagedSave.WhatTheLoadTakesPlaysThroughTheSeasonAndSavesAgain:DamagedSave.ADerivedFieldThatItsSourcesDoNotGiveIsRefused'
echo "sanitize: done in $(( $(date +%s) - start )) s"
