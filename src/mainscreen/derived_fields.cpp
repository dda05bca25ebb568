/*
 * Checks that values a saved game stores agree with the data they can be worked out from. Each
 * check recomputes a value from the world, compares it with the stored one and returns the first
 * difference as a Czech sentence with a section number, or nothing. derivedFields lists the
 * fields, with their source, how they are held and what keeps them current, and points to a check
 * where there is one. derivedFieldProblem runs those checks in table order. The world is only
 * read, and the checks rely on its main indexes having been found valid beforehand.
 */
#include "mainscreen/derived_fields.h"

#include <fmt/printf.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "competitions/cup.h"
#include "competitions/cup_state_check.h"
#include "core/strings.h"
#include "mainscreen/saved_competitions.h"
#include "season/league_round.h"
#include "season/season_calendar.h"
#include "season/season_goals.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {

namespace {

using Problem = std::optional<SavedGameProblem>;

// Upper limit for the league slots that the checks walk through, whatever club count the file
// gives.
constexpr int kActiveSlots = 24;
// Skills and ratings run from 0 to this value, both ends included.
constexpr int kLastSkill = 50;

Problem problem(int section, std::string text) {
    return SavedGameProblem{section, std::move(text)};
}
// A text that begins with a name, kept as written.
Problem named(int section, std::string text) {
    return SavedGameProblem{section, std::move(text), true};
}

// Id 0 stands for no team and gives "žádný", so the result fits into a sentence either way:
// "vítěze žádný" or "vítěze tým X".
std::string teamName(const World& w, int32_t id) {
    if (id == 0) return "žádný";
    return "tým " + shownValue(teamNameById(w, id), kShownNameChars);
}

std::string playerName(const Thrac& p) {
    return shownValue(playerDisplayName(p.name.str()), kShownNameChars);
}

int32_t slotCount(const World& w) {
    // Loops over the league's teams run from 1 to this count. Clamping keeps them inside the
    // slots: a stored count of 30 gives 24, and -1 gives 0, which skips the loops.
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, kActiveSlots);
}

template <typename List>
int64_t itemCountOf(const List& list) {
    // Made signed because formatInt64 takes a signed number.
    return int64_t(list.size());
}

// A club by its name from the league rows, else its key as the file holds it.
std::string clubByKey(const World& w, const std::string& key) {
    // The names are filed under lower-case keys, so the key is folded for the search. The fallback
    // quotes it with its letters as stored.
    const auto name = w.teamNames.find(toLower(key));
    return name != w.teamNames.end() ? shownValue(name->second, kShownNameChars) : quotedValue(key);
}

// A competition the season does not run, by the name of the definition of its id; an id that no
// definition has quoted as the file holds it.
std::string competitionOfId(const World& w, const std::string& id) {
    for (const auto* set : {&w.clubCupDefinitions, &w.cupDefinitions})
        for (const TCupInfo& info : *set)
            if (info.id.str() == id) return competitionName(info);
    return quotedValue(id);
}

const Tsezona& runningSeason(const World& w) {
    // The index is used unchecked, so seasonIndex must already be known to point into seasons.
    return w.seasons[size_t(w.seasonIndex)];
}

// ---- the competitions ----------------------------------------------------------------------------

Problem winnerProblem(const World& w) {
    for (const TCup* cup : savedCompetitions(w)) {
        // The winner is worked out again from the results and compared by team id, with 0 for no
        // winner. If the results give 0 but team 7 is stored, the message says the competition has
        // no winner yet and names team 7 as the one recorded.
        const int32_t due = winnerByResults(*cup);
        if (cup->data.winner == due) continue;
        // The qualification case is asked first: its due winner is 0 as well, and it would
        // otherwise be told that it has no winner "yet".
        const std::string given = isQualificationId(cup->info.id.str()) ? "kvalifikace vítěze nemá"
                                  : due == 0                            ? "soutěž ještě nemá vítěze"
                                             : "soutěž podle výsledků vyhrál " + teamName(w, due);
        return named(22, fmt::sprintf("%s: %s, ale jako vítěz je zapsán %s", competitionName(cup->info),
                                      given, teamName(w, cup->data.winner)));
    }
    return std::nullopt;
}

// Where a team left a stage: its path into a knock-out stage (a stage of two rounds at most is played
// as ties), its place in its group's table otherwise; none when it did not play there.
std::optional<int32_t> leavingPlace(const TCup& cup, size_t stage, int32_t teamId) {
    // The two kinds of stage answer with different numbers that share one use: the caller compares
    // the result with the place of a quota row. In a knock-out stage it is the path stored with
    // the team, in a group stage the row index plus one, so the top row gives 1. Both vectors are
    // indexed with the same stage, which must exist in the data and in the definition.
    const TStageData& state = cup.data.stages[stage];
    if (cup.info.stages[stage].rounds <= 2) {
        for (const TTeamAndPath& t : state.teams)
            if (t.teamId == teamId) return t.path;
        return std::nullopt;
    }
    for (const TGrp& g : state.groups)
        for (size_t k = 0; k < g.rows.size(); ++k)
            if (g.rows[k].teamId == teamId) return int32_t(k) + 1;
    return std::nullopt;
}

