// The season's competitions played through to their winners with the silent engine, over twenty
// seeds, the user coaching a club of a first league and a national team by turns. Every check of
// the run (winners, draws, fixtures, ties, tables, payments, scorers, saved forms, the golden ball)
// is the harness's; a failure lists what broke.
#include "support/competition_run.h"

#include <gtest/gtest.h>

#include "support/sample_world.h"

namespace kvr::test {
namespace {

CompetitionRunOptions optionsFor(uint32_t seed) {
    CompetitionRunOptions o;
    o.programFolder = sampleWorld();
    o.seed = seed;
    o.nationalCoach = seed % 2 == 1;
    o.userPick = int32_t(seed / 2);
    return o;
}

class CompetitionRunSeeds : public ::testing::TestWithParam<uint32_t> {
  protected:
    void TearDown() override { resetWorld(); }
};

TEST_P(CompetitionRunSeeds, EveryCompetitionReachesItsWinner) {
    CompetitionRun run(optionsFor(GetParam()));
    run.setUp();
    const CompetitionRunReport report = run.play();
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << "user " << run.userKey();
    EXPECT_GT(report.matches, 1000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CompetitionRunSeeds, ::testing::Range(1u, 21u));

TEST(CompetitionRun, TheSameSeedGivesTheSameOutcome) {
    uint64_t digests[2] = {};
    for (uint64_t& digest : digests) {
        CompetitionRunOptions o = optionsFor(8);
        o.checkSavedForm = false;
        CompetitionRun run(o);
        run.setUp();
        digest = run.play().digest;
    }
    EXPECT_EQ(digests[0], digests[1]);
    resetWorld();
}

}  // namespace
}  // namespace kvr::test
