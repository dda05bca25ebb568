/*
 * Builds a world with a chosen user club or national team, enters the teams in the competitions,
 * plays them round by round outside the calendar and checks the outcome. setUp() must run before
 * play(): it fills the list of competitions that the playing and the checks walk through. A pass
 * plays the current round of the competitions that have one, and a match goes through one shared
 * engine before its competition records it. Messages and payments arrive through callbacks in a
 * recorder per competition, and the final check compares them with the accounts remembered at
 * set-up. All of it works on the global world and the global random generator, so the order of the
 * steps affects the result.
 */
#include "support/competition_run.h"

#include <time.h>
#include <algorithm>

#include <chrono>
#include <set>

#include <tuple>
#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/friendly.h"
#include "competitions/golden_ball.h"
#include "competitions/national_cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "match/match_engine.h"
#include "season/post_match.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/league_seeding.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock time on a steady clock, so a change of the system time during the run cannot distort
// it. cpuNow() gives the other figure, without the time spent waiting.
double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of this thread, in seconds: what the run costs, whatever else the machine runs.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// FNV-1a.
uint64_t hashBytes(uint64_t h, std::string_view bytes) {
    // The hash goes in and comes back, so hashing pieces one after another equals hashing them
    // joined, and their order matters. The unsigned char keeps bytes above 127 from being
    // sign-extended before the xor.
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The saved bytes stand for the whole state of a competition: checkPass() compares them to see a
// change or a loss in the round trip, and play() hashes them into the digest.
std::string savedForm(TCup& cup) {
    TokenWriter out;
    cup.writeToSave(out);
    return out.bytes();
}

// A line-up the engine can play: a goalkeeper, ten outfield starters and a full bench.
bool playableLineup(const Ttym& t) {
    // Player slots count from 1: slot 1 needs position B, slots 2 to 11 one of O, Z or U, and
    // slots 12 to 16 just a name.
    if (t.players[1].name.empty() || t.players[1].position.str() != "B") return false;
    for (int s = 2; s <= 11; ++s) {
        const std::string& pos = t.players[size_t(s)].position.str();
        if (t.players[size_t(s)].name.empty() || (pos != "O" && pos != "Z" && pos != "U")) return false;
    }
    for (int s = 12; s <= 16; ++s)
        if (t.players[size_t(s)].name.empty()) return false;
    return true;
}

// Goals of a side scored in the match (not in a shoot-out), as the line-up grades count them.
int32_t goalsUpTo120(const TMatchTeam& side) {
    int32_t n = 0;
    // At most ten scorer minutes are read, so a side with 12 goals counts 10 at the most. The
    // comparison adds 1 for a minute up to 120 and 0 for a later one.
    for (int32_t k = 1; k <= std::min<int32_t>(side.goals, 10); ++k)
        n += side.scorerMinutes[size_t(k)] <= 120;
    return n;
}

// False when the first player of the side carries the placeholder name. checkEnd() leaves the
// goals of such a side out of the sum it compares with the scorers' list.
bool realSquad(const Tzps& m, int side) {
    return m.sides[size_t(side)].lineup[1].name.str() != ",1. Brankář";
}

// A qualification sends its teams on and has no winner of its own.
bool isOver(const TCup& cup) {
    // A qualification without stages is not over, and otherwise its last stage decides. For the
    // rest, a winner of 0 means that none is known yet.
    if (isQualificationId(cup.info.id.str()))
        return !cup.data.stages.empty() && cup.data.stages.back().completed;
    return cup.data.winner > 0;
}

// True if the stage has a place for the holder ("vitez") of another competition and this team is
// that holder. checkSetUp() uses it to exempt holders from the rule of one continental competition
// per club.
bool isHolderEntry(const TCup& cup, int32_t stage, int32_t teamId, const World& w) {
    for (const TQuota& row : cup.info.stages[size_t(stage)].quotas) {
        if (row.kind != "vitez") continue;
        for (const TCupInfo& def : w.clubCupDefinitions)
            if (def.id == row.source && !def.holderKey.empty() &&
                teamIndexByKey(def.holderKey.str()) == teamId)
                return true;
    }
    return false;
}

}  // namespace

// What the checks remember between passes.
struct CompetitionRun::Snapshot {
    // The keys in this struct are addresses, so the league team slots and the competitions must
    // stay where they are in memory from set-up to the last check.
    std::map<const Ttym*, int64_t> money;  // the user's league accounts at set-up
    std::map<const Ttym*, int64_t> cupShare;
    std::map<std::pair<const TCup*, size_t>, std::vector<std::pair<int32_t, int32_t>>> draws;
    std::map<const TCup*, int64_t> recorded;   // fixtures recorded per competition
    std::map<const TCup*, std::string> saved;  // the saved form after the last pass
};

CompetitionRun::CompetitionRun(CompetitionRunOptions options)
    : options_(std::move(options)), snapshot_(std::make_unique<Snapshot>()) {}

// Defaulted here because Snapshot is a complete type only from this point on, and the unique_ptr
// needs that to delete it.
CompetitionRun::~CompetitionRun() = default;

