/*
 * Creates two ready-to-play competitions around the user: a club tournament and a league of
 * national teams. Each create function first has its definition built, makes a TCup from it,
 * gathers opponents of similar strength, shuffles them, writes them straight into stage 0 and
 * draws that stage. Opponents are searched by bands of average skill, starting at the user's own
 * and moving outwards until enough are listed. The candidate functions append to a list they share
 * with the caller, and a shortage raises an error.
 */
#include "competitions/friendly.h"

#include <algorithm>
#include <functional>

#include "competitions/cup.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/squad_tactics.h"
#include "world/strength.h"

namespace kvr {
namespace {

// Averages of skill run 0..50: beyond both ends a wider band finds nobody.
constexpr int32_t kTopSkill = 50;

TStage stage(const char* id, const char* name, const char* shortName, int32_t teams, int32_t rounds,
             int32_t groups) {
    TStage s;
    s.id = id;
    s.name = name;
    s.shortName = shortName;
    s.teamCount = teams;
    s.rounds = rounds;
    s.groups = int8_t(groups);
    s.coeffBonus = "";
    return s;
}

TQuota quota(const char* source, const char* kind, int32_t count, int32_t place) {
    TQuota q;
    q.source = source;
    q.kind = kind;
    q.count = count;
    q.place = int8_t(place);
    return q;
}

// Widens the band around `band` step by step (band, then band -+ 1, ...) until `wanted` teams are
// listed; `search` appends the teams of one band. Gives up once both ends of the scale are passed.
bool widenBands(TIntegerArray& list, size_t wanted, int32_t band, int32_t firstStep,
                const std::function<void(int32_t band)>& search) {
    // The size is tested only between steps, so the list can end up longer than wanted. From band
    // 30 the search goes 30, then 29 and 31, and so on; step 31 would mean -1 and 61, both off the
    // scale, so it returns false there.
    for (int32_t i = firstStep; list.size() < wanted; ++i) {
        if (band - i < 0 && band + i > kTopSkill) return false;
        // Step 0 has only one band; searching it from both sides would list its teams twice where
        // the search does not check for duplicates.
        if (i == 0) {
            search(band);
        } else {
            search(band - i);
            search(band + i);
        }
    }
    return true;
}

int32_t seasonYear(const World& w) {
    return w.baseYear + w.seasonIndex;
}

}  // namespace

void buildFriendlyTournamentInfo(const World& w, const std::string& countryCode, TCupInfo& info) {
    info = TCupInfo{};
    info.id = "p";
    info.name = "Přípravný turnaj";
    info.organiser = countryCode;
    info.year = seasonYear(w);
    info.mainStage = 0;
    // 20 teams in 2 groups make groups of ten, and 9 rounds are exactly one leg of a round robin
    // for ten.
    info.stages.push_back(stage("skupiny", "Skupiny", "SK", kFriendlyTournamentTeams, 9, 2));
    info.stages.push_back(stage("2finale", "Semifinále", "SF", 4, 1, 0));
    // The first and second of both groups fill the semi-final's 4 places. The rows name this
    // competition's own id and the stage they draw from, which is the form advanceTeam looks for.
    info.stages.back().quotas = {quota("p", "skupiny", 2, 1), quota("p", "skupiny", 2, 2)};
    info.stages.push_back(stage("finale", "Finále", "F", 2, 1, 0));
    info.stages.back().quotas = {quota("p", "2finale", 2, 0)};
}

// Prizes, teams and host are all settled before stage 0 is drawn at the end. The stage indexes
// used here rely on the order set in buildFriendlyTournamentInfo: groups, semi-final, final.
std::unique_ptr<TCup> createFriendlyTournament(World& w, const Tliga& league,
                                               TCup::MessageCallback messages) {
    TCupInfo def;
    buildFriendlyTournamentInfo(w, league.country.str(), def);
    auto cup = TCup::Create(w, def);
    cup->setMessageCallback(std::move(messages));
    cup->data.winner = 0;
    cup->userTakesPart = true;

    const int32_t user = userTeamId(w);
    const Ttym& userTeam = w.leagueTeams[size_t(w.userTeamSlot)];
    const float average = float(teamStrength(userTeam)) / 22.0f;
    // Level 1 multiplies the player value by 0.5, level 3 by 1.9 and any other level by 1.1.
    const double factor = league.level == 1 ? 0.5 : league.level == 3 ? 1.9 : 1.1;
    const int32_t prize = roundToInt((long double)playerValue(league.level, average, average) * factor);
    // All amounts derive from one prize by integer division: a prize of 300000 gives 300000 and
    // 100000 in the final and 60000 in the semi-final.
    cup->info.stages[2].money[1] = prize;
    cup->info.stages[2].money[0] = prize / 3;
    cup->info.stages[1].money[0] = prize / 5;

    const TteamSummary summary = teamSummary(user);
    const int32_t c = countryIndex(summary.country.str());
    // If the country is unknown, region is -1 and the first search already covers the whole world.
    int32_t region = c >= 0 && size_t(c) < w.countries.size() ? w.countries[size_t(c)].region : -1;
    const int32_t band = summary.averageSkill;
    TIntegerArray list;
    const size_t wanted = kFriendlyTournamentTeams - 1;
    // Captures region by reference, so setting it to -1 further down turns the same search into a
    // worldwide one.
    auto search = [&](int32_t b) { friendlyTournamentCandidates(w, list, region, user, b); };
    // Four bands either side within the confederation, then the whole world.
    for (int32_t i = 0; i < 5 && list.size() < wanted; ++i) {
        if (i == 0)
            search(band);
        else {
            search(band - i);
            search(band + i);
        }
    }
    // The worldwide search starts again from the user's own band. Clubs found in the first pass
    // come up once more and are dropped by the duplicate check in friendlyTournamentCandidates.
    region = -1;
    if (!widenBands(list, wanted, band, 0, search))
        raise("Málo klubů pro přípravný turnaj země %s: %s z %s", league.country.str(),
              formatInt64(int64_t(list.size())), formatInt64(int64_t(wanted)));
    // Each of the first 19 places is exchanged with a random place of the whole list, so
    // candidates beyond the nineteenth can get in as well.
    for (size_t j = 0; j < wanted; ++j) std::swap(list[j], list[size_t(rng().next(int32_t(list.size())))]);

    TStageData& groups = cup->data.stages[0];
    // The teams are written directly instead of through addTeam, so no qualification message is
    // sent and no season entry is touched.
    groups.teams.push_back({user, 0, 0, 0});
    for (size_t j = 0; j < wanted; ++j) groups.teams.push_back({list[j], 0, 0, 0});
    const int32_t host = groups.teams[size_t(rng().next(kFriendlyTournamentTeams))].teamId;
    // For this tournament hostCountry holds the key of the hosting club, not a country code. The
    // host is picked from all 20 teams, the user's included.
    cup->info.hostCountry = w.teamKeys[size_t(host)].str();
    if (cup->messagesOn && cup->messageCallback) {
        if (host == user)
            cup->messageCallback("Váš tým se zúčastní přípravného turnaje, zároveň jej bude i pořádat");
        else
            cup->messageCallback(fmt::sprintf(
                "Váš tým se zúčastní přípravného turnaje, který bude pořádat tým %s", teamNameById(w, host)));
    }
    cup->drawStage(w, 0);
    return cup;
}

void buildFriendlyLeagueInfo(const World& w, TCupInfo& info) {
    info = TCupInfo{};
    info.id = "r";
    // An age limit of 1 or more goes into the name as "U" and the number; below that the plain
    // name is used.
    const int32_t limit = nationalAgeLimitOfSeason(w, w.seasonIndex);
    info.name = limit >= 1 ? fmt::sprintf("Přátelská reprezentační liga U%d", limit)
                           : std::string("Přátelská reprezentační liga");
    info.organiser = "fifa";
    info.national = true;
    info.year = seasonYear(w);
    info.mainStage = 0;
    // One group of 12 with 11 rounds is a single leg in which each team meets each other team
    // once.
    info.stages.push_back(stage("skupiny", "Skupiny", "SK", kFriendlyLeagueTeams, 11, 1));
}

std::unique_ptr<TCup> createFriendlyLeague(World& w, const Tcountry& country,
                                           TCup::MessageCallback messages) {
    TCupInfo def;
    buildFriendlyLeagueInfo(w, def);
    auto cup = TCup::Create(w, def);
    cup->setMessageCallback(std::move(messages));
    // The league is created either way, but counts as the user's own only when slot 25 is the
    // user's team.
    cup->userTakesPart = w.userTeamSlot == 25;
    cup->data.winner = 0;

    const TRatings& r = country.ratings;
    // The mean is cut to a whole number: 30, 31, 33 and 32 add up to 126 and give band 31.
    // friendlyLeagueCandidates must use the same formula, or the bands would not correspond.
    const int32_t band = (int32_t(r.goalkeeper) + r.defenders + r.midfielders + r.forwards) / 4;
    TIntegerArray list;
    const size_t wanted = kFriendlyLeagueTeams - 1;
    // A country has exactly one band and widenBands searches a band only once, so no team is
    // listed twice although the search does not check for it.
    if (!widenBands(list, wanted, band, 0, [&](int32_t b) { friendlyLeagueCandidates(w, list, country, b); }))
        raise("Málo reprezentací pro přátelskou ligu země %s: %s z %s", country.code.str(),
              formatInt64(int64_t(list.size())), formatInt64(int64_t(wanted)));
    for (size_t i = 0; i < wanted; ++i) std::swap(list[i], list[size_t(rng().next(int32_t(list.size())))]);

    TStageData& group = cup->data.stages[0];
    group.teams.push_back({country.nationalTeamId, 0, 0, 0});
    for (size_t i = 0; i < wanted; ++i) group.teams.push_back({list[i], 0, 0, 0});
    cup->drawStage(w, 0);
    return cup;
}

void friendlyTournamentCandidates(const World& w, TIntegerArray& list, int32_t region, int32_t excluded,
                                  int32_t band) {
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        for (int32_t row = 1; row <= league.clubCount && size_t(row) < league.clubs.size(); ++row) {
            const TLeagueClub& club = league.clubs[size_t(row)];
            if (region >= 0) {
                // Clubs whose country cannot be resolved are left out while a region is asked for,
                // but can still be found with a negative region.
                const int32_t c = countryIndex(club.country.str());
                if (c < 0 || size_t(c) >= w.countries.size() || w.countries[size_t(c)].region != region)
                    continue;
            }
            // Strength is divided by 22 and rounded, so a club of strength 1000 (45.45) belongs to
            // band 45.
            if (roundToInt((long double)club.strength / 22) != band || club.teamId == excluded) continue;
            if (std::find(list.begin(), list.end(), club.teamId) == list.end()) list.push_back(club.teamId);
        }
    }
}

void friendlyLeagueCandidates(const World& w, TIntegerArray& list, const Tcountry& own, int32_t band) {
    const int32_t year = seasonYear(w);
    // True when either European competition carries the year after the current season's year.
    // Countries of region 0 are then passed over below. A competition that does not exist is
    // skipped.
    const bool beforeEuropeanFinal =
        (w.euroCup && year == w.euroCup->info.year - 1) || (w.jeuroCup && year == w.jeuroCup->info.year - 1);
    for (const Tcountry& c : w.countries) {
        if (c.index == own.index || toLower(c.code.str()) == "rus") continue;
        if (c.region == 0 && beforeEuropeanFinal) continue;
        const TRatings& r = c.ratings;
        if ((int32_t(r.goalkeeper) + r.defenders + r.midfielders + r.forwards) / 4 == band)
            list.push_back(c.nationalTeamId);
    }
}

}  // namespace kvr