// A team that played an ended stage and stands in a stage its rows feed went on from it as the
// results give: by a row naming its place there and the path it entered by, a tie's winner within
// its competition or on to the tournament, a loser into a linked competition.
Problem advancedProblem(const World& w) {
    // For each team in each stage, the quota rows of that stage are followed back to the stage
    // they take teams from. The team is in order when at least one row explains its entry, or when
    // it played in none of the ended stages the rows lead to, as with a team that entered
    // directly.
    const std::vector<const TCup*> cups = savedCompetitions(w);
    for (const TCup* cup : cups)
        for (size_t s = 0; s < cup->data.stages.size() && s < cup->info.stages.size(); ++s) {
            const std::vector<TQuota>& rows = cup->info.stages[s].quotas;
            for (const TTeamAndPath& team : cup->data.stages[s].teams) {
                // fed means that the team was found in an ended source stage, admitted that a
                // row's terms also hold for it. Several rows may lead to the same stage, one for
                // each place, so a row that does not match proves nothing by itself and the
                // verdict waits until all rows are read.
                bool fed = false, admitted = false;
                std::string from;
                for (const TQuota& row : rows) {
                    const std::string source = row.source.str();
                    const auto found = std::find_if(cups.begin(), cups.end(), [&](const TCup* c) {
                        return c == cup ? source == cup->info.id.str() : c->info.id.str() == source;
                    });
                    // A row that names the competition's own id refers to an earlier stage of the
                    // same competition. Any other id is looked up among the saved competitions,
                    // and a row whose source is not among them is passed over.
                    const TCup* left = source == cup->info.id.str() ? cup
                                       : found != cups.end()        ? *found
                                                                    : nullptr;
                    if (!left) continue;
                    const auto stage = std::find_if(left->info.stages.begin(), left->info.stages.end(),
                                                    [&](const TStage& st) { return st.id == row.kind; });
                    const size_t t = size_t(stage - left->info.stages.begin());
                    // The tests run in this order because the later ones index the stage. Besides
                    // a stage that does not exist, it passes over a stage of the same competition
                    // that is not earlier than this one, and a stage still being played, whose
                    // results decide nothing yet.
                    if (stage == left->info.stages.end() || t >= left->data.stages.size() ||
                        (left == cup && t >= s) || !left->data.stages[t].completed)
                        continue;
                    // No place means that the team did not play in that stage, so this row says
                    // nothing about it.
                    const std::optional<int32_t> place = leavingPlace(*left, t, team.teamId);
                    if (!place) continue;
                    fed = true;
                    from = stagePlace(left->info, t);
                    // Both numbers must agree. If a row takes place 2 into path 1, a team that
                    // finished second but stands on path 3 is not admitted by it, though it still
                    // counts as fed.
                    if (row.place != *place || row.path != team.path) continue;
                    if (stage->rounds <= 2) {
                        // The place alone does not tell who won a tie, so the tie is tallied. A
                        // normal row wants the winner, and a row into a competition linked from
                        // the source wants the loser. The two flags must therefore differ: won
                        // with losers false passes, lost with losers true passes, and equal flags
                        // reject the row.
                        const bool won = tallyTie(left->data.stages[t], team.teamId).won();
                        const bool losers = std::find(left->linkedCups.begin(), left->linkedCups.end(),
                                                      cup) != left->linkedCups.end();
                        if (won == losers) continue;
                    }
                    admitted = true;
                }
                // from holds the last source stage in which the team was found, and that is the
                // one the message names.
                if (fed && !admitted)
                    return named(22, fmt::sprintf("%s: %s do fáze vstoupil z fáze %s, kterou tak neopustil",
                                                  stagePlace(cup->info, s), teamName(w, team.teamId), from));
            }
        }
    return std::nullopt;
}

Problem userTakesPartProblem(const World& w) {
    // The stored flag is compared with the entries as they stand for the team the user has now. It
    // can be wrong in both directions, and each has its own sentence. Both sentences take the
    // competition first and the team second, because they share one argument list.
    const int32_t user = userTeamId(w);
    for (const TCup* cup : savedCompetitions(w))
        if (cup->userTakesPart != takesPart(*cup, user))
            return named(22,
                         fmt::sprintf(cup->userTakesPart ? "%s: soutěž je zapsána jako soutěž Vašeho týmu, "
                                                           "ale %s v ní nehraje"
                                                         : "%s: %s v soutěži hraje, ale není zapsána jako "
                                                           "soutěž Vašeho týmu",
                                      competitionName(cup->info), teamName(w, user)));
    return std::nullopt;
}

Problem friendlyLeagueProblem(const World& w) {
    // The tournament of the season decides whether the friendly league should exist, so the flag
    // is refused both when it is set without need and when it is missing.
    const bool due = seasonTournament(w).friendlyLeague;
    if (w.nationalLeagueActive == due) return std::nullopt;
    return problem(4, due ? "Sezóna hraje přátelskou reprezentační ligu, ale uložená hra ji nemá"
                          : "Uložená hra má přátelskou reprezentační ligu, ale sezóna ji nehraje");
}

// ---- the season's record -------------------------------------------------------------------------

// Each competition of the running season once, with its winner and the user's progress as its state
// gives them.
Problem seasonEntryProblem(const World& w) {
    // Entries are matched to the running competitions by id, and the checks go from identity to
    // content: an unknown competition first, then a second entry for the same one, then the winner
    // and the user's progress. The later checks need the competition that the first one found.
    const std::vector<const TCup*> cups = savedCompetitions(w);
    const int32_t user = userTeamId(w);
    std::set<std::string> seen;
    for (const TSeasonCupEntry& e : runningSeason(w).cups) {
        const std::string id = e.cupId.str();
        const auto cup =
            std::find_if(cups.begin(), cups.end(), [&](const TCup* c) { return c->info.id.str() == id; });
        if (cup == cups.end())
            return problem(
                9, fmt::sprintf("Záznam sezóny má soutěž %s, kterou sezóna nehraje", competitionOfId(w, id)));
        const std::string name = competitionName((*cup)->info);
        // insert reports false when the id is already in the set, so the second entry of a
        // competition is refused even if it equals the first.
        if (!seen.insert(id).second)
            return named(9, fmt::sprintf("%s: soutěž má v záznamu sezóny dva řádky", name));
        if (e.winner != (*cup)->data.winner)
            return named(9, fmt::sprintf("%s: záznam sezóny má vítěze %s, soutěž %s", name,
                                         teamName(w, e.winner), teamName(w, (*cup)->data.winner)));
        // Progress is worked out for the user's present team, since a change of team during the
        // season changes which team it describes.
        const int32_t reached = stageReached(**cup, user);
        if (e.reached != reached)
            return named(9, fmt::sprintf("%s: záznam sezóny má postup Vašeho týmu %s, soutěž dává %s", name,
                                         formatInt64(e.reached), formatInt64(reached)));
    }
    return std::nullopt;
}

