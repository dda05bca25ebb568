#include "mainscreen/random_player.h"

#include <fmt/printf.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/developer_panel.h"
#include "mainscreen/save_slots.h"
#include "mainscreen/saved_game.h"
#include "market/exchange_offer.h"
#include "market/stadium_rules.h"
#include "newgame/scenario_goals.h"
#include "newgame/scenario_list.h"
#include "newgame/scenario_start.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "squad/player_card_model.h"
#include "squad/saved_lineups.h"
#include "squad/team_actions.h"
#include "squad/team_screen_rules.h"
#include "world/formatting.h"
#include "world/io/team_stream.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scenario.h"

namespace kvr {

const char* randomStartName(RandomStart start) {
    switch (start) {
        case RandomStart::europeanNation:
            return "a European national team";
        case RandomStart::otherNation:
            return "a national team outside Europe";
        case RandomStart::scenario:
            return "a scenario";
        default:
            return "a club";
    }
}

const char* randomProblemKindName(RandomProblemKind kind) {
    switch (kind) {
        case RandomProblemKind::load:
            return "refused loads";
        case RandomProblemKind::replay:
            return "replays that differ";
        case RandomProblemKind::unchanged:
            return "refused actions that changed the game";
        case RandomProblemKind::error:
            return "errors raised by play";
        default:
            return "failed checks";
    }
}

RandomPlayerCounts& RandomPlayerCounts::operator+=(const RandomPlayerCounts& o) {
    days += o.days;
    loads += o.loads;
    comparisons += o.comparisons;
    actions += o.actions;
    refusedActions += o.refusedActions;
    seasonEnds += o.seasonEnds;
    jobChanges += o.jobChanges;
    teamSwitches += o.teamSwitches;
    batchPresses += o.batchPresses;
    offersAnswered += o.offersAnswered;
    nationToClub += o.nationToClub;
    clubToNation += o.clubToNation;
    nationToNation += o.nationToNation;
    clubToClub += o.clubToClub;
    offersStayed += o.offersStayed;
    challengesOffered += o.challengesOffered;
    challengesTaken += o.challengesTaken;
    impossibleAnswers += o.impossibleAnswers;
    impossibleCompared += o.impossibleCompared;
    scenarioGoalsMissed += o.scenarioGoalsMissed;
    scenariosCompleted += o.scenariosCompleted;
    return *this;
}

std::string seasonEndAnswersLine(const RandomPlayerCounts& c) {
    return fmt::sprintf(
        "job offers: answered %d, accepted %d (national team to club %d, club to national team %d, national "
        "team to national team %d, club to club %d), stayed %d; challenges: offered %d, taken %d",
        c.offersAnswered, c.offersAccepted(), c.nationToClub, c.clubToNation, c.nationToNation, c.clubToClub,
        c.offersStayed, c.challengesOffered, c.challengesTaken);
}

int64_t RandomPlayerResult::problemsOf(RandomProblemKind kind) const {
    int64_t n = 0;
    for (const RandomProblem& p : problems)
        if (p.kind == kind) n += 1 + p.repeats;
    return n;
}

namespace {

constexpr int32_t kSeasonsOfACareer = 50;
// Presses in a row that move no day before the player gives up the career (a press may be refused,
// as the national coach's nomination may, but not for ever).
constexpr int32_t kStuckPresses = 40;
// The share of season ends replayed from the last day's save: the season's end decides the most.
constexpr int32_t kEndReplayPercent = 30;

// Neighbouring seeds give unrelated first draws (the generator's high bits follow its seed closely).
uint32_t mixed(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352du;
    seed ^= seed >> 15;
    seed *= 0x846ca68bu;
    return seed ^ (seed >> 16);
}

std::string bytesOf(World& w, SavedGameLayout* layout = nullptr) {
    TokenWriter out;
    writeSavedGame(w, out, {}, layout);
    return out.bytes();
}

std::string teamBytes(const Ttym& team) {
    TokenWriter out;
    writeTeamRecord(out, team, false);
    return out.bytes();
}

int32_t userTeamIdOf(const World& w) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : 0;
}

bool onLastDay(const World& w) {
    return w.dayIndex + 1 >= int32_t(w.calendar.size());
}

bool coachesClub(const World& w) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 24;
}