// A competition without a recorder gets a shared empty one, so callers need no null check and a
// lookup adds nothing to the map.
const CompetitionRecorder& CompetitionRun::recorder(const TCup* cup) const {
    static const CompetitionRecorder none;
    const auto it = recorders_.find(cup);
    return it == recorders_.end() ? none : *it->second;
}

// Callers keep the address of the new recorder in recorders_ and in callbacks, so recorderStore_
// must not move its elements when it grows.
CompetitionRecorder& CompetitionRun::newRecorder() {
    return recorderStore_.emplace_back();
}

// The callback holds the recorder by reference, so the recorder must live as long as whatever
// keeps the callback.
TCup::MessageCallback CompetitionRun::messagesTo(CompetitionRecorder& rec) {
    return [&rec](const std::string& text) { rec.messages.push_back(text); };
}

// Texts after the first 200 are dropped, so a list of 200 problems means 200 or more.
void CompetitionRun::problem(const std::string& text) {
    if (report_.problems.size() < 200) report_.problems.push_back(text);
}

// Keeps a recorder that is already registered, as with the preseason tournament, which needs one
// before it exists. With money on, a payment is first noted and then booked by payCupMoney(),
// which lets checkEnd() hold the accounts against the notes.
void CompetitionRun::install(TCup& cup, bool money) {
    if (!recorders_.count(&cup)) recorders_[&cup] = &newRecorder();
    CompetitionRecorder& rec = *recorders_[&cup];
    cup.setMessageCallback(messagesTo(rec));
    if (!money) return;
    World& w = world();
    cup.setMoneyCallback([&rec, &w](const std::string& cupId, int32_t teamId, int32_t amount, bool payNow) {
        rec.payments.push_back({teamId, amount, payNow});
        payCupMoney(w, cupId, teamId, amount, payNow);
    });
}

void CompetitionRun::add(TCup* cup, const std::string& dayCode, int32_t cupIndex,
                         const std::string& country) {
    // A null competition is skipped, such as the preseason tournament of a national coach. The
    // order of the calls is the order of play within a pass.
    if (cup) order_.push_back({cup, dayCode, cupIndex, country});
}

// The user's team and league: a club of a first league of the first confederation, or one of its
// national teams.
void CompetitionRun::setUpUser() {
    World& w = world();
    std::vector<int32_t> candidates;
    if (!w.regions.empty())
        for (int32_t c : w.regions[0].countries)
            if (c >= 0 && size_t(c) < w.countries.size() && !w.countries[size_t(c)].leagues.empty())
                candidates.push_back(c);
    if (candidates.empty()) throw Error("the world has no league in its first confederation");
    // The pick wraps around the candidates. With 10 candidates, pick 23 takes candidate 3 (23 %
    // 10), and the row below becomes 1 + 2 = 3 (23 / 10 = 2) if the league has at least three
    // clubs.
    const Tcountry& country = w.countries[size_t(candidates[size_t(options_.userPick) % candidates.size()])];
    const Tliga& first = w.leagues[size_t(country.leagues[0])];
    if (options_.nationalCoach) {
        userKey_ = country.code.str();
        w.currentLeague = first;
        // Slot 25 is the mark of a national coach: later steps test userTeamSlot == 25 for the
        // season record and to leave out the preseason tournament. The team's id follows in
        // setUpNationalTeams(), once national teams have ids.
        w.userTeamSlot = 25;
        w.leagueTeams[25].key = country.code.str();
        w.leagueTeams[25].country = country.code.str();
    } else {
        // Club rows count from 1. Rising picks go through the candidate countries first and then
        // move on to the next row of their leagues.
        const int32_t row =
            1 + (options_.userPick / int32_t(candidates.size())) % std::max(first.clubCount, 1);
        userKey_ = first.clubs[size_t(row)].key.str();
        w.currentLeague = leagueOfTeam(userKey_);
        w.userTeamSlot = leagueRowOfTeamKey(w.currentLeague, userKey_);
    }
}

// Regional, extra and national teams get their team ids and every top league's country its cup.
void CompetitionRun::setUpNationalTeams() {
    World& w = world();
    // Must be read before the steps below append more keys, or national teams would be counted as
    // clubs.
    w.clubTeamCount = int32_t(w.teamKeys.size());
    for (int32_t l = 1; l < w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        // A league with promotion targets is not a top league, so it brings its country neither
        // regional teams nor a cup here.
        if (!league.promotionTargets.empty()) continue;
        const int32_t c = countryIndex(league.country.str());
        loadRegionalTeams(options_.programFolder, c);
        buildNationalCupInfo(w, options_.programFolder, league, w.countries[size_t(c)].nationalCup);
    }
    loadExtraTeams(options_.programFolder);
    for (Tcountry& c : w.countries) {
        // A national team's id is the index of the key just appended, so the append and the
        // assignment belong together. The key is the country code in lower case.
        w.teamKeys.push_back(toLower(c.code.str()));
        c.nationalTeamId = int32_t(w.teamKeys.size()) - 1;
    }
    if (w.userTeamSlot == 25)
        w.leagueTeams[25].id = w.countries[size_t(countryIndex(userKey_))].nationalTeamId;
}

