// Careers played headless from a new game on the sample world, checked after every season's end.
#include <gtest/gtest.h>

#include "season_fixtures.h"
#include "support/career_run.h"
#include "support/sample_world.h"

namespace kvr {
namespace {

void expectNoProblems(const test::CareerResult& r) {
    for (size_t i = 0; i < r.problems.size() && i < 40; ++i) ADD_FAILURE() << r.problems[i];
}

TEST(Career, AClubCoachsSeasonsInBatchSimulation) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan;
    plan.world = test::sampleWorld();
    plan.key = "cze";  // replaced below by the first club of the first league
    resetWorld();
    loadWorldDatabase(plan.world);
    plan.key = world().leagues[1].clubs[3].key.str();
    plan.seasons = 50;
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, 49);
    EXPECT_TRUE(r.careerOver);
    expectNoProblems(r);
    std::printf("season ends %d: %.2f s of %.2f s\n", r.seasonEnds, r.seasonEndSeconds, r.totalSeconds);
}

}  // namespace
}  // namespace kvr