Problem seasonRecordProblem(const World& w) {
    // Past seasons are checked for their kind and rating only. The running one, picked out by its
    // index, goes on to the league, the goal and the place history, which can still be compared
    // with the current league.
    for (size_t s = 0; s < w.seasons.size(); ++s) {
        const Tsezona& z = w.seasons[s];
        const bool running = s == size_t(w.seasonIndex);
        const std::string season = fmt::sprintf("Sezóna %s", formatInt64(int64_t(s) + 1));
        // A season belongs to the team the user coached at its end; the running one to his team now,
        // while its flag tells what the season was built for (the developer's switch keeps that).
        if (running && z.teamId != userTeamId(w))
            return problem(9, fmt::sprintf("%s má zapsaný tým %s, ale trénujete tým %s", season,
                                           shownValue(teamNameById(w, z.teamId), kShownNameChars),
                                           shownValue(teamNameById(w, userTeamId(w)), kShownNameChars)));
        if (!running && z.national != isNationalTeamId(w, z.teamId))
            return problem(
                9, fmt::sprintf(z.national ? "%s je zapsána jako sezóna reprezentace, ale skončila "
                                             "s klubem %s"
                                           : "%s je zapsána jako sezóna klubu, ale skončila s týmem %s",
                                season, shownValue(teamNameById(w, z.teamId), kShownNameChars)));
        // A finished season was rated at its end; the running one is rated on its last day.
        const bool lastDay = running && w.dayIndex + 1 == int32_t(w.calendar.size());
        // A finished season needs a rating from 1 to 5. The running one must have 0, except on its
        // last calendar day, when either 0 or 1 to 5 is accepted. With 300 days, a rating of 4 is
        // fine at day index 299 and refused at 298.
        if (running ? (z.rating != 0 && !(lastDay && z.rating >= 1 && z.rating <= 5))
                    : (z.rating < 1 || z.rating > 5))
            return problem(9, fmt::sprintf("%s má hodnocení %s, %s", season, formatInt64(z.rating),
                                           running ? "ale ještě neskončila" : "smí mít 1 až 5"));
        // What follows compares with the current league, which says nothing about seasons that are
        // over.
        if (!running) continue;
        // The season stores the league as an index while the current league is known by its code,
        // so the code is turned into an index first. The message gives the name of the stored
        // league when its index is valid, and otherwise the bare number.
        if (z.league != leagueIndexByCode(w, w.currentLeague.code.str()))
            return problem(
                9, fmt::sprintf("%s má zapsanou ligu %s, ale hraje se liga %s", season,
                                z.league >= 1 && size_t(z.league) < w.leagues.size()
                                    ? shownValue(w.leagues[size_t(z.league)].name.str(), kShownNameChars)
                                    : formatInt64(z.league),
                                shownValue(w.currentLeague.name.str(), kShownNameChars)));
        // Here the club count is taken as stored, without the limit of slotCount, since it only
        // bounds the expected place and indexes nothing.
        const int32_t clubs = w.currentLeague.clubCount;
        // A national team plays no league, so the goal and the place history must both be empty. A
        // club season needs a goal that fits its expected place.
        if (isNationalTeamSeason(w, z)) {
            if (z.goal.code != 0 || z.goal.expectedPosition != 0)
                return problem(9, season + " reprezentace má cíl v lize");
            if (!z.positionHistory.empty())
                return problem(9, season + " reprezentace má místa v průběhu ligy");
        } else {
            // The board's league goal is what the place it expected gives.
            const int32_t expected = z.goal.expectedPosition;
            // The range is tested before the goal is worked out, so seasonGoalCode gets a place
            // that exists in the league. In a league of 16, both 0 and 17 are refused.
            if (expected < 1 || expected > clubs)
                return problem(9, fmt::sprintf("%s má očekávané %s. místo v lize o %s", season,
                                               formatInt64(expected), teamsText(clubs)));
            // The goal is derived from the expected place and must equal the stored code. One
            // difference passes: promotion is due and the top places are stored. The opposite
            // case, with the top places due and promotion stored, is refused.
            const int32_t due = seasonGoalCode(w, expected, 1);
            // (A reserve team cannot go up: its board asks for the top places instead.)
            if (z.goal.code != due && !(due == goalPromotion && z.goal.code == goalTopPlaces))
                return problem(9, fmt::sprintf("%s má cíl v lize %s, očekávané %s. místo dává cíl %s", season,
                                               quotedValue(seasonGoalText(w, z.goal.code)),
                                               formatInt64(expected), quotedValue(seasonGoalText(w, due))));
        }
    }
    return std::nullopt;
}

// The season's course in the league: the user's place after each round played, as the rounds'
// results give it (none for a national coach).
Problem positionHistoryProblem(const World& w) {
    // The places are worked out again from the rounds and compared as whole lists first, so the
    // usual case ends at once. The details below serve only to word the message.
    const std::vector<uint8_t>& kept = runningSeason(w).positionHistory;
    const std::vector<uint8_t> due = userLeaguePlaces(w);
    if (kept == due) return std::nullopt;
    const std::string season = fmt::sprintf("Sezóna %s", formatInt64(int64_t(w.seasonIndex) + 1));
    // The lengths are compared before the contents for two reasons: a differing count deserves its
    // own sentence, and std::mismatch below reads as many items from the second list as the first
    // one has.
    if (kept.size() != due.size())
        return problem(
            9, fmt::sprintf("%s má v průběhu ligy %s, odehraná kola jich Vašemu týmu dávají %s", season,
                            roundsText(int32_t(kept.size())), formatInt64(itemCountOf(due))));
    // The lists have equal length and are not equal, so a differing item exists and k is a valid
    // index into both. Rounds are counted from 1 in the message: a difference at index 4 is
    // reported as round 5.
    const size_t k = size_t(std::mismatch(kept.begin(), kept.end(), due.begin()).first - kept.begin());
    return problem(9,
                   fmt::sprintf("%s má po %s. kole ligy zapsané %s. místo, výsledky kol dávají týmu %s "
                                "%s. místo",
                                season, formatInt64(int64_t(k) + 1), formatInt64(kept[k]),
                                shownValue(w.leagueTeams[size_t(w.userTeamSlot)].name.str(), kShownNameChars),
                                formatInt64(due[k])));
}

// The season's history holds the league's table and best players as the last league day left them.
Problem seasonHistoryProblem(const World& w) {
    const Tsezona& season = runningSeason(w);
    // Starts as an empty season record. Before the first league day nothing is copied into it, so
    // the stored table and award lists must then be empty too.
    Tsezona due;
    // Only the days before dayIndex count as played, and the current day is still to come.
    // dayIndex must not exceed the length of the calendar, because the iterator is moved by it
    // without a test.
    const bool leagueDayPlayed = std::any_of(w.calendar.begin(), w.calendar.begin() + w.dayIndex,
                                             [](const TCalendarDay& d) { return d.code == kLeagueDayCode; });
    // The same routine that writes the record during play fills the comparison copy, so the two
    // cannot differ merely in the way they are built.
    if (leagueDayPlayed) copyLeagueToHistory(w, due);
    if (season.leagueTable != due.leagueTable)
        return problem(9,
                       "Tabulka ligy v záznamu sezóny se liší od tabulky, jak ji nechal poslední ligový den");
    if (season.awardLists != due.awardLists)
        return problem(9, "Nejlepší hráči ligy v záznamu sezóny se liší od statistik ligy");
    return std::nullopt;
}

// A club competition's holder is the winner its last season recorded (the world's own holder in the
// first season).
Problem holderProblem(const World& w) {
    // The first season has no season before it to compare with, and the index below would be
    // negative.
    if (w.seasonIndex < 1) return std::nullopt;
    const Tsezona& last = w.seasons[size_t(w.seasonIndex) - 1];
    for (const TCupInfo& def : w.clubCupDefinitions) {
        const auto entry = std::find_if(last.cups.begin(), last.cups.end(),
                                        [&](const TSeasonCupEntry& e) { return e.cupId == def.id; });
        // A competition without an entry in last season's record leaves nothing to compare, so its
        // holder is accepted as it stands.
        if (entry == last.cups.end()) continue;
        const int32_t winner = entry->winner;
        // The record keeps the winner as a team id, the definition keeps the holder as a key. An
        // id of 0 or one outside the directory becomes an empty key, so a competition that nobody
        // won must have no holder.
        const std::string due = winner > 0 && size_t(winner) < w.teamKeys.size()
                                    ? w.teamKeys[size_t(winner)].str()
                                    : std::string();
        if (def.holderKey.str() == due) continue;
        return named(22, fmt::sprintf("%s: držitelem je zapsán %s, minulou sezónu soutěž vyhrál %s",
                                      competitionName(def),
                                      def.holderKey.empty() ? std::string("žádný tým")
                                                            : "tým " + clubByKey(w, def.holderKey.str()),
                                      due.empty() ? std::string("žádný tým") : teamName(w, winner)));
    }
    return std::nullopt;
}