void CompetitionRun::createNationalCompetitions() {
    World& w = world();
    // The definitions are loaded before anything is created, because create() below looks them up
    // in the world by id.
    for (const auto& id : cupDefinitionIds(options_.programFolder, kNationalCupSet)) {
        w.cupDefinitions.emplace_back();
        loadNationalCupDefinition(w, options_.programFolder, id, w.cupDefinitions.back());
    }
    auto create = [&](const char* id) {
        TCupInfo def;
        findCupInfo(w, id, def);
        // Comparing the id stops set-up with an error when the lookup did not deliver the
        // competition asked for, before one is built from a wrong definition.
        if (def.id != id) throw Error(std::string("the world has no competition ") + id);
        return TCup::Create(w, def);
    };
    // Relies on the national team ids that setUpNationalTeams() has given out.
    auto nationalTeamOf = [&](const TCup& cup) {
        return w.countries[size_t(countryIndex(cup.info.hostCountry.str()))].nationalTeamId;
    };
    // A tournament is created before its qualification, which needs the tournament's host country
    // and a pointer to it as partner. The same order holds for the two pairs that follow.
    w.euroCup = create("euro");
    w.euroCup->enterHost(w, "euro", nationalTeamOf(*w.euroCup));
    w.euroQualification = create("qeuro");
    w.euroQualification->enterNamedNationalTeams(w, w.euroCup->info.hostCountry.str());
    w.euroQualification->setPartnerCup(w.euroCup.get());
    w.jeuroCup = create("jeuro");
    w.jeuroCup->enterHost(w, "jeuro", nationalTeamOf(*w.jeuroCup));
    w.jeuroQualification = create("qjeuro");
    w.jeuroQualification->enterNamedNationalTeams(w, w.jeuroCup->info.hostCountry.str());
    w.jeuroQualification->setPartnerCup(w.jeuroCup.get());
    w.worldCup = create("wc");
    w.worldCup->enterHost(w, "wc", nationalTeamOf(*w.worldCup));
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    for (const char* id : {"qeu", "qsa", "qna", "qaf", "qas", "qoc"}) {
        w.worldCupQualifications.push_back(create(id));
        TCup& q = *w.worldCupQualifications.back();
        // Only qeu is filled with the help of the coefficient ranking; the other five enter the
        // teams named for them.
        if (q.info.id == "qeu")
            q.enterNationalTeams(w, w.worldCup->info.hostCountry.str(), ranking);
        else
            q.enterNamedNationalTeams(w, w.worldCup->info.hostCountry.str());
        q.setPartnerCup(w.worldCup.get());
    }
    w.caCup = create("ca");
    w.caCup->enterNamedNationalTeams(w, "");
}

void CompetitionRun::createClubCompetitions() {
    World& w = world();
    // All club competitions are created before the second loop starts, because that loop links a
    // competition to later ones and looks through all definitions for holders.
    for (const auto& id : cupDefinitionIds(options_.programFolder, kClubCupSet)) {
        w.clubCupDefinitions.emplace_back();
        loadClubCupDefinition(w, options_.programFolder, id, w.clubCupDefinitions.back());
        w.clubCups.push_back(TCup::Create(w, w.clubCupDefinitions.back()));
        install(*w.clubCups.back(), true);
    }
    w.clubCupVisibility.assign(w.clubCups.size(), 0);
    for (size_t i = 0; i < w.clubCups.size(); ++i) {
        TCup& cup = *w.clubCups[i];
        // Links run from earlier to later competitions only. With A, B and C of one organiser, A
        // gets B and C, B gets C, and C gets none.
        for (size_t j = i + 1; j < w.clubCups.size(); ++j)
            if (w.clubCups[j]->info.organiser == cup.info.organiser) cup.addLinkedCup(w.clubCups[j].get());
        for (const TCupInfo& holderOf : w.clubCupDefinitions) {
            // Skips a definition without a known holder, and one whose winner has no place in this
            // competition.
            if (holderOf.holderKey.empty() || !cup.takesWinnerOf(holderOf.id.str())) continue;
            Ttym holder;
            findTeam(holderOf.holderKey.str(), holder);
            // A holder already entered elsewhere leaves his place to the next club of his country;
            // a super cup is about the holders themselves and takes the holder.
            bool replaced = false;
            // If no pool applies, or the matching pool has no candidates left, replaced stays
            // false and the holder is entered himself.
            if (!cup.isSuperCup())
                for (TLeagueResult& pool : pools_) {
                    if (toLower(pool.country.str()) != toLower(holder.country.str())) continue;
                    if (std::find(pool.entered.begin(), pool.entered.end(), holder.id) == pool.entered.end())
                        continue;
                    if (pool.candidates.empty()) continue;
                    // The next club moves from the candidates to the entered ones. With candidates
                    // 7 and 9, entered 3 and holder 3, club 7 takes the place, leaving candidate 9
                    // and entered 3 and 7.
                    const int32_t next = pool.candidates.front();
                    pool.candidates.erase(pool.candidates.begin());
                    pool.entered.push_back(next);
                    cup.enterWinnerOf(w, holderOf.id.str(), next);
                    replaced = true;
                }
            if (!replaced) cup.enterWinnerOf(w, holderOf.id.str(), holder.id);
        }
        // Comes after the holders' places, so a replacement is taken from the front of a pool
        // before this competition's country qualifiers are entered from it.
        for (TLeagueResult& pool : pools_) cup.enterCountryQualifiers(w, pool);
        cup.registerForSeason(w, w.seasons[0]);
    }
}

