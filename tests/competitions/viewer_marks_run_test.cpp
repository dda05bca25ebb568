// The viewer's group marks against what advancement does: on the headless run of the sample world's
// competitions, every finished group stage's marks name the teams the next stage, a later stage,
// the linked competition and the final tournament then took in.
#include <gtest/gtest.h>

#include <set>

#include "competitions/viewer_tables.h"
#include "support/competition_run.h"
#include "support/sample_world.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// Collects the team ids of the stages first to last, both included. The loop also stops at the
// last existing stage, so callers may pass the stage count as last, and a first beyond the end
// gives an empty set.
std::set<int32_t> teamsOf(const TCup& cup, size_t first, size_t last) {
    std::set<int32_t> ids;
    for (size_t s = first; s <= last && s < cup.data.stages.size(); ++s)
        for (const TTeamAndPath& t : cup.data.stages[s].teams) ids.insert(t.teamId);
    return ids;
}

TEST(ViewerMarksRun, TheMarksNameTheTeamsAdvancementTakesOn) {
    for (uint32_t seed : {1u, 2u}) {
        CompetitionRunOptions o;
        o.programFolder = sampleWorld();
        o.seed = seed;
        // Seed 1 runs with a national coach and seed 2 with a club coach, so both kinds of season
        // are covered.
        o.nationalCoach = seed % 2 == 1;
        o.checkSavedForm = false;
        CompetitionRun run(o);
        run.setUp();
        ASSERT_EQ(run.play().problems, std::vector<std::string>{});
        const World& w = world();
        int checkedStages = 0;
        for (const CompetitionRun::Entry& e : run.competitions()) {
            const TCup& cup = *e.cup;
            if (cup.info.id.str() == "l") continue;
            // The last stage is left out because no stage follows it. Writing the test as s + 1 <
            // size also avoids subtracting from an unsigned size of 0.
            for (size_t s = 0; s + 1 < cup.data.stages.size(); ++s) {
                const TStageData& stage = cup.data.stages[s];
                if (stage.groups.empty() || !stage.completed) continue;
                ++checkedStages;
                const std::set<int32_t> next = teamsOf(cup, s + 1, s + 1);
                // Starts two stages on, so it does not include the next stage and is empty when
                // that one is the last.
                const std::set<int32_t> later = teamsOf(cup, s + 2, cup.data.stages.size());
                const TCup* linked = cup.firstLinkedCup();
                // The result is indexed like the stage itself, by group and then by row, which the
                // two loops below rely on.
                const auto marks = groupPlaceMarks(w, cup, int32_t(s));
                for (size_t g = 0; g < stage.groups.size(); ++g)
                    for (size_t j = 0; j < stage.groups[g].rows.size(); ++j) {
                        const int32_t team = stage.groups[g].rows[j].teamId;
                        const std::string& mark = marks[g][j];
                        const std::string where = cup.info.id.str() + " stage " + std::to_string(s) +
                                                  " group " + std::to_string(g) + " place " +
                                                  std::to_string(j + 1) + " mark '" + mark + "'";
                        // This comparison works both ways: a team with the mark must be in the
                        // next stage, and a team found there must have the mark. The checks that
                        // follow go one way, from the mark to the team's presence.
                        EXPECT_EQ(next.count(team) == 1, mark == "promotion") << where;
                        if (mark == "promotion_extra") {
                            EXPECT_EQ(later.count(team), 1u) << where;
                        }
                        // The mark is the linked competition's id with "_20" added, and the team
                        // may turn up in any of its stages. The pointer is tested first because a
                        // competition may have no link.
                        if (linked && mark == linked->info.id.str() + "_20") {
                            EXPECT_EQ(teamsOf(*linked, 0, linked->data.stages.size()).count(team), 1u)
                                << where;
                        }
                        // In national competitions the mark carries the final tournament's id, so
                        // the tournament is searched for by name among the run's competitions. The
                        // team must be in its first stage.
                        if (cup.info.national && mark.ends_with("_20"))
                            for (const CompetitionRun::Entry& f : run.competitions())
                                if (f.cup->info.id.str() + "_20" == mark) {
                                    EXPECT_EQ(teamsOf(*f.cup, 0, 0).count(team), 1u) << where;
                                }
                    }
            }
        }
        // Without this the test would pass even if no group stage had been compared.
        EXPECT_GT(checkedStages, 0);
        // The world is global, so it is cleared before the next seed builds its own.
        resetWorld();
    }
}

}  // namespace
}  // namespace kvr::test