// ---- the league's teams --------------------------------------------------------------------------

// The board's predictions: every place of the league once.
Problem predictionProblem(const World& w) {
    // Each of the n teams needs a place in 1..n that no other team has, which leaves no place
    // without a team. With 3 clubs, the places 1, 3, 3 fail at the third team, and the missing 2
    // needs no test of its own.
    const int32_t clubs = slotCount(w);
    // One item more than there are clubs, because places are used as indexes from 1 and item 0
    // stays unused.
    std::vector<bool> taken(size_t(clubs) + 1, false);
    for (int s = 1; s <= clubs; ++s) {
        const Ttym& team = w.leagueTeams[size_t(s)];
        const int32_t place = team.predictedPosition;
        // The range tests must stand before the lookup: they keep a place such as -1 or 99 from
        // being used as an index into taken.
        if (place < 1 || place > clubs || taken[size_t(place)])
            return problem(18, fmt::sprintf("Tým %s má od vedení předpověď %s. místa, %s",
                                            shownValue(team.name.str(), kShownNameChars), formatInt64(place),
                                            place < 1 || place > clubs
                                                ? "liga má místa 1 až " + formatInt64(clubs)
                                                : std::string("které už předpověď jiného týmu má")));
        // Marked only after the team has passed, so a place that is already taken belongs to an
        // earlier slot.
        taken[size_t(place)] = true;
    }
    return std::nullopt;
}

// A loan keeps the player's record at his club and a copy at the borrower's: a club of another
// league keeps his record in the store, a club of the league in its slot.
Problem loanProblem(const World& w) {
    // Two kinds of loan are told apart by where the trace is. A loan from another league shows in
    // the borrower's copy as a lender's key and name. A loan within the league shows in the
    // lender's own record as a negative value. The squads of all league slots are searched for
    // both.
    const int32_t clubs = slotCount(w);
    for (int s = 1; s <= clubs; ++s) {
        const Ttym& team = w.leagueTeams[size_t(s)];
        const std::string club = shownValue(team.name.str(), kShownNameChars);
        for (int p = 1; p <= kSquadSize; ++p) {
            const Thrac& player = team.players[size_t(p)];
            // A squad slot with no name holds no player, so whatever other fields it has are not
            // looked at.
            if (player.name.empty()) continue;
            const std::string lender = player.loanClubKey.str();
            // Key and name are written together, so one without the other means a broken record.
            // Once this has passed, the checks below can go by the key alone. The next one also
            // guards the lookup after it, because at() would throw for a lender that is not in the
            // store.
            if (lender.empty() != player.loanClubName.empty())
                return problem(
                    18, fmt::sprintf("Hráč %s týmu %s má hostování napůl zapsané", playerName(player), club));
            // The loan's end puts the player back into the lender's stored record: a club of the
            // league would then stand in the store beside its slot.
            if (!lender.empty() && !w.teamStore.count(lender))
                return problem(18,
                               fmt::sprintf("Hráč %s týmu %s je na hostování z klubu %s, ale hostovat lze "
                                            "jen z klubu jiné ligy",
                                            playerName(player), club, clubByKey(w, lender)));
            // The loan's end writes him over the lender's own record of him: a lender that never had
            // him would lose him from the game.
            if (!lender.empty() && playerSlotByName(w.teamStore.at(lender)->team(), player.name.str()) == 0)
                return problem(18, fmt::sprintf("Hráč %s týmu %s je na hostování z klubu %s, který ho nemá",
                                                playerName(player), club, clubByKey(w, lender)));
            // The club's own record of a player it lent within the league: the borrower holds the copy.
            if (player.value >= 0 || player.contractYears <= 0) continue;
            // A negative value holds the slot of the other club. If slot 3 lends a player to slot
            // 5, his record in slot 3 has value -5 and contract years above 0, while the copy in
            // slot 5 has value -3 and contract years below 0. The sign of the years is what tells
            // the lender's record from the copy.
            const int32_t borrower = -player.value;
            // Null when the number is no slot of this league. The message then shows the bare
            // number in place of a team name.
            const Ttym* other =
                borrower >= 1 && borrower <= clubs ? &w.leagueTeams[size_t(borrower)] : nullptr;
            // 0 stands for no copy found. A loan to the club's own slot is treated the same way,
            // since a club cannot borrow from itself.
            const int32_t copy = other && borrower != s ? playerSlotByName(*other, player.name.str()) : 0;
            // The copy has to point back to this slot and carry the negative years of a borrowed
            // player. A player of the same name without both marks does not count. When copy is 0,
            // the other tests are skipped, so a null other is not read.
            if (copy == 0 || other->players[size_t(copy)].value != -s ||
                other->players[size_t(copy)].contractYears >= 0)
                return problem(18, fmt::sprintf("Hráč %s týmu %s je na hostování v týmu %s, který ho nemá",
                                                playerName(player), club,
                                                other ? shownValue(other->name.str(), kShownNameChars)
                                                      : formatInt64(borrower)));
        }
    }
    return std::nullopt;
}

// ---- the world's tables --------------------------------------------------------------------------

// The current league is the league of its code as the leagues hold it; the game repairs a money
// fraction with a zero term to 1/1 in the current league alone.
Problem currentLeagueProblem(const World& w) {
    // The league is found by its code and not by a stored index, so the comparison holds wherever
    // the league stands in the list.
    const int32_t l = leagueIndexByCode(w, w.currentLeague.code.str());
    if (l < 1 || size_t(l) >= w.leagues.size()) return std::nullopt;  // refused before
    const Tliga &a = w.currentLeague, &b = w.leagues[size_t(l)];
    // One difference is allowed. If the list holds a fraction such as 3/0 and the current league
    // 1/1, they count as equal. With any other value in the current league the two fractions must
    // match term by term.
    const bool repaired = (b.moneyFraction.numerator == 0 || b.moneyFraction.denominator == 0) &&
                          a.moneyFraction.numerator == 1 && a.moneyFraction.denominator == 1;
    // The fields are compared one by one, so a field added to the league type is checked only once
    // it is named here.
    const bool same = a.name == b.name && a.clubCount == b.clubCount && a.country == b.country &&
                      a.promoted == b.promoted && a.relegated == b.relegated &&
                      a.promotionTargets == b.promotionTargets &&
                      a.relegationTargets == b.relegationTargets && a.countryName == b.countryName &&
                      a.level == b.level && a.spareText1 == b.spareText1 && a.spareText2 == b.spareText2 &&
                      a.cycles == b.cycles && a.attendancePercent == b.attendancePercent &&
                      a.relegationAssignments == b.relegationAssignments && a.cupName == b.cupName &&
                      (repaired || (a.moneyFraction.numerator == b.moneyFraction.numerator &&
                                    a.moneyFraction.denominator == b.moneyFraction.denominator));
    if (same) return std::nullopt;
    return problem(17, fmt::sprintf("Aktuální liga %s se liší od svého záznamu mezi ligami",
                                    shownValue(b.name.str(), kShownNameChars)));
}