void CompetitionRun::setUp() {
    const auto start = Clock::now();
    resetWorld();
    // Seeded before the database is loaded, so random draws from here on repeat for the same seed
    // and options.
    rng().setSeed(options_.seed);
    loadWorldDatabase(options_.programFolder);
    World& w = world();
    setUpUser();
    setUpNationalTeams();

    // The user's league lives in the active slots.
    const int32_t clubs = std::min<int32_t>(w.currentLeague.clubCount, 24);
    // The limit of 24 keeps slot 25 free for a national team. A club is copied into its slot
    // before it is taken out of the store, as findTeam() has to find it first.
    for (int32_t i = 1; i <= clubs; ++i) {
        const std::string key = w.currentLeague.clubs[size_t(i)].key.str();
        findTeam(key, w.leagueTeams[size_t(i)]);
        unstoreTeam(key);
    }
    for (int32_t i = 1; i <= clubs; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        team.money = startingBalance(team);
        setTicketPrices(team, w.currentLeague);
    }
    setMatchIncomeRates();
    w.seasons.assign(1, Tsezona{});
    w.seasons[0].teamId = userTeamId(w);
    w.seasons[0].league = leagueIndexByCode(w.currentLeague);
    w.seasons[0].national = w.userTeamSlot == 25;
    const int32_t home = countryIndex(w.currentLeague.country.str());

    w.leagueCup = TCup::Create(w, [&] {
        TCupInfo def;
        buildLeagueCupInfo(w.currentLeague, def);
        return def;
    }());
    // The callbacks go in before the teams are entered, so a message sent during the entry is
    // recorded.
    install(*w.leagueCup, true);
    w.leagueCup->enterDomesticTeams(w, w.countries[size_t(home)]);

    createNationalCompetitions();
    // Fills the pools of qualified clubs that createClubCompetitions() draws on, so it must come
    // before that call.
    seedNewGameLeagues(pools_);
    // The seeding reorders the user's league: its accounts are counted from here.
    for (int32_t i = 1; i <= clubs; ++i) {
        // checkEnd() compares the change since this moment with all recorded payments, so a
        // payment to one of these clubs made any earlier would show up as a difference.
        snapshot_->money[&w.leagueTeams[size_t(i)]] = w.leagueTeams[size_t(i)].money;
        snapshot_->cupShare[&w.leagueTeams[size_t(i)]] = w.leagueTeams[size_t(i)].cupShare;
    }
    createClubCompetitions();

    w.nationalCup = TCup::Create(w, w.countries[size_t(home)].nationalCup);
    install(*w.nationalCup, true);
    w.nationalCup->enterDomesticTeams(w, w.countries[size_t(home)]);
    w.nationalCup->registerForSeason(w, w.seasons[0]);
    if (w.userTeamSlot != 25) {
        // The recorder is made first because the tournament takes its message callback on
        // creation, when it has no address to register yet. Once registered under that address,
        // install() finds it and adds the money callback to the same recorder.
        CompetitionRecorder& rec = newRecorder();
        w.preseasonCup = createFriendlyTournament(w, w.currentLeague, messagesTo(rec));
        recorders_[w.preseasonCup.get()] = &rec;
        install(*w.preseasonCup, true);
        w.preseasonCup->registerForSeason(w, w.seasons[0]);
    }
    for (const Tcountry& c : w.countries) {
        // The home country is left out because its cup is already w.nationalCup.
        if (c.leagues.empty() || c.index == home) continue;
        extra_.push_back(TCup::Create(w, c.nationalCup));
        install(*extra_.back(), true);
        extra_.back()->enterDomesticTeams(w, c);
    }
    // The boundary within extra_: entries before it are national cups with day code n, those from
    // it on are leagues with day code l.
    const size_t otherCups = extra_.size();
    if (options_.everyLeague)
        for (int32_t l = 1; l < w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
            const Tliga& league = w.leagues[size_t(l)];
            if (league.code == w.currentLeague.code) continue;
            TCupInfo def;
            buildLeagueCupInfo(league, def);
            extra_.push_back(TCup::Create(w, def));
            install(*extra_.back(), true);
            extra_.back()->enterDomesticTeams(w, w.countries[size_t(countryIndex(league.country.str()))]);
        }

    // The national-team competitions tell the user things but move no money.
    std::vector<TCup*> qualifications = {w.euroQualification.get(), w.jeuroQualification.get()};
    for (const auto& q : w.worldCupQualifications) qualifications.push_back(q.get());
    const std::vector<TCup*> tournaments = {w.euroCup.get(), w.jeuroCup.get(), w.worldCup.get(),
                                            w.caCup.get()};
    for (TCup* cup : qualifications) {
        // install() is not used here, so no money callback is set and the recorder's payments
        // should stay empty; checkEnd() reports a national competition that has any.
        recorders_[cup] = &newRecorder();
        cup->announceGroupOpponents(w, messagesTo(*recorders_[cup]));
        cup->registerForSeason(w, w.seasons[0]);
    }
    for (TCup* cup : tournaments) {
        recorders_[cup] = &newRecorder();
        cup->announceGroupOpponents(w, messagesTo(*recorders_[cup]));
        cup->registerForSeason(w, w.seasons[0]);
    }
    CompetitionRecorder& friendly = newRecorder();
    w.nationalLeague = createFriendlyLeague(w, w.countries[size_t(home)], messagesTo(friendly));
    recorders_[w.nationalLeague.get()] = &friendly;
    w.nationalLeague->registerForSeason(w, w.seasons[0]);

    // Playing order: domestic competitions, club competitions in list order, qualifications before
    // the tournaments.
    add(w.leagueCup.get(), "l", -1, w.currentLeague.country.str());
    add(w.preseasonCup.get(), "p");
    add(w.nationalCup.get(), "n", -1, w.currentLeague.country.str());
    for (size_t i = 0; i < extra_.size(); ++i)
        add(extra_[i].get(), i < otherCups ? "n" : "l", -1, extra_[i]->info.organiser.str());
    // A club competition carries its index in w.clubCups. playFixture() takes an index of 0 or
    // more as the sign of one.
    for (size_t i = 0; i < w.clubCups.size(); ++i)
        add(w.clubCups[i].get(), w.clubCups[i]->info.id.str(), int32_t(i));
    for (TCup* cup : qualifications) add(cup, "r");
    add(w.nationalLeague.get(), "r");
    for (TCup* cup : tournaments) add(cup, cup->info.id.str());
    // Taken before checkSetUp(), so the time of the checks is not counted as set-up.
    report_.setUpSeconds = since(start);
    checkSetUp();
}

