#!/usr/bin/env bash
# Retakes the README's pictures from the built program over the sample world, under a virtual
# display: the match screens (docs/round_results.jpg, docs/live_match.jpg) from the program's
# developer switch, and the way into a new game (docs/country_picker.jpg, docs/club_chooser.jpg,
# docs/main_screen.jpg) from the GUI test that walks it, and the competition screens from theirs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/kelvora ] || ./scripts/build.sh
out="$(pwd)/docs"
# A home of its own: the program's user folder is made there, away from the developer's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" timeout 300 xvfb-run -a -s '-screen 0 1280x800x24' build/bin/kelvora -screenshots "$out"
HOME="$home" KVR_README_PICTURES="$out" timeout 300 xvfb-run -a -s '-screen 0 1280x800x24' \
    build/tests/kvr_gui_tests --gtest_filter='NewGameWalk.*:PlayedGameWalk.*:ScenarioWalk.*'
echo "written: $out/round_results.jpg $out/live_match.jpg $out/country_picker.jpg $out/club_chooser.jpg" \
    "$out/main_screen.jpg" "$out/career_overview.jpg" "$out/season_report.jpg" "$out/player_search.jpg" \
    "$out/transfers_overview.jpg" "$out/scenario_list.jpg" "$out/scenario_detail.jpg" "$out/main_search.jpg"
# The season's evaluation over the season's wait screen (docs/season_evaluation.jpg).
HOME="$home" KVR_README_PICTURES="$out" timeout 300 xvfb-run -a -s '-screen 0 1280x800x24' \
    build/tests/kvr_gui_tests \
    --gtest_filter='SeasonEvaluationScreens.TheSeasonEndShowsTheEvaluationAndAnAcceptedOfferMovesTheUser'
echo "written: $out/season_evaluation.jpg"
# The competition viewer, the card and the stadium of a mid-season game, and the final tables at
# the season's end (docs/competition_viewer.jpg, docs/player_card.jpg, docs/stadium.jpg,
# docs/final_tables.jpg).
HOME="$home" KVR_README_PICTURES="$out" timeout 300 xvfb-run -a -s '-screen 0 1280x800x24' \
    build/tests/kvr_gui_tests --gtest_filter='CompetitionScreensWalk.*'
echo "written: $out/competition_viewer.jpg $out/player_card.jpg $out/stadium.jpg $out/final_tables.jpg"