Problem countryLeaguesProblem(const World& w) {
    // Each country's leagues, and its clubs that play outside its leagues (those of the other clubs
    // and foreign clubs of a league).
    std::vector<std::vector<int32_t>> due(w.countries.size());
    // Leagues are visited by rising index, so each country's list comes out in rising order. The
    // stored list must match it in order as well as in content, since the vectors are compared
    // directly.
    for (int32_t l = 1; l < w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const int32_t country = w.countryCodeMap.find(w.leagues[size_t(l)].country.str());
        // A league whose country code is not known belongs to no country here and is left out. The
        // test also keeps an index outside the list from being used.
        if (country >= 0 && size_t(country) < due.size()) due[size_t(country)].push_back(l);
    }
    // Holds one list of club keys for each country, in the order of the countries, and is indexed
    // below together with them.
    const std::vector<std::vector<std::string>> abroad = clubsPlayingAbroad(w);
    for (size_t i = 0; i < w.countries.size(); ++i) {
        const Tcountry& c = w.countries[i];
        const std::string name = shownValue(c.name.str(), kShownNameChars);
        if (c.leagues != due[i])
            return problem(14, fmt::sprintf("Země %s má zapsané jiné ligy, než které jí patří", name));
        // The clubs are compared as sets, because their order carries no meaning. A set hides
        // repeated keys, so the sizes are compared too: the stored keys a, a, b make a set of 2
        // from 3 items and are refused.
        std::set<std::string> listed;
        for (const auto& key : c.otherClubKeys) listed.insert(key.str());
        if (listed != std::set<std::string>(abroad[i].begin(), abroad[i].end()) ||
            listed.size() != c.otherClubKeys.size())
            return problem(
                14, fmt::sprintf("Země %s má zapsané jiné kluby mimo své ligy, než které hrají jinde", name));
    }
    return std::nullopt;
}