// --- Playing ---

void CompetitionRun::playFixture(const Entry& entry, int32_t stage, int32_t round, const Tzps& fixture,
                                 int32_t position) {
    World& w = world();
    TCup& cup = *entry.cup;
    const TCupInfo& info = cup.info;
    const TStage& def = info.stages[size_t(stage)];
    const bool lastStage = cup.isLastStage(stage);
    // One engine serves the whole run and keeps its state between matches. Whatever a match
    // depends on must therefore be set anew below.
    if (!engine_) engine_ = std::make_unique<MatchEngine>(rng());
    MatchEngine& e = *engine_;

    double t0 = cpuNow();
    // Side 1 is at home, side 2 away. The automatic line-up is used only when the team's own
    // cannot be played, so a valid choice of players stays as it is.
    for (int side = 1; side <= 2; ++side) {
        const int32_t id = fixture.teams[size_t(side)].teamId;
        findTeam(w.teamKeys[size_t(id)].str(), e.matchTeams[size_t(side)]);
        if (!playableLineup(e.matchTeams[size_t(side)])) autoLineup(e.matchTeams[size_t(side)]);
    }
    e.currentMatch = fixture;
    e.currentMatch.attendance = 0;

    // The venue.
    Tzps& m = e.currentMatch;
    const Ttym& homeTeam = e.matchTeams[1];
    // Venue team 0 says that the ground belongs to none of the clubs.
    auto nationalStadium = [&](const std::string& code) {
        const Tcountry& c = w.countries[size_t(countryIndex(code))];
        m.venueName = c.stadiumName.str();
        m.capacity = c.stadiumCapacity;
        m.venueTeam = 0;
    };
    auto clubStadium = [&](const std::string& key) {
        Ttym host;
        findTeam(key, host);
        m.venueName = host.stadiumName.str();
        m.capacity = host.capacity;
        m.venueTeam = host.id;
    };
    const std::string host = info.hostCountry.str();
    // The first matching branch wins. The last stage of a club competition is played at the
    // national stadium if the host is a country, and otherwise at the host club's ground.
    if (entry.cupIndex >= 0 && lastStage) {
        if (countryIndex(host) >= 0)
            nationalStadium(host);
        else
            clubStadium(host);
    } else if (entry.dayCode == "p") {
        clubStadium(host);
    } else if (entry.dayCode == "n" && lastStage) {
        nationalStadium(entry.country);
    } else if ((info.national || cup.isSuperCup()) && !host.empty() && countryIndex(host) >= 0) {
        if (lastStage || info.hostVenues.empty()) {
            nationalStadium(host);
        } else {
            // Host venues are handed out in turn by the fixture's position: with 4 venues,
            // positions 1 and 5 both get venue 1, counted from 0.
            clubStadium(w.teamKeys[size_t(info.hostVenues[size_t(position) % info.hostVenues.size()])].str());
        }
    } else {
        m.venueName = homeTeam.stadiumName.str();
        m.capacity = homeTeam.capacity;
        m.venueTeam = homeTeam.id;
    }
    // A capacity of 10 or less gives 10 without drawing a random number, so the argument of next()
    // is at least 2.
    m.attendance = m.capacity > 10 ? 10 + rng().next(m.capacity - 9) : 10;
    m.userMatch = 0;

    // The day and the tie.
    TCalendarDay day;
    day.code = entry.dayCode;
    day.cupIndex = int8_t(entry.cupIndex);
    day.stageIndex = int8_t(stage);
    day.roundIndex = int8_t(round);
    // The calendar shrinks to this one day, and it must be in place before loadMatchSettings() is
    // given the world.
    w.calendar.assign(1, day);
    w.dayIndex = 0;
    loadMatchSettings(e, w);
    // Set after loadMatchSettings(), so these values replace its own, and reset for each match
    // because the engine still holds those of the last one.
    e.tieCode = "";
    e.venueCode = "";
    e.homeAdvantage = true;
    // Finds the first leg by its home team, which is today's away team, and turns its goals round.
    // If A beat B 3:1 and B is now at home, the tie code is "2", side 1 (B) carries 1 goal and
    // side 2 (A) carries 3.
    auto firstLeg = [&] {
        for (const Tzps& leg : cup.data.stages[size_t(stage)].rounds[0])
            if (leg.teams[1].teamId == m.teams[2].teamId) {
                e.tieCode = std::to_string(leg.teams[1].goals - leg.teams[2].goals);
                m.secondLeg = true;
                m.teams[1].firstLegGoals = leg.teams[2].goals;
                m.teams[2].firstLegGoals = leg.teams[1].goals;
                return;
            }
        throw Error("Chybi prvni zapas dvojzapasu v soutezi " + info.id.str());
    };
    const std::string& code = entry.dayCode;
    const bool knockOut = def.groups == 0;
    // Matches decided on the day get tie code r, second legs the goal difference of the first leg,
    // and the rest an empty code. A league match fits no branch and keeps the defaults, home
    // advantage included.
    if (code == "p") {
        e.tieCode = stage == 0 ? "" : "r";
        e.venueCode = "n";
        e.homeAdvantage = false;
    } else if (code == "n") {
        e.tieCode = "r";
        e.venueCode = "n";
        e.homeAdvantage = !lastStage;
    } else if (code == "euro" || code == "jeuro" || code == "wc" || code == "ca") {
        e.tieCode = knockOut ? "r" : "";
        e.venueCode = knockOut ? "n" : "";
        e.homeAdvantage = false;
    } else if (code == "r") {
        // Rounds count from 0, so round 1 is the second leg. The id is tested because the friendly
        // league of national teams shares day code r but is no qualification.
        if (knockOut && round == 1 && isQualificationId(info.id.str())) firstLeg();
    } else if (entry.cupIndex >= 0 && def.rounds == 1) {
        e.tieCode = "r";
        e.venueCode = "n";
        e.homeAdvantage = false;
    } else if (entry.cupIndex >= 0 && def.rounds == 2 && round == 1) {
        firstLeg();
        e.venueCode = "n";
    }
    e.updateTeamsAfterMatch = [](MatchEngine& m) { updateTeamsAfterMatch(m, world()); };
    report_.teamSeconds += cpuNow() - t0;

    t0 = cpuNow();
    e.playMatchSilently();
    report_.engineSeconds += cpuNow() - t0;

    t0 = cpuNow();
    // The engine's copy is recorded because it holds the result; the fixture passed in is still
    // unplayed.
    cup.recordMatch(w, e.currentMatch);
    report_.recordSeconds += cpuNow() - t0;
    ++report_.matches;
    ++snapshot_->recorded[&cup];
}

