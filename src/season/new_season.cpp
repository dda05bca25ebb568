/*
 * Starts a season in an existing world: rebuilds the national pools, creates the league, national
 * and pre-season cups, builds the calendar, then sets the user's expectations and money and loads
 * the crests. startNewSeason drives the sequence, and the steps pass results to each other through
 * the world rather than through return values. setExpectedPlaces must therefore run before
 * setSeasonGoal, which reads the predicted position it stores. Slot 25 stands for a national team,
 * which gets no pre-season cup, league goal or sponsor bonus.
 */
#include "season/new_season.h"

#include <fmt/printf.h>

#include "competitions/cup.h"
#include "competitions/friendly.h"
#include "competitions/national_cup.h"
#include "season/daily_upkeep.h"
#include "season/national_candidates.h"
#include "season/new_game.h"
#include "season/season_calendar.h"
#include "season/season_goals.h"
#include "season/season_teams.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/history_crests.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/national_pools.h"
#include "world/news.h"
#include "world/strength.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// Number of building steps run in one go by paySponsorBonus, so they are skipped whenever the
// bonus is.
constexpr int32_t kStadiumStepsOfSummer = 10;

void withRoutines(World& w, TCup& cup) {
    cup.setMessageCallback(pushNewsProc);
    cup.setMoneyCallback(cupMoneyCallback(w));
}

}  // namespace

// True only while the user runs the home club and has just taken it over: in season 0, or when the
// previous season's record holds another team id. Season 0 returns early because it has no
// predecessor to compare with.
bool showsHomeClubWaitPicture(const World& w) {
    if (w.userTeamSlot <= 0 || size_t(w.userTeamSlot) >= w.leagueTeams.size()) return false;
    if (w.leagueTeams[size_t(w.userTeamSlot)].key.str() != kHomeClubKey) return false;
    if (w.seasonIndex == 0) return true;
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return false;
    return w.seasons[size_t(w.seasonIndex)].teamId != w.seasons[size_t(w.seasonIndex) - 1].teamId;
}

void setSeasonGoal(World& w) {
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    if (w.userTeamSlot == 25) {
        // A limit of 21 gives the news "do 21 let"; zero or less gives none. Either way the
        // season's goal fields stay untouched.
        if (const int32_t limit = nationalAgeLimit(); limit > 0)
            pushNews(fmt::sprintf("V tomto roce povedete reprezentaci do %d let.", limit));
        return;
    }
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    const int32_t expected = user.predictedPosition;
    int32_t code = seasonGoalCode(w, expected, 1);
    // A reserve team is never asked for promotion; its goal is lowered to the top places.
    if (code == goalPromotion && isReserveTeam(user.id)) code = goalTopPlaces;
    season.goal.code = int8_t(code);
    season.goal.expectedPosition = int8_t(expected);
    pushNews(fmt::sprintf("Cíl v lize: %s", seasonGoalText(w, code)));
}

namespace {

void paySponsorBonus(World& w) {
    if (w.userTeamSlot == 25 || w.newTeamRow != 0) return;
    TMoneyFraction& f = w.currentLeague.moneyFraction;
    // A fraction with a zero on either side is reset to 1/1 in the league itself, so the change
    // outlasts this call.
    if (f.numerator == 0 || f.denominator == 0) f.numerator = f.denominator = 1;
    Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    // Integer division drops the remainder: a starting balance of 1,000,003 gives 250,000.
    const int32_t bonus = startingBalance(user) / 4;
    bookMoney(user, financeSponsorsTv, bonus);
    pushNews(fmt::sprintf("Váš tým obdržel pro novou sezónu sponzorský bonus %s€.", formatInt64(bonus)));
    for (int32_t i = 0; i < kStadiumStepsOfSummer; ++i) buildStadiumStep(w);
}

}  // namespace

// Ranks the clubs in slots 1 to n by strength, strongest first. The cap of 24 keeps slot 25 out of
// the ranking.
void setExpectedPlaces(World& w) {
    const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
    std::vector<int32_t> order(size_t(std::max(0, n))), strength(size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        order[size_t(i - 1)] = i;
        strength[size_t(i)] = teamStrength(w.leagueTeams[size_t(i)]);
    }
    // The strict comparison leaves equal clubs in slot order. Strengths 50, 70, 70 in slots 1 to 3
    // become the order 2, 3, 1, so slot 1 is predicted third.
    for (int32_t pass = 0; pass < n; ++pass)
        for (int32_t i = 0; i + 1 < n; ++i)
            if (strength[size_t(order[size_t(i)])] < strength[size_t(order[size_t(i + 1)])])
                std::swap(order[size_t(i)], order[size_t(i + 1)]);
    for (int32_t i = 0; i < n; ++i) w.leagueTeams[size_t(order[size_t(i)])].predictedPosition = int8_t(i + 1);
}

void startNewSeason(World& w) {
    rebuildNationalPoolsForNewSeason(w);

    const int32_t home = countryIndex(w.currentLeague.country.str());
    const Tcountry& country = w.countries[size_t(home)];
    TCupInfo league;
    buildLeagueCupInfo(w.currentLeague, league);
    w.leagueCup = TCup::Create(w, league);
    withRoutines(w, *w.leagueCup);
    w.leagueCup->enterDomesticTeams(w, country);

    w.nationalCup = TCup::Create(w, country.nationalCup);
    withRoutines(w, *w.nationalCup);
    w.nationalCup->enterDomesticTeams(w, country);
    w.nationalCup->registerForSeason(w, w.seasons[size_t(w.seasonIndex)]);

    // Dropping last season's cup first leaves the pointer null for a national team, which is why
    // the crest loading below tests it.
    w.preseasonCup.reset();
    if (w.userTeamSlot != 25) {
        w.preseasonCup = createFriendlyTournament(w, w.currentLeague, pushNewsProc);
        w.preseasonCup->setMoneyCallback(cupMoneyCallback(w));
        w.preseasonCup->registerForSeason(w, w.seasons[size_t(w.seasonIndex)]);
    }

    buildSeasonCalendar(w);
    // The season has begun: a template it cannot play is reported, and the days play what they can.
    if (const std::string problem = checkDayCodeTemplate(w); !problem.empty()) {
        debugLog({"Program sezóny:", problem});
        showMessageBox("Program sezóny", "Program sezóny nelze odehrát celý: " + problem + ".", "OK");
    }
    registerTournamentsOfSeason(w);
    setExpectedPlaces(w);
    setSeasonGoal(w);
    paySponsorBonus(w);

    initStadiumLevels();
    seasonEndProgress(89);
    setActivityCode("8%");
    uiPort().repaintWaitScreen();
    setActivityCode("9%");
    seasonEndProgress(90);

    loadCupCrests(w, *w.leagueCup);
    if (w.preseasonCup) loadCupCrests(w, *w.preseasonCup);
    loadCupCrests(w, *w.nationalCup);
    for (const auto& cup : w.clubCups) loadCupCrests(w, *cup);
    loadHistoryCrests(w);
    uiPort().repaintWaitScreen();
    setActivityCode("20%");
}

}  // namespace kvr
