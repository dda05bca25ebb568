/*
 * Turns the club competitions' definitions into the season's ordered list of day codes and picks
 * the golden ball winners from the generated clubs, then writes both results as data files. Each
 * cup's stages are first sorted into parts of the season and their rounds summed, and the calendar
 * is then laid out week by week from those sums. Position in the list is the only date a code has,
 * so the order in which codes are appended is the order of play.
 */
#include "sample_season.h"

#include <algorithm>
#include <set>

#include "core/error.h"
#include "sample_cups.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"

namespace fs = std::filesystem;

namespace kvr::worldgen {
namespace {

constexpr int kSpringWeeks = kLeagueDays - kAutumnLeagueDays;
constexpr int kWinterPreseasonRounds = kPreseasonRounds - kSummerPreseasonRounds;

// When a stage's rounds are played.
enum Phase { Summer, SuperCup, Autumn, Winter, Spring, PhaseCount };

// The order of the tests matters: the organiser is checked first, so a "fifa" cup goes to the
// winter even with a single stage. With a main stage of 2, stages 0 and 1 fall in the summer,
// stage 2 in the autumn if it has groups, and later ones in the spring. A negative main stage
// sends every stage of a longer cup to the spring.
Phase phaseOf(const TCupInfo& cup, size_t stage) {
    if (cup.organiser == "fifa") return Winter;
    if (cup.stages.size() == 1) return SuperCup;
    if (cup.mainStage >= 0 && int(stage) < cup.mainStage) return Summer;
    if (int(stage) == cup.mainStage && cup.stages[stage].groups > 0) return Autumn;
    return Spring;
}

struct CupRounds {
    std::string id;
    int rounds[PhaseCount] = {};
};

// Weeks of a part of the season carrying a national-cup round midweek or a pair of national-team
// days after the weekend (1-based).
const std::set<int> kAutumnCupWeeks = {3, 7, 11};
const std::set<int> kAutumnBreaks = {4, 8, 13};
// Six weeks here and three in the autumn make the nine of kNationalCupDays; the two sets of breaks
// give six pairs, the twelve of kNationalTeamDays. Change the sets and those constants together.
const std::set<int> kSpringCupWeeks = {1, 2, 4, 6, 8, 10};
const std::set<int> kSpringBreaks = {2, 5, 8};
constexpr int kSpringExtraWeek = 6;  // the second batch of extra league rounds follows it

}  // namespace

std::vector<std::string> sampleDayCodes(const std::vector<TCupInfo>& clubCups) {
    std::vector<CupRounds> cups;
    for (const TCupInfo& c : clubCups) {
        CupRounds r{c.id.str()};
        for (size_t s = 0; s < c.stages.size(); ++s)
            r.rounds[phaseOf(c, s)] += std::max(c.stages[s].rounds, 0);
        cups.push_back(r);
    }
    auto most = [&](Phase p) {
        int n = 0;
        for (const CupRounds& c : cups) n = std::max(n, c.rounds[p]);
        return n;
    };
    // Fifteen autumn weeks give 7 slots, the even weeks 2 to 14. Just the autumn and spring need a
    // check: the summer grows with its longest qualification, and winter rounds and super cups are
    // appended without weekly slots.
    const int autumnSlots = kAutumnLeagueDays / 2;
    if (most(Autumn) > autumnSlots || most(Spring) > kSpringWeeks)
        raise("Klubove souteze se nevejdou do sezony (%d skupinovych, %d vyrazovacich kol)", most(Autumn),
              most(Spring));

    std::vector<std::string> days;
    // Zero times adds nothing, so cups without rounds in a phase need no test. A negative count
    // would become a huge size_t, hence the clamping of rounds to zero above.
    auto add = [&](const std::string& code, int times = 1) { days.insert(days.end(), size_t(times), code); };

    // Summer: qualifying rounds midweek, the pre-season tournament at the weekends, the super cups last.
    const int summerWeeks = std::max(kSummerPreseasonRounds, most(Summer));
    for (int week = 0; week < summerWeeks; ++week) {
        for (const CupRounds& c : cups)
            if (c.rounds[Summer] > week) add(c.id);
        if (week + 1 == summerWeeks)
            for (const CupRounds& c : cups) add(c.id, c.rounds[SuperCup]);
        if (week < kSummerPreseasonRounds) add(kPreseasonCode);
    }
    // Autumn: group rounds every second week, national-cup rounds and national-team breaks.
    for (int week = 1; week <= kAutumnLeagueDays; ++week) {
        // A cup with 6 group rounds plays in weeks 2, 4, 6, 8, 10 and 12.
        if (week % 2 == 0)
            for (const CupRounds& c : cups)
                if (c.rounds[Autumn] >= week / 2) add(c.id);
        if (kAutumnCupWeeks.count(week)) add(kNationalCupCode);
        add(kLeagueCode);
        if (kAutumnBreaks.count(week)) add(kNationalTeamCode, 2);
    }
    // Winter: the global club cup, the rest of the pre-season tournament, the first extra rounds.
    for (const CupRounds& c : cups) add(c.id, c.rounds[Winter]);
    add(kPreseasonCode, kWinterPreseasonRounds);
    add(kExtraLeagueCode);
    // Spring: knock-out rounds ending together with the finals in the last week.
    for (int week = 1; week <= kSpringWeeks; ++week) {
        // Counted back from the end so that all finals share week 11: a cup with 4 spring rounds
        // starts in week 8, as 8 > 11 - 4.
        for (const CupRounds& c : cups)
            if (week > kSpringWeeks - c.rounds[Spring]) add(c.id);
        if (kSpringCupWeeks.count(week)) add(kNationalCupCode);
        add(kLeagueCode);
        if (kSpringBreaks.count(week)) add(kNationalTeamCode, 2);
        if (week == kSpringExtraWeek) add(kExtraLeagueCode, kExtraLeagueCodes - 1);
    }
    return days;
}

std::vector<std::string> sampleGoldenBalls(const SampleWorld& w) {
    struct Candidate {
        int skill;
        const SamplePlayer* player;
        const SampleClub* club;
    };
    std::vector<Candidate> best;
    for (const SampleCountry& c : w.countries) {
        if (c.leagues.empty()) continue;
        for (const SampleClub& club : c.leagues.front().clubs) {
            const SamplePlayer* top = nullptr;
            // The strict comparison keeps the first of equally skilled players, and a club without
            // players yields no candidate.
            for (const SamplePlayer& p : club.players)
                if (!top || p.fs + p.ts > top->fs + top->ts) top = &p;
            if (top) best.push_back({top->fs + top->ts, top, &club});
        }
    }
    // A stable sort leaves equal skills in the world's order, so the same world gives the same
    // winners.
    std::stable_sort(best.begin(), best.end(),
                     [](const Candidate& a, const Candidate& b) { return a.skill > b.skill; });
    best.resize(std::min(best.size(), size_t(kGoldenBallYears - 1)));
    std::vector<std::string> items;
    // One year more than there are players, for the vacant one: 23 players cover 24 years, from
    // baseYear - 24 to baseYear - 1.
    const int years = int(best.size()) + 1;
    for (int year = 0, winner = int(best.size()) - 1; year < years; ++year) {
        items.push_back(std::to_string(w.baseYear - years + year));
        // Three blanks keep the four items per year, and skipping the rest leaves the next player
        // for the following year.
        if (year == kGoldenBallVacantYear) {
            items.insert(items.end(), {"", "", ""});
            continue;
        }
        // The best of them won the most recent ball.
        const Candidate& c = best[size_t(winner--)];
        items.push_back(c.player->name);
        items.push_back(c.player->nation);
        items.push_back(c.club->key);
    }
    return items;
}

void writeSeasonFiles(const SampleWorld& w, const fs::path& programFolder) {
    const fs::path data = programFolder / "update" / "data";
    fs::create_directories(data);
    const std::vector<std::string> codes = sampleDayCodes(sampleClubCups(w));
    TokenWriter out;
    writeTokenString(out, ".");
    writeTokenInt(out, int32_t(codes.size()));
    for (const std::string& code : codes) writeTokenString(out, code);
    out.saveToFile(data / "program.kvr");

    ArrayList balls;
    for (const std::string& item : sampleGoldenBalls(w)) balls.add(item);
    writeStringListFile(balls, data / "zlatemice.kvr");
}

}  // namespace kvr::worldgen