// Plays at most one round per competition, so the competitions advance side by side. A result of 0
// tells play() that nothing can move any more.
int32_t CompetitionRun::playPass() {
    int32_t played = 0;
    for (const Entry& entry : order_) {
        TCup& cup = *entry.cup;
        const TMatchArray* round = cup.currentRoundMatches();
        if (!round) continue;
        const int32_t stage = cup.currentStage(), r = cup.currentRound();
        // Worked on as a copy, with stage and round read beforehand, because recording a match may
        // change the competition's own data in the middle of the loop.
        const TMatchArray fixtures = *round;
        for (size_t i = 0; i < fixtures.size(); ++i) {
            // The position among the round's fixtures of the first one with that home team.
            int32_t position = 0;
            while (fixtures[size_t(position)].teams[1].name != fixtures[i].teams[1].name) ++position;
            playFixture(entry, stage, r, fixtures[i], position);
            ++played;
        }
    }
    return played;
}

CompetitionRunReport CompetitionRun::play() {
    const auto start = Clock::now();
    const double startCpu = cpuNow();
    double checkCpu = 0;
    auto finished = [&] {
        return std::all_of(order_.begin(), order_.end(), [](const Entry& e) { return isOver(*e.cup); });
    };
    while (!finished()) {
        const int32_t played = playPass();
        ++report_.passes;
        if (options_.checkSavedForm) {
            const auto t0 = Clock::now();
            const double c0 = cpuNow();
            checkPass();
            report_.checkSeconds += since(t0);
            checkCpu += cpuNow() - c0;
        }
        // A pass without a match while something is unfinished would repeat for ever, so the stuck
        // competitions are reported and the loop ends.
        if (played > 0) continue;
        for (const Entry& e : order_) {
            if (isOver(*e.cup)) continue;
            const int32_t s = e.cup->currentStage();
            problem(fmt::sprintf("Soutez %s (%s) nedohrana: faze %s, %d z %d tymu", e.cup->info.id.str(),
                                 e.cup->info.name.str(), e.cup->info.stages[size_t(s)].id.str(),
                                 int64_t(e.cup->data.stages[size_t(s)].teams.size()),
                                 e.cup->info.stages[size_t(s)].teamCount));
        }
        break;
    }
    // The checks made between passes are taken out of both times, so the figures stay comparable
    // with and without them.
    report_.playSeconds = since(start) - report_.checkSeconds;
    report_.playCpuSeconds = cpuNow() - startCpu - checkCpu;
    const auto t0 = Clock::now();
    checkEnd();
    report_.goldenBall = TgoldenBall{};
    awardGoldenBall(world(), report_.goldenBall);
    const TgoldenBall& g = report_.goldenBall;
    // All three places must be filled, and by three different names.
    if (g.name.empty() || g.secondName.empty() || g.thirdName.empty() || g.name == g.secondName ||
        g.name == g.thirdName || g.secondName == g.thirdName)
        problem("Zlaty mic bez tri ruznych hracu: " + g.name + " / " + g.secondName + " / " + g.thirdName);
    // Starts from the FNV-1a offset basis. The digest depends on the order of play as well as on
    // the contents, so two runs compare only with the same options.
    uint64_t digest = 14695981039346656037ull;
    for (const Entry& e : order_) digest = hashBytes(digest, savedForm(*e.cup));
    digest = hashBytes(digest, g.name + ";" + g.secondName + ";" + g.thirdName + ";" + g.reason);
    report_.digest = digest;
    report_.checkSeconds += since(t0);
    return report_;
}