// A country's ratings and its candidates' skills are taken from players, within a skill's range.
Problem countrySkillProblem(const World& w) {
    // Only the range can be tested, since the players these numbers were taken from have changed
    // in the meantime. A value of 50 passes, 51 and -1 do not.
    for (const Tcountry& c : w.countries) {
        const std::string name = shownValue(c.name.str(), kShownNameChars);
        for (int8_t r :
             {c.ratings.goalkeeper, c.ratings.defenders, c.ratings.midfielders, c.ratings.forwards})
            if (r < 0 || r > kLastSkill)
                return problem(14, fmt::sprintf("Země %s má hodnocení týmu %s mimo 0 až %d", name,
                                                formatInt64(r), kLastSkill));
        // The loop goes over pointers so that the four pools are read where they are and not
        // copied.
        for (const TRepreHracArray* pool :
             {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
            for (const TRepreHrac& p : *pool)
                if (p.fs < 0 || p.fs > kLastSkill || p.ts < 0 || p.ts > kLastSkill)
                    return problem(
                        14, fmt::sprintf("Kandidát %s země %s má dovednosti %s/%s mimo 0 až %d",
                                         shownValue(playerDisplayName(p.name.str()), kShownNameChars), name,
                                         formatInt64(p.fs), formatInt64(p.ts), kLastSkill));
    }
    return std::nullopt;
}

// Clubs take the directory's ids 1 .. clubTeamCount - 1, one for each club of the leagues; each
// has its own starting strength for the world's trading.
Problem directoryProblem(const World& w) {
    // Summed in 64 bits, so that large club counts from a file do not overflow the total.
    int64_t clubs = 0;
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l)
        clubs += w.leagues[size_t(l)].clubCount;
    // The stored count includes the unused id 0. Leagues of 16, 14 and 14 clubs make 44, so the
    // count must be 45. The message takes the 1 off again to show the clubs themselves.
    if (w.clubTeamCount != clubs + 1)
        return problem(1, fmt::sprintf("Adresář týmů má %s, ligy jich mají %s",
                                       countText(int64_t(w.clubTeamCount) - 1, "klub", "kluby", "klubů"),
                                       formatInt64(clubs)));
    // Starts at 1, as id 0 stands for no team. The loop covers the whole key list, so a gap after
    // the clubs is refused as well.
    for (size_t id = 1; id < w.teamKeys.size(); ++id)
        if (w.teamKeys[id].empty())
            return problem(1,
                           fmt::sprintf("Adresář týmů nemá u čísla %s žádný tým", formatInt64(int64_t(id))));
    // The list has an item for id 0 too, hence the comparison with the full count. The message
    // states the size of the list and the number of clubs.
    if (w.teamOrigins.size() != size_t(w.clubTeamCount))
        return problem(
            20, fmt::sprintf("Výchozích sil klubů je %s, klubů %s", formatInt64(itemCountOf(w.teamOrigins)),
                             formatInt64(int64_t(w.clubTeamCount) - 1)));
    return std::nullopt;
}

// Each group's letter is its place among the stage's groups.
Problem groupLetterProblem(const World& w) {
    for (const TCup* cup : savedCompetitions(w))
        for (size_t s = 0; s < cup->data.stages.size() && s < cup->info.stages.size(); ++s) {
            // The data and the definition of a competition may hold different numbers of stages,
            // so the loop above stops at the shorter of the two.
            const std::vector<TGrp>& groups = cup->data.stages[s].groups;
            // Letters run from "A" by position and start again after 26 groups: index 0 gives "A",
            // 25 gives "Z" and 26 gives "A" once more. A group out of order therefore shows at its
            // own index.
            for (size_t g = 0; g < groups.size(); ++g)
                if (groups[g].letter.str() != std::string(1, char('A' + g % 26)))
                    return named(
                        22, fmt::sprintf("%s: %s. skupina má písmeno %s", stagePlace(cup->info, s),
                                         formatInt64(int64_t(g) + 1), quotedValue(groups[g].letter.str())));
        }
    return std::nullopt;
}

// A tie's winner is marked on his last match of a stage he goes on from; a second leg carries the
// first leg's score, as the match was played from it.
Problem matchMarkProblem(const World& w) {
    // Works in two steps for each stage: first it collects where marks are due, then it walks
    // through the played matches and compares both sides with that set. A mark that is missing and
    // a mark too many are both found this way.
    for (const TCup* cup : savedCompetitions(w)) {
        // Whether it is a club competition is decided by object identity: the pointer is searched
        // among the world's club competitions.
        const bool club = std::any_of(w.clubCups.begin(), w.clubCups.end(),
                                      [cup](const CupPtr& c) { return c.get() == cup; });
        const bool qualification = isQualificationId(cup->info.id.str());
        for (size_t s = 0; s < cup->data.stages.size() && s < cup->info.stages.size(); ++s) {
            const TStage& def = cup->info.stages[s];
            const TStageData& stage = cup->data.stages[s];
            // Each item is round, match and side of a match where a team should be marked. Rounds
            // and matches count from 0, sides are 1 or 2, the same numbers the loops below use.
            std::set<std::tuple<int32_t, int32_t, int>> marks;
            // Marks are due only in a tie stage that has ended. The last stage has none, as nobody
            // goes on from it, except in a qualification, whose last stage still sends teams on.
            // In all other cases the set stays empty, and any mark found is refused.
            if (def.rounds <= 2 && stage.completed && (qualification || !cup->isLastStage(int32_t(s))))
                for (const TTeamAndPath& t : stage.teams)
                    if (const TieTally tie = tallyTie(stage, t.teamId); tie.won() && tie.lastRound >= 0)
                        marks.insert({tie.lastRound, tie.lastMatch, tie.lastSide});
            // Tells whether the second round of this stage is a return match: in a club
            // competition with stages of two rounds, or in a qualification stage without groups.
            // Elsewhere a second round is an ordinary one and must carry no earlier score.
            const bool legs = (club && def.rounds == 2) || (qualification && def.groups == 0);
            for (size_t r = 0; r < stage.rounds.size(); ++r)
                for (size_t i = 0; i < stage.rounds[r].size(); ++i) {
                    const Tzps& m = stage.rounds[r][i];
                    // Matches still to be played are passed over, so neither their marks nor a
                    // carried score are judged yet.
                    if (!isPlayed(m)) continue;
                    const std::string at = stagePlace(cup->info, s) + ", zápas " +
                                           shownValue(m.teams[1].name.str(), kShownNameChars) + " - " +
                                           shownValue(m.teams[2].name.str(), kShownNameChars);
                    for (int side = 1; side <= 2; ++side)
                        if (m.teams[size_t(side)].marked != (marks.count({int32_t(r), int32_t(i), side}) > 0))
                            return named(
                                22, fmt::sprintf(
                                        m.teams[size_t(side)].marked
                                            ? "%s: tým %s je označen jako postupující, ale "
                                              "dvojzápas nevyhrál"
                                            : "%s: tým %s dvojzápas vyhrál, ale není označen "
                                              "jako postupující",
                                        at, shownValue(m.teams[size_t(side)].name.str(), kShownNameChars)));
                    // Looked up only for a return match. Null otherwise, or when the stage holds
                    // no first match for this pair.
                    const Tzps* first = legs && r == 1 ? firstLegOf(stage, m) : nullptr;
                    const bool due = legs && r == 1;
                    // The teams change sides between the legs, so the goals are compared
                    // crosswise. After A - B 2:1, the return B - A must carry 1 for B on side 1
                    // and 2 for A on side 2. A return without a first match is refused before its
                    // goals are read. Any other match must carry 0 and 0.
                    if (m.secondLeg != due ||
                        (due && (!first || m.teams[1].firstLegGoals != first->teams[2].goals ||
                                 m.teams[2].firstLegGoals != first->teams[1].goals)) ||
                        (!due && (m.teams[1].firstLegGoals != 0 || m.teams[2].firstLegGoals != 0)))
                        return named(22,
                                     fmt::sprintf("%s: zápas nenese skóre prvního zápasu, jak se hrál", at));
                }
        }
    }
    return std::nullopt;
}

// A country as the screens name it; a code no country has quoted as the file holds it.
std::string countryText(const World& w, const std::string& code) {
    // A negative index means that the code is unknown. Even for a known country, nameOrKey falls
    // back to the quoted code when the name cannot be shown as it is.
    const int32_t c = w.countryCodeMap.find(code);
    if (c >= 0 && size_t(c) < w.countries.size()) return nameOrKey(w.countries[size_t(c)].name.str(), code);
    return quotedValue(code);
}

// The leagues' rows name each club and its country as its own record does; no player's match is
// left marked between days.
Problem clubRowProblem(const World& w) {
    // Leagues and their rows are both counted from 1. The second half of each condition keeps a
    // stored count from running past the list it describes.
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        // The clubs of the current league live in the league slots, those of the other leagues in
        // the store, so this flag decides where a club's own record is looked for.
        const bool current = league.code == w.currentLeague.code;
        for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
            const TLeagueClub& row = league.clubs[size_t(r)];
            const Ttym* team = nullptr;
            // The slot is found by the club's key, because a row number in the league need not be
            // the slot number.
            if (current) {
                for (int s = 1; s <= slotCount(w); ++s)
                    if (w.leagueTeams[size_t(s)].key == row.key) team = &w.leagueTeams[size_t(s)];
            } else if (const auto stored = w.teamStore.find(row.key.str()); stored != w.teamStore.end()) {
                team = &stored->second->team();
            }
            if (!team) continue;  // refused before
            const std::string leagueName = shownValue(league.name.str(), kShownNameChars);
            if (row.name.str() != team->name.str())
                return problem(16, fmt::sprintf("Řádek ligy %s jmenuje klub %s, ale jeho záznam tým %s",
                                                leagueName, shownValue(row.name.str(), kShownNameChars),
                                                shownValue(team->name.str(), kShownNameChars)));
            // The codes are compared exactly as stored. Two spellings of one country are therefore
            // a difference, though both may lead to the same name.
            if (row.country.str() != team->country.str()) {
                std::string listed = countryText(w, row.country.str()),
                            own = countryText(w, team->country.str());
                // Codes of one country in another letter case: the codes are what differs.
                if (listed == own) {
                    listed = quotedValue(row.country.str());
                    own = quotedValue(team->country.str());
                }
                return problem(
                    16, fmt::sprintf("Řádek ligy %s uvádí u klubu %s zemi %s, ale záznam klubu zemi %s",
                                     leagueName, shownValue(row.name.str(), kShownNameChars), listed, own));
            }
        }
    }
    // The mark is wanted at 0 for every named player in the league's slots. Empty squad slots are
    // passed over.
    for (int s = 1; s <= slotCount(w); ++s)
        for (const Thrac& p : w.leagueTeams[size_t(s)].players)
            if (!p.name.empty() && p.playedToday != 0)
                return problem(
                    18, fmt::sprintf("Hráč %s týmu %s má zapsaný zápas dne, který už skončil", playerName(p),
                                     shownValue(w.leagueTeams[size_t(s)].name.str(), kShownNameChars)));
    return std::nullopt;
}

