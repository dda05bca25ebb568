#pragma once
// A headless run of a season's competitions, before the season cycle exists: the competitions a new
// game creates (a stand-in for its world set-up) are played round by round with the silent engine
// until every one has a winner, checking on the way what the competitions promise. A test runs it
// over many seeds; bench/competitions.cpp times it. It gives way to the season's own headless
// driver once that exists.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {
class MatchEngine;
}

namespace kvr::test {

struct CompetitionRunOptions {
    std::filesystem::path programFolder;  // a world database (loaded into world())
    uint32_t seed = 1;
    // The user coaches a national team of the first confederation, else a club of its first league;
    // `userPick` chooses which (modulo the candidates).
    bool nationalCoach = false;
    int32_t userPick = 0;
    // Every league is also played as a league competition (not only the user's).
    bool everyLeague = false;
    // After every pass each competition is written, read and written again (the bytes must agree).
    bool checkSavedForm = true;
};

// What one competition told the user and paid.
struct CompetitionRecorder {
    struct Payment {
        int32_t teamId = 0;
        int32_t amount = 0;
        bool payNow = false;
    };
    std::vector<std::string> messages;
    std::vector<Payment> payments;
};

struct CompetitionRunReport {
    std::vector<std::string> problems;  // empty = every check held
    int64_t matches = 0;
    int32_t passes = 0;
    uint64_t digest = 0;  // of every competition's saved form at the end and the golden ball
    // Wall time of the set-up, of the passes (without the checks after each) and of the checks.
    double setUpSeconds = 0;
    double playSeconds = 0;
    double checkSeconds = 0;
    // Processor time of the passes (without the checks), and within them:
    double playCpuSeconds = 0;
    double engineSeconds = 0;  // inside the match engine
    double teamSeconds = 0;    // loading the teams of the fixtures, their line-ups, venue and settings
    double recordSeconds = 0;  // recording results (the draws, entries and statistics that follow)
    TgoldenBall goldenBall;
};

class CompetitionRun {
  public:
    explicit CompetitionRun(CompetitionRunOptions options);
    ~CompetitionRun();
    CompetitionRun(const CompetitionRun&) = delete;
    CompetitionRun& operator=(const CompetitionRun&) = delete;

    // Loads the world and creates, links, enters and registers the season's competitions.
    void setUp();
    // Plays pass after pass until every competition has a winner (or a pass plays nothing), then
    // checks the end state and awards the golden ball.
    CompetitionRunReport play();

    // The competitions in playing order, with the day code each is played under.
    struct Entry {
        TCup* cup = nullptr;
        std::string dayCode;
        int32_t cupIndex = -1;  // club competitions: the index in clubCups
        std::string country;    // national cups and leagues: the country code
    };
    const std::vector<Entry>& competitions() const { return order_; }
    const CompetitionRecorder& recorder(const TCup* cup) const;
    // The user's team key (a club key or a country code) chosen at set-up.
    const std::string& userKey() const { return userKey_; }
    // The pools of the continental competitions as the set-up left them.
    const TLeagueResultArray& pools() const { return pools_; }

  private:
    struct Snapshot;
    void setUpUser();
    void setUpNationalTeams();
    void createClubCompetitions();
    void createNationalCompetitions();
    void add(TCup* cup, const std::string& dayCode, int32_t cupIndex = -1, const std::string& country = "");
    CompetitionRecorder& newRecorder();
    TCup::MessageCallback messagesTo(CompetitionRecorder& rec);
    void install(TCup& cup, bool money);
    int32_t playPass();
    void playFixture(const Entry& entry, int32_t stage, int32_t round, const Tzps& fixture, int32_t position);
    void checkSetUp();
    void checkPass();
    void checkEnd();
    void problem(const std::string& text);

    CompetitionRunOptions options_;
    std::string userKey_;
    TLeagueResultArray pools_;
    std::vector<std::unique_ptr<TCup>> extra_;  // other countries' national cups, other leagues
    std::vector<Entry> order_;
    std::deque<CompetitionRecorder> recorderStore_;
    std::map<const TCup*, CompetitionRecorder*> recorders_;
    std::unique_ptr<MatchEngine> engine_;
    std::unique_ptr<Snapshot> snapshot_;
    CompetitionRunReport report_;
};

}  // namespace kvr::test