// --- Checks ---

void CompetitionRun::checkSetUp() {
    const World& w = world();
    // A club plays one continental competition; holders also play the super cups.
    std::map<int32_t, std::vector<std::string>> cupsOf;
    for (const auto& cup : w.clubCups) {
        if (cup->isSuperCup()) continue;
        std::set<int32_t> teams;
        // The set counts a club once per competition even if it stands in several stages. Holder
        // entries are tested first and never reach the set.
        for (size_t s = 0; s < cup->data.stages.size(); ++s)
            for (const TTeamAndPath& t : cup->data.stages[s].teams)
                if (!isHolderEntry(*cup, int32_t(s), t.teamId, w) && teams.insert(t.teamId).second)
                    cupsOf[t.teamId].push_back(cup->info.id.str());
    }
    for (const auto& [team, cups] : cupsOf)
        if (cups.size() > 1)
            problem(fmt::sprintf("Klub %s hraje %s i %s", w.teamKeys[size_t(team)].str(), cups[0], cups[1]));
}

void CompetitionRun::checkPass() {
    for (const Entry& e : order_) {
        const std::string first = savedForm(*e.cup);
        // A competition that did not change since the last pass was read back then.
        std::string& last = snapshot_->saved[e.cup];
        // The remembered form starts out empty, so a competition is examined the first time it is
        // seen.
        if (last == first) continue;
        last = first;
        TokenReader in(first);
        std::unique_ptr<TCup> copy = TCup::CreateFromSave(in);
        // Writing, reading and writing again must give the same bytes; a field lost or altered on
        // the way shows up here if the saved form contains it.
        if (savedForm(*copy) != first)
            problem("Soutez " + e.cup->info.id.str() + ": ulozeni a nacteni se lisi");
        // A drawn stage keeps its fixtures.
        for (size_t s = 0; s < e.cup->data.stages.size(); ++s) {
            const TStageData& state = e.cup->data.stages[s];
            if (!state.drawn) continue;
            std::vector<std::pair<int32_t, int32_t>> pairs;
            for (const TMatchArray& round : state.rounds)
                for (const Tzps& m : round) pairs.emplace_back(m.teams[1].teamId, m.teams[2].teamId);
            // The first sight of a drawn stage stores its pairings, and later passes compare with
            // them. Home and away and the order of the fixtures count too, so a mere reshuffle is
            // reported.
            auto [it, fresh] = snapshot_->draws.emplace(std::make_pair(e.cup, s), pairs);
            if (!fresh && it->second != pairs)
                problem("Soutez " + e.cup->info.id.str() + ", faze " + e.cup->info.stages[s].id.str() +
                        ": vylosovana znovu");
        }
    }
}