// The coming days carry the captions their rounds give.
Problem captionProblem(const World& w) {
    // The whole calendar is built again from the season and compared by day index. The comparison
    // begins after the current day, because only the days to come are still described by their
    // rounds, and it ends with the shorter of the two calendars.
    const std::vector<TCalendarDay> made = seasonCalendarDays(w);
    for (size_t d = size_t(w.dayIndex) + 1; d < w.calendar.size() && d < made.size(); ++d)
        if (w.calendar[d].caption != made[d].caption)
            return problem(6, fmt::sprintf("Den %s má popis %s, jeho kolo je %s", formatInt64(int64_t(d)),
                                           quotedValue(w.calendar[d].caption.str()),
                                           quotedValue(made[d].caption.str())));
    return std::nullopt;
}

}  // namespace

// Gives the same table on every call. It is built at the first one and not changed afterwards, so
// references to its entries stay valid.
const std::vector<DerivedField>& derivedFields() {
    // Each entry names the field, what it follows from, how the stored value is treated, which
    // code keeps it up to date, and the check to run. The check is nullptr where the value is
    // compared elsewhere, recomputed before use, held to a range, or cannot be derived. An entry's
    // place matters, since the checks run from top to bottom and the first difference decides the
    // message. The texts describe the rules in words only, so a change to a check or to the code
    // that writes a field has to be carried over to them by hand.
    static const std::vector<DerivedField> fields = {
        // ---- the competitions
        {"TCup.info (the running competitions' definitions)",
         "the definitions they were made from: the saved sets of club and national-team competitions, the "
         "current league, its country's national cup, the pre-season tournament and the friendly league",
         "compared (madeFromProblem)",
         "TCup::Create when the season makes the competition; its sources change only at the season's end",
         nullptr},
        {"Ttym.position (the league's clubs)", "the league table once its first round has ended, 0 before",
         "compared (positionProblem)", "TCup::recordMatch at each league round's end; 0 from resetTeam",
         nullptr},
        {"TGrp.rows (order and figures)",
         "the played matches, sorted by compareGroupRows at each round's end", "compared (runningCupProblem)",
         "TCup::recordMatch (addResultToRow, sortGroupRows); the played matches change nowhere else",
         nullptr},
        {"TCalendarDay.code, cupIndex, matchday",
         "the season's template and competitions (seasonCalendarDays)",
         "compared (seasonCalendarProblem); the stage and round of a coming day by calendarDaysProblem",
         "buildSeasonCalendar at the season's set-up; the template and the competitions it reads are not "
         "changed within the season",
         nullptr},
        {"TCalendarDay.caption (coming days)", "the round the day plays (TCup::fillCalendarDay)", "compared",
         "buildSeasonCalendar at the season's set-up; a round's caption names its stage and round alone",
         captionProblem},
        {"TStageData.drawn, completed", "a full stage's draw; its last round played",
         "compared (runningCupProblem)", "TCup::drawStage; TCup::recordMatch at the stage's last round",
         nullptr},
        {"TCupData.winner",
         "the last stage once it has ended: its tie's winner or its table's first; never in a "
         "qualification (winnerByResults)",
         "compared", "TCup::recordMatch at the last stage's end", winnerProblem},
        {"TStageData.teams (from an ended stage)",
         "the ended stage's results: a tie's winner or a group's place goes on, a loser to a linked "
         "competition",
         "compared", "TCup::recordMatch at the stage's end (TCup::advanceTeam)", advancedProblem},
        {"TCup.userTakesPart", "the user's team among the competition's entries (takesPart)", "compared",
         "changeUserTeam (followUserTeam), TCup::addTeam and TCup::registerForSeason", userTakesPartProblem},
        {"TGrp.letter", "the group's place among its stage's groups", "compared",
         "TCup::drawStage (formGroups); never changed after", groupLetterProblem},
        {"Tzps.teams.marked, secondLeg, firstLegGoals",
         "a tie's winner on his last match of a stage he goes on from; the first leg's score", "compared",
         "TCup::recordMatch at the stage's end; the draw (pairTies) for the second legs", matchMarkProblem},
        {"TCupData.scorers, goalkeepers, marks, attendances, allStars",
         "each ended round's matches with their players' nations, which the saved matches do not keep",
         "not derivable from the file: their teams held to the directory (cupStateProblem)",
         "addRoundStatistics from TCup::recordMatch at each round's end", nullptr},
        {"TCupInfo.holderKey (the club competitions)",
         "the competition's winner last season, as the season record holds it (the world's own holder in "
         "the first season)",
         "compared from the second season on",
         "renewClubCompetitionHolders at the season's end; never "
         "changed within the season",
         holderProblem},
        {"World.nationalLeagueActive", "the season's tournament (seasonTournament)", "compared",
         "buildSeasonCalendar at the season's set-up", friendlyLeagueProblem},

        // ---- the season's record
        {"TSeasonCupEntry.winner, reached (running season)",
         "the competition's winner; the user's stage in it (stageReached)", "compared",
         "TCup::recordMatch (the winner, a group's place), TCup::addTeam (a stage reached), changeUserTeam "
         "(followUserTeam)",
         seasonEntryProblem},
        {"Tsezona.teamId, national, league, rating, goal",
         "the user's team (a finished season's flag its kind, the running season's what it was built "
         "for); the current league; the rating of its last day; a club's goal as the expected place gives "
         "it (seasonGoalCode), none for a national team",
         "compared; past seasons' ratings held to 1..5",
         "the season's set-up (recordNewSeason, setSeasonGoal, setExpectedPlaces) and changeUserTeam "
         "(rebaseSeasonRecord); closeSeasonFigures on the last day; endSeason gives a finished season's "
         "flag its team's kind",
         seasonRecordProblem},
        {"Tsezona.positionHistory (running season)",
         "the user's place after each league round played, from the rounds' results (userLeaguePlaces)",
         "compared",
         "TCup::recordMatch at each league round's end; changeUserTeam (rebaseSeasonRecord) re-derives it "
         "for the new team",
         positionHistoryProblem},
        {"Tsezona.leagueTable, awardLists (running season)",
         "the league's table and its best scorers and graded players after each league day "
         "(copyLeagueToHistory)",
         "compared", "copyLeagueToHistory in processLeagueRound", seasonHistoryProblem},
        {"Tsezona.pointsPercent, Ttym.pointsPercent", "the league table",
         "recomputed before they are read (refreshSeasonFigures)",
         "refreshSeasonFigures at each redraw of the main screen and at the season's end", nullptr},
        {"Tsezona.moneyStart, moneyEnd",
         "the club's account and fund when its season began (the developer's team switch sets the new "
         "club's) and when its club season ended",
         "not derivable: the developer's money and the continental share reach the account without a "
         "season line; shown only",
         "endSeason (the start), continentalShare (the end), the developer's team switch (switchManagedTeam)",
         nullptr},
        {"Tsezona.firstHalfGoals, secondHalfGoals, homeGoals, awayGoals",
         "the minutes and venues of the user's goals in the season's matches",
         "not derivable exactly: a side's goals past its tenth keep no minute in the saved match, and "
         "after the developer's team switch they count the new team's goals from the switch on; shown only",
         "the match engine as each goal is scored (MatchEngine::bookGoalOf); changeUserTeam "
         "(rebaseSeasonRecord) begins them again",
         nullptr},
        {"Tsezona.team, bestPlayers, matchRecords, strengthStart, strengthEnd and the match counts",
         "the user's squad at each day's end, the records and counts of his matches as they were played",
         "not derivable: the saved matches do not keep what they count; shown only, their teams held to "
         "the directory (careerProblem)",
         "the match engine and the post-match records as each match is played; recordStartStrength and "
         "closeSeasonFigures",
         nullptr},

        // ---- the league's teams and players
        {"Ttym.predictedPosition",
         "the board's ranking of the league's clubs by their starting elevens' skills when it was made (a "
         "decision: the skills have changed since)",
         "held to the league's places, each once",
         "setExpectedPlaces at the season's set-up; renewBoardPredictions ranks the clubs again at each of "
         "the board's income points within the season",
         predictionProblem},
        {"Thrac.loanClubKey, loanClubName, value < 0 (loans)",
         "the lending club: a stored club of another league that holds its own record of the player (the "
         "file keeps no mark of whom it lent him to: the team lookup gives it from the borrower's copy), or "
         "the league club holding the borrower's copy",
         "compared",
         "borrowPlayer and the lending deals write both records; endLoans and sendBack (returnToLender) "
         "end them; the world's trading leaves a lent player's club alone",
         loanProblem},
        {"Thrac.value (51 and more)",
         "the player's level and skills, every day (a day behind on a league day)",
         "recomputed every day before it is read; held to a price's range (teamRecordProblem)",
         "perPlayerStep in dailyUpkeep", nullptr},
        {"Thrac.value, level, form, condition (the stored clubs' players)",
         "value and level: the player's skills and his club's league level, recomputed daily for the "
         "league's clubs; form and condition: the club's matches and the daily steps. Saved because the "
         "stored club's next match and the world's trading start from them: without them a loaded game "
         "plays on differently from the one that saved it",
         "held to their ranges (teamRecordProblem): value 0..a price's limit (without the code of a loan "
         "within the league: a stored club plays in no slot), level 0..3, form 0..20, condition 0..100",
         "the team lookup (findClubTeam) reprices the players by their league's level; prepareTeam draws a "
         "form and a condition of 0 before the club's match; putTeam and putTeamOver bring the club back "
         "from a match or a deal rested (resetTeamSeasonState)",
         nullptr},
        {"SaleSlot.price (the user's listed players)", "the player's price, every day (priceListedPlayers)",
         "not compared: a listing made on the card keeps the price it was given, and one back from ended or "
         "cancelled talks (returnSaleToListing) the talks' last price, until the day's upkeep reprices every "
         "listed player at the day's end; a club that bids on it before then (the business step of the "
         "next day, after talks cancelled between presses) starts its talks from that price",
         "priceListedPlayers in dailyUpkeep", nullptr},
        {"Thrac.unavailable", "the player's injury and the coming day's ban, at each day's end",
         "recomputed at each day's end; on the loaded day it only keeps a player out of the line-up",
         "healAndSetAvailability in dailyUpkeep", nullptr},
        {"Thrac.leagueMatches, leagueGoals, leagueGradeSum, matches, squadMatches, goals, gradeSum, "
         "yellows, reds, leagueYellows, leagueReds, cupYellows, cupReds, continentalYellows, "
         "continentalReds, "
         "fouls, shots, shotsOnTarget, ballsWon, ballsKept, duels, ballsHeld, crosses, accurateCrosses",
         "every match the player played in the season, for whichever club",
         "not derivable: the save keeps the matches of the running competitions only (no other league's "
         "rounds, none of a club he left), a match's events name a player by his surname, and its line-up "
         "keeps no figure of these; shown only",
         "the match engine and the post-match grades as each match is played; resetSeasonStatistics at "
         "the season's end",
         nullptr},
        {"Thrac.leagueYellowTally, leagueRedTally, leagueBan, cupBan, continentalBan",
         "the cards since the player's last ban and the bans they set, run down by his club's matches",
         "not derivable: a tally starts again at each ban and a ban runs down by matches of every club he "
         "played for; a ban only keeps the player out of a line-up",
         "the match engine's cards; countSuspensions on each competition day", nullptr},
        {"TLeagueClub.name, country; Thrac.playedToday",
         "the club's own record; the day's matches (cleared at the day's end)", "compared",
         "the league rows "
         "are written with the leagues (the world loader, promotion), a club's name and country never "
         "change; clearDayMarks at the day's end",
         clubRowProblem},
        {"TLeagueClub.strength, level",
         "the club's strength and its league's division at the season's end (the user's league at each "
         "redraw)",
         "snapshots: the clubs' skills change within the season; not compared",
         "refreshGameState at each redraw; promotion at the season's end", nullptr},

        // ---- the world's tables
        {"World.currentLeague",
         "the league of its code (its money fraction repaired to 1/1 when a term is 0)", "compared",
         "the new game, promotion and the job change copy it from the leagues; the leagues do not change "
         "within the season",
         currentLeagueProblem},
        {"Tcountry.leagues, otherClubKeys",
         "the leagues of the country; its clubs playing outside its leagues", "compared",
         "the world loader; a scenario's moves and nationalities (rederiveClubsPlayingAbroad); in play a "
         "club moves only between its country's leagues, which changes neither",
         countryLeaguesProblem},
        {"Tcountry.ratings, squad (skills)", "the country's best players at the season's start (a snapshot)",
         "held to a skill's range", "rebuildNationalPoolsForNewSeason at the season's start",
         countrySkillProblem},
        {"World.clubTeamCount, teamKeys, teamOrigins", "the leagues' clubs", "compared",
         "the world loader and the new game; the leagues' clubs are the same for the whole career",
         directoryProblem},
        {"TScenarioGoal.done", "a goal met once, which stays met when its competition or place is gone",
         "history: taken as written", "checkScenarioGoals", nullptr},
        {"Tcountry.coefficients, coefficientRank, clubCoefficients; TCupInfo.holderKey (the tournaments)",
         "the club competitions and tournaments of seasons that are gone",
         "history: held to their ranges and kinds (coefficientProblem, countryProblem, "
         "checkCupDefinitionSet)",
         "the season's end (the coefficients, renewTournament)", nullptr},
    };
    return fields;
}

std::optional<SavedGameProblem> derivedFieldProblem(const World& w) {
    // Stops at the first difference, so one message comes back even if several fields are wrong.
    // Checks near the end of the table may thus not run at all, and none of them may count on
    // being called.
    for (const DerivedField& f : derivedFields())
        if (f.problem)
            if (auto found = f.problem(w)) return found;
    // Reached when no check in the table found a difference. Entries without a check were passed
    // over, so this says nothing about their fields.
    return std::nullopt;
}

}  // namespace kvr