bool listed(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A team by its key, as the problems name it for the developer; an id outside the directory as is.
std::string teamKeyText(const World& w, int32_t id) {
    return id > 0 && size_t(id) < w.teamKeys.size() ? w.teamKeys[size_t(id)].str() : std::to_string(id);
}

// Where the two saves first differ: the byte and the section of the game's file.
std::string differenceText(const std::string& game, const std::string& copy, const SavedGameLayout& layout) {
    const size_t at =
        size_t(std::mismatch(game.begin(), game.end(), copy.begin(), copy.end()).first - game.begin());
    int section = 0;
    for (int s = 1; s <= kSavedGameSections; ++s)
        if (layout[size_t(s)] <= at) section = s;
    return fmt::sprintf(
        "the loaded copy's next save differs from the game's from byte %d, in %s (%d and %d bytes)",
        int64_t(at), savedGamePartText(section), int64_t(game.size()), int64_t(copy.size()));
}

class RandomPlayer {
  public:
    explicit RandomPlayer(const RandomPlayerOptions& options)
        : o_(options), pick_(mixed(options.seed)), clock_(mixed(options.seed ^ 0x5bd1e995u)) {}

    RandomPlayerResult run() {
        installUiPort(&port_);
        setRandomizeSource([this] { return clock_ = clock_ * 69069u + 12345u; });
        setUnixTimeSource([] { return int64_t(1783000000); });
        answerAtRandom();
        try {
            start();
            play();
            if (scenarioOver())
                ++(anyGoalFailed(world(), world().scenario) ? result_.counts.scenarioGoalsMissed
                                                            : result_.counts.scenariosCompleted);
            result_.lastSaveHash = std::hash<std::string>{}(bytesOf(world()));
        } catch (const std::exception& e) {
            problem(RandomProblemKind::error, std::string("play raised: ") + e.what());
        }
        installUiPort(nullptr);
        setRandomizeSource({});
        setUnixTimeSource({});
        installEndSeason({});
        return result_;
    }

  private:
    int32_t draw(int32_t n) { return pick_.next(n); }
    bool chance(int32_t percent) { return pick_.percent(percent); }
    template <typename T>
    const T& anyOf(const std::vector<T>& items) {
        return items[size_t(draw(int32_t(items.size())))];
    }

    // ---- what the player answers on every box, dialog and screen the game shows -------------------

    void answerAtRandom() {
        port_.onRefresh = [this] { judge(); };
        port_.chooser = [this](const ScriptedUiPort::ShownBox& b) {
            std::vector<std::string> buttons{b.button1};
            if (!b.button2.empty()) buttons.push_back(b.button2);
            if (!b.button3.empty()) buttons.push_back(b.button3);
            return anyOf(buttons);
        };
        // The demanded terms, a lower salary, another length, or the dialog cancelled (a renewal
        // refused).
        port_.contractChooser = [this](const ContractRequest& r) -> ContractAnswer {
            switch (draw(4)) {
                case 0:
                    return {0, 0};
                case 1:
                    return {r.demandYears, int32_t(int64_t(r.demandSalary) * (70 + draw(30)) / 100)};
                case 2:
                    return {1 + draw(5), r.demandSalary};
                default:
                    return {r.demandYears, r.demandSalary};
            }
        };
        port_.amountChooser = [this](int32_t preset) {
            if (chance(15)) return -1;
            return int32_t(int64_t(std::max(preset, 0)) * (60 + draw(80)) / 100);
        };
        port_.onExchange = [this](const Ttym& other, int32_t wanted, const Tliga& league) {
            World& w = world();
            const std::vector<ExchangeCandidate> candidates =
                exchangeCandidates(w, other.players[size_t(wanted)]);
            if (!candidates.empty() && chance(70))
                offerExchange(w, other, wanted, league, anyOf(candidates).slot);
        };
        port_.loanOfferChooser = [this](const std::vector<LoanOffer>& offers) {
            return offers.empty() || chance(30) ? -1 : draw(int32_t(offers.size()));
        };
        port_.loanTermsChooser = [this](const std::vector<std::string>& lengths) -> LoanTerms {
            if (lengths.empty() || chance(20)) return {};
            return {std::max(1, strToInt(anyOf(lengths))), 50 + draw(51)};
        };
        // The evaluation: stay, or take one of the offers (a club or a country, at home or abroad).
        port_.evaluationChooser = [this](const SeasonEvaluation& e) { return answerEvaluation(e); };
        // The coaching challenge: his services offered to one of the interested clubs, or to none.
        port_.finalTablesChooser = [this](const std::vector<int32_t>& clubs) {
            return answerFinalTables(clubs);
        };
        // A screen the player opened runs his action on it; one the day shows (the nomination) stays
        // as it is.
        port_.onTeamScreen = [this](Ttym& team, const TeamScreenRequest& request) {
            if (!onScreen_) return false;
            const auto action = std::move(onScreen_);
            onScreen_ = nullptr;
            action(team, request);
            return false;
        };
    }

    // ---- the season's end as the player answers it ---------------------------------------------------

    // What the player answered at the season's end, kept with the step's moment: a replay's copy
    // answers first and must leave no trace in the game's tally.
    struct EndAnswers {
        int32_t tablesWithInterest = 0;  // final tables shown with interested clubs
        int32_t interestTaken = 0;
        int32_t challenge = 0;  // the club the game must have taken as the challenge (0 none)
        int32_t evaluationsWithOffers = 0;
        int32_t accepted = 0;  // the team of the offer taken (0: he stayed)
        int32_t impossible = 0;
    };

    // Some season ends get an answer no screen could give; a copy then gives the honest one.
    bool answerImpossibly() { return impossibleEnd_ && chance(50); }

    int answerEvaluation(const SeasonEvaluation& e) {
        checkChallengeOffer(e);
        const int32_t n = int32_t(e.offers.size());
        if (n > 0) ++answers_.evaluationsWithOffers;
        int answer = kStayWithTeam;
        if (answerImpossibly()) {
            const int32_t kind = draw(3);
            answer = kind == 0 ? n : kind == 1 ? -2 : 1000;
            ++answers_.impossible;
            if (honestCopy_) answer = kStayWithTeam;
        } else if (n > 0 && (e.dismissed || !chance(40))) {
            answer = draw(n);
        }
        answers_.accepted = answer >= 0 && answer < n ? e.offers[size_t(answer)].club : 0;
        return answer;
    }

    int32_t answerFinalTables(const std::vector<int32_t>& clubs) {
        if (!clubs.empty()) ++answers_.tablesWithInterest;
        int32_t answer = 0;
        if (answerImpossibly()) {
            answer = notInterested(clubs);
            ++answers_.impossible;
            if (honestCopy_) answer = 0;
        } else if (!clubs.empty() && !chance(40)) {
            answer = anyOf(clubs);
        }
        if (listed(clubs, answer)) ++answers_.interestTaken;
        answers_.challenge = listed(clubs, answer) ? answer : 0;
        return answer;
    }

    // A team the tables cannot offer him: his own, a national team, a club that showed no interest, or
    // nobody's id.
    int32_t notInterested(const std::vector<int32_t>& clubs) {
        const World& w = world();
        switch (draw(4)) {
            case 0:
                return userTeamIdOf(w);
            case 1:
                return w.clubTeamCount;
            case 2:
                for (int32_t tries = 0; tries < 20 && w.clubTeamCount > 1; ++tries)
                    if (const int32_t id = 1 + draw(w.clubTeamCount - 1); !listed(clubs, id)) return id;
                return -1;
            default:
                return -1;
        }
    }

    // The club he offered his services to makes an offer; an answer the tables refused leaves none.
    void checkChallengeOffer(const SeasonEvaluation& e) {
        if (inCopy_) return;
        const World& w = world();
        if (w.challengeClub != answers_.challenge)
            problem(RandomProblemKind::check,
                    fmt::sprintf("the final tables' answer left the coaching challenge's club %s, not %s",
                                 teamKeyText(w, w.challengeClub), teamKeyText(w, answers_.challenge)));
        if (answers_.challenge > 0 && e.scenarioTransferTeam.empty() &&
            std::none_of(e.offers.begin(), e.offers.end(),
                         [&](const Tnabidka& o) { return o.club == answers_.challenge; }))
            problem(RandomProblemKind::check,
                    fmt::sprintf("the club %s he offered his services to makes no offer",
                                 teamKeyText(w, answers_.challenge)));
    }

    // The season's end as answered: the offer taken is the team he coaches now, and staying keeps him.
    void tallySeasonEnd(int32_t teamBefore, bool nationalBefore) {
        RandomPlayerCounts& c = result_.counts;
        c.challengesOffered += answers_.tablesWithInterest;
        c.challengesTaken += answers_.interestTaken;
        c.impossibleAnswers += answers_.impossible;
        if (answers_.evaluationsWithOffers == 0) return;
        c.offersAnswered += answers_.evaluationsWithOffers;
        const World& w = world();
        const int32_t now = userTeamIdOf(w);
        if (answers_.accepted == 0) {
            ++c.offersStayed;
            if (now != teamBefore)
                problem(RandomProblemKind::check,
                        fmt::sprintf("he stayed with %s, but coaches %s after the season's end",
                                     teamKeyText(w, teamBefore), teamKeyText(w, now)));
            return;
        }
        if (now != answers_.accepted) {
            problem(RandomProblemKind::check,
                    fmt::sprintf("he accepted the offer of %s, but coaches %s after the season's end",
                                 teamKeyText(w, answers_.accepted), teamKeyText(w, now)));
            return;
        }
        const bool national = !coachesClub(w);
        (nationalBefore ? (national ? c.nationToNation : c.nationToClub)
                        : (national ? c.clubToNation : c.clubToClub)) += 1;
    }

    // ---- the career ----------------------------------------------------------------------------------

    std::string where() const {
        const World& w = world();
        return fmt::sprintf("seed %u, season %d, day %d", o_.seed, w.seasonIndex, w.dayIndex);
    }

    // A problem that comes back day after day (a refusal that holds for the rest of the season) is
    // named where it came first and counted after.
    void problem(RandomProblemKind kind, const std::string& text) {
        for (RandomProblem& p : result_.problems)
            if (p.kind == kind && p.what == text) {
                ++p.repeats;
                return;
            }
        result_.problems.push_back({kind, where() + ": " + text, text});
    }

    bool done() const {
        return result_.counts.seasonEnds >= o_.seasons || world().seasonIndex + 1 >= kSeasonsOfACareer ||
               (o_.maxDays >= 0 && result_.counts.days >= o_.maxDays) || scenarioOver();
    }

    // The main screen's redraw judges a scenario's goals; a batch judges none until its own redraw.
    void judge() {
        World& w = world();
        if (!w.simulationMode) checkScenarioGoals(w);
    }

    // The game hides continue: the scenario failed, or its success ends the career.
    bool scenarioOver() const { return continueHiddenByScenario(world()); }

    // The starting team: a club of any league, a national team in Europe or outside it, or a
    // scenario's team.
    void start() {
        resetWorld();
        programFolders().programFolder = o_.programFolder.string() + "/";
        loadWorldDatabase(o_.programFolder);
        World& w = world();
        NewGameOptions options;
        options.programFolder = o_.programFolder;
        options.makeGameId = [seed = o_.seed] { return fmt::sprintf("NAHODA%u", seed); };
        const std::vector<ScenarioTile> scenarios = scenarioTiles(w);
        const int32_t kind = o_.scenario.empty() ? draw(10) : 9;
        std::string key;
        if (kind == 9 && (!scenarios.empty() || !o_.scenario.empty())) {
            result_.start = RandomStart::scenario;
            const std::string folder = o_.scenario.empty() ? anyOf(scenarios).folder : o_.scenario;
            TScenario s = readScenarioFolder(w.scenarioFolder, folder);
            std::vector<Ttym> teams = checkScenarioStart(w, o_.programFolder, s);
            w.scenario = s;
            w.scenarioMode = true;
            applyScenario(w, w.scenario, std::move(teams));
            key = s.teamKey.empty() ? scenarioTeam(w, s) : s.teamKey.str();
            result_.startTeam = folder + ": ";
        } else if (kind >= 6) {
            const bool european = kind <= 7;
            result_.start = european ? RandomStart::europeanNation : RandomStart::otherNation;
            std::vector<std::string> codes;
            for (const Tcountry& c : w.countries)
                if (!c.leagues.empty() && (c.region == 0) == european) codes.push_back(c.code.str());
            key = codes.empty() ? randomClub(w) : anyOf(codes);
        } else {
            result_.start = RandomStart::club;
            key = randomClub(w);
        }
        result_.startTeam += key;
        setUpWorld(w, key, options);
        w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
        if (!o_.userFolder.empty()) {
            w.userFolder = o_.userFolder.string() + "/";
            w.autosaveSeasonEnd = w.autosaveSeasonStart = true;
        }
        installSeasonEnd();
        judge();  // the main screen's first redraw
    }

    // A scenario without its own team opens the club chooser of its country, or the country picker:
    // a club or the national team.
    std::string scenarioTeam(const World& w, const TScenario& s) {
        std::vector<std::string> codes;
        for (const Tcountry& c : w.countries)
            if (!c.leagues.empty() && (s.countryCode.empty() || c.code.str() == s.countryCode.str()))
                codes.push_back(c.code.str());
        if (codes.empty()) return randomClub(w);
        const std::string code = anyOf(codes);
        if (chance(25)) return code;
        std::vector<std::string> clubs;
        for (int32_t l = 1; l < w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
            const Tliga& league = w.leagues[size_t(l)];
            if (toLower(league.country.str()) != toLower(code)) continue;  // a league's is lower case
            for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r)
                clubs.push_back(league.clubs[size_t(r)].key.str());
        }
        return clubs.empty() ? code : anyOf(clubs);
    }

    // A club of any real league (every level of every country).
    std::string randomClub(const World& w) {
        const Tliga& league = w.leagues[size_t(1 + draw(std::max(1, w.leagueCount - 1)))];
        return league.clubs[size_t(1 + draw(std::max(1, league.clubCount)))].key.str();
    }

    // Presses in stretches, each in batch simulation or played, the player's choices between them;
    // the season's end is a step of its own.
    void play() {
        seasonStarts();
        int32_t stuck = 0;
        while (!done()) {
            if (onLastDay(world())) {
                endSeason();
                continue;
            }
            developerChoices();
            if (done() || onLastDay(world())) continue;
            simulation_ = chance(30);
            HeadlessRunOptions run;
            run.simulation = simulation_;
            run.maxPresses = 1 + draw(6);
            run.afterDay = [this](World& day) { afterDay(day); };
            run.betweenPresses = [this] { betweenPresses(); };
            run.stopRequested = [this] { return done(); };
            const int64_t before = result_.counts.days;
            const HeadlessRunResult r = runHeadless(world(), run);
            if (simulation_) {
                result_.counts.batchPresses += r.presses;
                judge();  // the batch's redraw
            }
            stuck = result_.counts.days == before ? stuck + 1 : 0;
            if (stuck >= kStuckPresses) {
                problem(RandomProblemKind::error, "the presses move no day");
                return;
            }
        }
    }

    // Every day: the save read back through the load; some days are replayed from it.
    void afterDay(World& w) {
        ++result_.counts.days;
        checkLoad(w, "the day's save");
        if (chance(o_.replayPercent)) replayDue_ = true;
    }

    void checkLoad(World& w, const char* what) {
        ++result_.counts.loads;
        try {
            readSavedGameWorld(bytesOf(w), "den.svc", w);
        } catch (const std::exception& e) {
            problem(RandomProblemKind::load, fmt::sprintf("the load refuses %s: %s", what, e.what()));
        }
    }

    void betweenPresses() {
        if (onLastDay(world())) return;  // the season's end is the player's own step
        if (scenarioOver()) return;      // the career has ended: the run stops before its next press
        if (replayDue_) replay();
        if (chance(50))
            for (int32_t n = 1 + draw(3); n > 0 && !onLastDay(world()); --n) act();
    }

    // ---- a step played twice: by the game, and by a copy loaded from its save --------------------

    // What lives outside the file and decides the next step: the game's generator and clock, the
    // player's own generator, and what the port has recorded (the checks read its boxes).
    struct Moment {
        uint32_t game = 0, player = 0, clock = 0;
        ScriptedUiPort port;
        EndAnswers answers;
    };
    Moment moment() const { return {rng().seed(), pick_.seed(), clock_, port_, answers_}; }
    void restore(const Moment& m) {
        rng().setSeed(m.game);
        pick_.setSeed(m.player);
        clock_ = m.clock;
        port_ = m.port;
        answers_ = m.answers;
    }

    // One press of at most one day; on the last day the season's end.
    void playOneStep(World& w, bool counted) {
        const bool last = onLastDay(w);
        HeadlessRunOptions run;
        run.simulation = simulation_;
        run.maxDays = last ? -1 : 1;
        run.maxPresses = 1;
        run.seasonEnds = last ? 1 : 0;
        if (counted) run.afterDay = [this](World& day) { afterDay(day); };
        runHeadless(w, run);
        if (last) judge();  // the redraw after the season's end
    }

    // The game copied as a load copies it (its file, with the generators and the port as they
    // are), one step played on the copy and then on the game, and the two next saves compared. The
    // game's step is played whatever became of the copy. An honest copy gives the honest answer where
    // the game gives one no screen could: the two must still agree.
    void replay(bool honest = false) {
        replayDue_ = false;
        World& w = world();
        const std::string saved = bytesOf(w);
        const Moment before = moment();
        std::unique_ptr<World> copy;
        try {
            copy = readSavedGameWorld(saved, "kopie.svc", w);
        } catch (const std::exception&) {
            // the day's own check has reported it
        }
        std::optional<std::string> fromCopy;
        if (copy) {
            ++result_.counts.comparisons;
            // The load's row in the season's load log is the one difference a load makes on purpose.
            Tsezona& season = copy->seasons[size_t(copy->seasonIndex)];
            if (season.loadLog.size() > w.seasons[size_t(w.seasonIndex)].loadLog.size())
                season.loadLog.pop_back();
            // The developer's switches live outside the file.
            copy->simulationMovesUser = w.simulationMovesUser;
            copy->showFinalTablesInSimulation = w.showFinalTablesInSimulation;
            std::unique_ptr<World> game = replaceWorld(std::move(copy));
            inCopy_ = true;
            honestCopy_ = honest;
            try {
                playOneStep(world(), false);
                fromCopy = bytesOf(world());
            } catch (const std::exception& e) {
                problem(RandomProblemKind::replay, std::string("the loaded copy's step raised: ") + e.what());
            }
            inCopy_ = honestCopy_ = false;
            replaceWorld(std::move(game));
            restore(before);
        }
        const int32_t impossibleBefore = answers_.impossible;
        playOneStep(w, true);
        if (!fromCopy) return;
        // The answers no screen could give in this step, each compared with the honest one.
        const int32_t impossibleHere = honest ? answers_.impossible - impossibleBefore : 0;
        const bool impossible = impossibleHere > 0;
        result_.counts.impossibleCompared += impossibleHere;
        SavedGameLayout layout{};
        const std::string fromGame = bytesOf(w, &layout);
        if (*fromCopy == fromGame) return;
        if (impossible)
            problem(RandomProblemKind::unchanged,
                    "an answer no screen could give at the season's end changed the game: " +
                        differenceText(fromGame, *fromCopy, layout));
        else
            problem(RandomProblemKind::replay, differenceText(fromGame, *fromCopy, layout));
        keepDifference(saved, fromGame, *fromCopy);
    }

    // The saves of a replay that differs, for whoever looks into it.
    void keepDifference(const std::string& saved, const std::string& fromGame, const std::string& fromCopy) {
        if (o_.differencesFolder.empty()) return;
        std::error_code error;
        std::filesystem::create_directories(o_.differencesFolder, error);
        const World& w = world();
        const std::string name = fmt::sprintf("seed%u_season%d_day%d_", o_.seed, w.seasonIndex, w.dayIndex);
        for (const auto& [suffix, bytes] :
             {std::pair{"saved.svc", &saved}, {"game.svc", &fromGame}, {"copy.svc", &fromCopy}})
            std::ofstream(o_.differencesFolder / (name + suffix), std::ios::binary) << *bytes;
    }

    // ---- the choices between presses: the team screen, the player card, the stadium ----------------

    void act() {
        World& w = world();
        ++result_.counts.actions;
        const int32_t kind = draw(100);
        const auto card = [this](Ttym& team, const TeamScreenRequest& r) { cardAction(team, r); };
        if (kind < 30 && coachesClub(w)) {
            onTeam(userTeamKey(w), card);
        } else if (kind < 55) {
            const int32_t clubs = std::min<int32_t>(w.currentLeague.clubCount, 24);
            if (clubs >= 1) onTeam(w.leagueTeams[size_t(1 + draw(clubs))].key.str(), card);
        } else if (kind < 70) {
            onTeam(randomClub(w), card);
        } else if (!coachesClub(w)) {
            return;
        } else if (kind < 82) {
            onTeam(userTeamKey(w), [this](Ttym& team, const TeamScreenRequest&) { stadiumAction(team); });
        } else if (kind < 90) {
            onTeam(userTeamKey(w), [this](Ttym& team, const TeamScreenRequest&) { youthAction(team); });
        } else {
            onTeam(userTeamKey(w), [this](Ttym& team, const TeamScreenRequest&) {
                TakerNames takers;
                clickLineupSlot(world(), draw(3), team, takers, chance(50));
            });
        }
    }

    // The team screen of the club, as every opener shows it and writes it back.
    void onTeam(const std::string& key, std::function<void(Ttym&, const TeamScreenRequest&)> action) {
        onScreen_ = std::move(action);
        openTeamScreen(world(), key, {});
        onScreen_ = nullptr;
        // The menu's own team judges the goals when it closes (a pitch bought may end the scenario).
        if (coachesClub(world()) && key == userTeamKey(world())) judge();
    }

    // A refused action is a valid choice that changes nothing: the game's save and the shown team
    // stay as they were.
    template <typename Action>
    void checked(bool refused, const Ttym& team, const char* what, Action&& action) {
        if (!refused) {
            action();
            return;
        }
        ++result_.counts.refusedActions;
        World& w = world();
        const std::string game = bytesOf(w), shown = teamBytes(team);
        action();
        if (bytesOf(w) != game || teamBytes(team) != shown)
            problem(RandomProblemKind::unchanged,
                    fmt::sprintf("the refused action %s changed the game", what));
    }

    // A player of the shown team and one of the buttons his card offers.
    void cardAction(Ttym& team, const TeamScreenRequest& request) {
        World& w = world();
        std::vector<int32_t> slots;
        for (int32_t s = 1; s <= kSquadSize; ++s)
            if (!team.players[size_t(s)].name.empty()) slots.push_back(s);
        if (slots.empty()) return;
        const int32_t slot = anyOf(slots);
        const PlayerCardModel card = playerCardModel(w, team, slot, teamViewMode(w, team, request), false);
        if (card.buttons.empty()) return;
        const CardAction action = anyOf(card.buttons).action;
        Tliga teamLeague;
        try {
            teamLeague = leagueOfTeam(team.key.str());
        } catch (const Error&) {
            // a team without a league: the empty record, as the card has it
        }
        const bool refused = !cardActionRefusals(w, team, slot, action, teamLeague).empty();
        try {
            checked(refused, team, cardActionCaption(action),
                    [&] { runCardAction(w, team, slot, action, teamLeague); });
        } catch (const Error& e) {
            // The card shows such an error in a box and the game goes on.
            problem(RandomProblemKind::error,
                    fmt::sprintf("the card's action %s raised: %s", cardActionCaption(action), e.what()));
        }
    }

    // The stadium dialog: 500 seats more or fewer, a better pitch or better facilities.
    void stadiumAction(Ttym& team) {
        World& w = world();
        if (chance(50)) {
            const int step = chance(50) ? +1 : -1;
            if (!(step > 0 ? canShowAddSeats(team) : canShowRemoveSeats(team))) return;  // no such button
            checked(orderSeatsRefusal(team, step).has_value(), team, "of the seats",
                    [&] { orderSeats(team, step); });
        } else {
            const StadiumPart part = chance(50) ? partPitch : partFacilities;
            checked(upgradeRefusal(w, team, part).has_value(), team, "of the stadium's quality",
                    [&] { upgradeQuality(w, team, part); });
        }
    }

    void youthAction(Ttym& team) {
        static const std::vector<std::string> kPositions = {"B", "O", "Z", "U"};
        World& w = world();
        const int32_t matches = 1 + draw(youthMatchesOffered(w));
        const std::string position = anyOf(kPositions);
        checked(youthCallUpRefusal(team).has_value(), team, "of the youth call-up",
                [&] { callUpYouth(w, team, position, matches); });
    }

    // ---- the developer panel -----------------------------------------------------------------------

    void developerChoices() {
        World& w = world();
        const int32_t kind = draw(100);
        if (kind < 2) {
            // The team switch: his top league's country, or another club of his league.
            const std::vector<std::string> items = teamSwitchItems(w);
            const int32_t item = draw(int32_t(items.size()));
            if (item == 0 && items[0].empty()) return;
            ++result_.counts.teamSwitches;
            switchManagedTeam(w, item);
            checkLoad(w, "the save after the team switch");
        } else if (kind < 5) {
            // A batch of presses, all or nothing; its days are checked between its presses.
            const HeadlessRunResult r =
                simulatePresses(w, 1 + draw(4), [this] { checkLoad(world(), "a batch's save"); });
            result_.counts.days += r.days;
            result_.counts.batchPresses += r.presses;
            judge();
        }
    }

    // ---- the season's end ----------------------------------------------------------------------------

    void endSeason() {
        World& w = world();
        if (o_.onLastDay)
            for (const std::string& p : o_.onLastDay(w, port_)) problem(RandomProblemKind::check, p);
        simulation_ = chance(30);
        w.simulationMovesUser = simulation_ && chance(50);
        w.showFinalTablesInSimulation = chance(50);
        const int32_t teamBefore = userTeamIdOf(w);
        const bool nationalBefore = !coachesClub(w);
        const int32_t season = w.seasonIndex;
        answers_ = {};
        impossibleEnd_ = chance(o_.impossiblePercent);
        if (impossibleEnd_)
            replay(true);
        else if (chance(kEndReplayPercent))
            replay();
        else if (seasonTransitionAllowed(w) && chance(15)) {
            runSeasonTransition(w);  // the developer's transition of the last day
            judge();
        } else {
            playOneStep(w, true);
        }
        // A press the game refused (the national coach's nomination declined) is pressed again; an
        // answer no screen could give there is compared with the honest one's game too.
        for (int32_t tries = 0; world().seasonIndex == season && !scenarioOver() && tries < kStuckPresses;
             ++tries) {
            if (impossibleEnd_)
                replay(true);
            else
                playOneStep(world(), true);
        }
        impossibleEnd_ = false;
        if (world().seasonIndex == season && scenarioOver()) return;
        if (world().seasonIndex == season) {
            problem(RandomProblemKind::error, "the season's end did not happen");
            result_.counts.seasonEnds = o_.seasons;
            return;
        }
        ++result_.counts.seasonEnds;
        tallySeasonEnd(teamBefore, nationalBefore);
        if (userTeamIdOf(world()) != teamBefore) ++result_.counts.jobChanges;
        world().simulationMovesUser = false;
        checkAutosaves();
        seasonStarts();
    }

    void seasonStarts() {
        World& w = world();
        checkLoad(w, "the season's first save");
        if (o_.onSeasonStart)
            for (const std::string& p : o_.onSeasonStart(w, port_)) problem(RandomProblemKind::check, p);
        // What was shown belongs to the checks until the season's start: a long career would keep it all.
        port_.boxes.clear();
        port_.contractRequests.clear();
        port_.evaluations.clear();
        port_.finalTablesInterest.clear();
        port_.teamScreens.clear();
        port_.rounds.clear();
        port_.amountPresets.clear();
        port_.exchanges.clear();
        port_.loanOffersShown.clear();
        port_.loanLengthsShown.clear();
        port_.waitProgress.clear();
        port_.waitScreenModes.clear();
    }

    // The season's autosaves load as every other save does.
    void checkAutosaves() {
        if (o_.userFolder.empty()) return;
        World& w = world();
        std::error_code error;
        const std::filesystem::path folder = savegamesFolder(w);
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".svc") continue;
            ++result_.counts.loads;
            const std::string name = entry.path().filename().string();
            try {
                readSavedGameWorld(readBytesFromFile(entry.path()), name, w);
            } catch (const std::exception& e) {
                problem(RandomProblemKind::load, "the load refuses the autosave " + name + ": " + e.what());
            }
        }
        std::filesystem::remove_all(folder, error);
    }

    const RandomPlayerOptions& o_;
    Random pick_;
    uint32_t clock_;
    ScriptedUiPort port_;
    RandomPlayerResult result_;
    bool simulation_ = false;
    bool replayDue_ = false;
    EndAnswers answers_;
    bool impossibleEnd_ = false;  // this season's end may answer what no screen could
    bool inCopy_ = false;         // a replay's copy plays: its answers are not the game's
    bool honestCopy_ = false;     // ... and gives the honest answer in place of an impossible one
    std::function<void(Ttym&, const TeamScreenRequest&)> onScreen_;
};

}  // namespace

RandomPlayerResult playRandomly(const RandomPlayerOptions& options) {
    return RandomPlayer(options).run();
}

}  // namespace kvr