void CompetitionRun::checkEnd() {
    World& w = world();
    for (const Entry& e : order_) {
        const TCup& cup = *e.cup;
        const std::string id = cup.info.id.str() + (e.country.empty() ? "" : "/" + e.country);
        if (!isOver(cup)) problem("Soutez " + id + " nema viteze");
        int64_t fixtures = 0, scorerGoals = 0;
        for (size_t s = 0; s < cup.info.stages.size(); ++s) {
            const TStage& def = cup.info.stages[s];
            const TStageData& state = cup.data.stages[s];
            const std::string where = "Soutez " + id + ", faze " + def.id.str() + ": ";
            std::set<int32_t> teams;
            for (const TTeamAndPath& t : state.teams)
                if (!teams.insert(t.teamId).second) problem(where + "tym dvakrat");
            if (int64_t(state.teams.size()) != def.teamCount)
                problem(where + fmt::sprintf("%d z %d tymu", int64_t(state.teams.size()), def.teamCount));
            if (!state.drawn || !state.completed) problem(where + "nevylosovana nebo nedohrana");
            // Per pair of a knock-out tie: goals of the first team, of the second, and their away goals.
            std::map<std::pair<int32_t, int32_t>, std::array<int32_t, 4>> ties;
            std::map<int32_t, TGroupRow> table;
            for (const TMatchArray& round : state.rounds)
                for (const Tzps& m : round) {
                    ++fixtures;
                    if (!isPlayed(m)) problem(where + "neodehrany zapas");
                    const int32_t hg = m.teams[1].goals, ag = m.teams[2].goals;
                    const int32_t home = m.teams[1].teamId, away = m.teams[2].teamId;
                    // The pair is keyed with the lower id first, so both legs add up in one entry.
                    // Teams 5 and 8 playing 2:1 at 5 and 1:0 at 8 give 2, 2, 0, 1: level on goals,
                    // but decided by 8's away goal.
                    const bool ordered = home < away;
                    std::array<int32_t, 4>& tie =
                        ties[ordered ? std::pair{home, away} : std::pair{away, home}];
                    tie[ordered ? 0 : 1] += hg;
                    tie[ordered ? 1 : 0] += ag;
                    tie[ordered ? 3 : 2] += ag;  // the away side's goals away
                    for (const auto& [team, f, a] : {std::tuple{home, hg, ag}, std::tuple{away, ag, hg}}) {
                        TGroupRow& row = table[team];
                        row.teamId = team;
                        row.goalsFor += f;
                        row.goalsAgainst += a;
                        // Three points for a win and one for a draw, rebuilt from the results
                        // alone so that the stored group tables can be checked against them.
                        row.points += f > a ? 3 : f == a ? 1 : 0;
                        row.wins += f > a, row.draws += f == a, row.losses += f < a;
                    }
                    // Goals count towards the scorers only from the main stage on; a negative main
                    // stage means that none do.
                    if (cup.info.mainStage >= 0 && int32_t(s) >= cup.info.mainStage)
                        for (int side = 1; side <= 2; ++side)
                            if (realSquad(m, side)) scorerGoals += goalsUpTo120(m.teams[size_t(side)]);
                }
            if (def.groups == 0)
                for (const auto& [pair, t] : ties)
                    if (t[0] == t[1] && t[2] == t[3])
                        problem(where + "nerozhodnuty dvojzapas " + w.teamKeys[size_t(pair.first)].str() +
                                " - " + w.teamKeys[size_t(pair.second)].str());
            for (const TGrp& g : state.groups)
                for (const TGroupRow& row : g.rows) {
                    // A team without a match gets a row of zeros here, so its stored row must be
                    // all zeros as well.
                    const TGroupRow& want = table[row.teamId];
                    if (row.points != want.points || row.wins != want.wins || row.draws != want.draws ||
                        row.losses != want.losses || row.goalsFor != want.goalsFor ||
                        row.goalsAgainst != want.goalsAgainst)
                        problem(where + "tabulka nesouhlasi se zapasy u " +
                                w.teamKeys[size_t(row.teamId)].str());
                }
        }
        // Catches a match recorded twice or a fixture that was never played, by comparing the
        // matches played with those in the schedule.
        if (snapshot_->recorded[&cup] != fixtures)
            problem(fmt::sprintf("Soutez %s: %d zapasu zapsano, %d v rozpisu", id, snapshot_->recorded[&cup],
                                 fixtures));
        // The sums agree only if the scorers' list holds all scorers, so a list cut to the best
        // few would be reported.
        int64_t listed = 0;
        for (const TBestRow& row : cup.data.scorers) listed += row.value;
        if (listed != scorerGoals)
            problem(fmt::sprintf("Soutez %s: strelci maji %d golu, zapasy %d", id, listed, scorerGoals));
        const CompetitionRecorder& rec = recorder(&cup);
        if (cup.info.national && !rec.payments.empty()) problem("Reprezentacni soutez " + id + " platila");
    }

    // Every recorded payment reached the user's league accounts, and nothing else did.
    std::map<int32_t, int64_t> now, later;
    for (const CompetitionRecorder& rec : recorderStore_)
        for (const CompetitionRecorder::Payment& p : rec.payments) {
            // Deductions hit the account at once even without payNow: an amount of -500 goes to
            // now, while +500 without payNow goes to later, which is checked against the cup
            // share.
            if (p.amount < 0 || p.payNow)
                now[p.teamId] += p.amount;
            else
                later[p.teamId] += p.amount;
        }
    // A club without payments reads as 0 from both maps, so money that moved without a recorded
    // payment is reported as well.
    for (const auto& [team, money] : snapshot_->money) {
        if (team->money - money != now[team->id])
            problem(fmt::sprintf("Ucet %s: zmena %d, platby %d", team->key.str(), team->money - money,
                                 now[team->id]));
        if (team->cupShare - snapshot_->cupShare[team] != later[team->id])
            problem(fmt::sprintf("Podil %s: zmena %d, platby %d", team->key.str(),
                                 team->cupShare - snapshot_->cupShare[team], later[team->id]));
    }
}

}  // namespace kvr::test
