/*
 * Expands the field lists into overloads of diffFields(), which call diffFields() again for the
 * value of each listed field. The type of a value picks the next overload, so the walk goes down
 * through containers and nested records until it meets numbers and texts, and all differences land
 * in the one FieldDiff passed along. unexpectedDifferences() then takes that collection, drops
 * what coveredBy() finds covered by an exception, and groups the rest by the path that
 * withoutIndexes() gives. The compared records are only read, and the order of a list is the order
 * in which its differences are reported.
 */
#pragma once
// The fields of the world's records, each listed once, and a walk that compares two records field
// by field. A difference is named by its path ("leagueTeams[3].players[12].loanClubKey") with both
// values, so a test says which field an operation lost, not that two files differ.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr::test {

// clang-format off
#define KVR_PLAYER_FIELDS(X) \
    X(name)                  \
    X(position)              \
    X(nation)                \
    X(shirtNumber)           \
    X(keepNumber)            \
    X(value)                 \
    X(fs)                    \
    X(ts)                    \
    X(unavailable)           \
    X(leagueMatches)         \
    X(leagueGoals)           \
    X(age)                   \
    X(leagueReds)            \
    X(leagueYellows)         \
    X(leagueRedTally)        \
    X(leagueYellowTally)     \
    X(cupReds)               \
    X(cupYellows)            \
    X(continentalReds)       \
    X(continentalYellows)    \
    X(injury)                \
    X(leagueBan)             \
    X(cupBan)                \
    X(continentalBan)        \
    X(talent)                \
    X(talentScouting)        \
    X(level)                 \
    X(valueRounds)           \
    X(valueStep)             \
    X(contractYears)         \
    X(salary)                \
    X(playedToday)           \
    X(seasonNote)            \
    X(matchMinutes)          \
    X(loanClubName)          \
    X(spareCount)            \
    X(loanClubKey)           \
    X(loanedTo)              \
    X(loanMatches)           \
    X(condition)             \
    X(bookedInMatch)         \
    X(sentOffInMatch)        \
    X(spareFlag)             \
    X(form)                  \
    X(leagueGradeSum)        \
    X(gradeSum)              \
    X(spareMark)             \
    X(yellows)               \
    X(reds)                  \
    X(goals)                 \
    X(matches)               \
    X(squadMatches)          \
    X(fouls)                 \
    X(shots)                 \
    X(shotsOnTarget)         \
    X(ballsWon)              \
    X(ballsKept)             \
    X(duels)                 \
    X(ballsHeld)             \
    X(crosses)               \
    X(accurateCrosses)       \
    X(career)                \
    X(plannedGains)          \
    X(plannedDrops)

// Every field of the team but its squad (players), which the walks take slot by slot.
#define KVR_TEAM_FIELDS(X) \
    X(id)                  \
    X(key)                 \
    X(name)                \
    X(shortName)           \
    X(level)               \
    X(stadiumName)         \
    X(capacity)            \
    X(country)             \
    X(altCountry)          \
    X(ticketPrices)        \
    X(spareWord)           \
    X(spareInt1)           \
    X(money)               \
    X(position)            \
    X(spareBytes)          \
    X(stadiumFund)         \
    X(cupShare)            \
    X(predictedPosition)   \
    X(spareByte)           \
    X(facilities)          \
    X(pitch)               \
    X(pointsPercent)       \
    X(shirtBackColor)      \
    X(captain)             \
    X(spareWords)          \
    X(finance)             \
    X(cornerTaker)         \
    X(freeKickTaker)       \
    X(penaltyTaker)        \
    X(style)               \
    X(aggression)          \
    X(purchases)           \
    X(arrivals)            \
    X(departures)          \
    X(sales)               \
    X(swaps)               \
    X(origin)

// A name in a list must be a member of the record, or the expansion does not compile. The reverse
// is not noticed here: a member missing from its list is passed over by the walk, and a loss in it
// goes unreported. So a field added to a record has to be added to its list too.
#define KVR_CAREER_ROW_FIELDS(X) X(club) X(fs) X(ts) X(matches) X(goals) X(gradeSum)
#define KVR_PLANNED_CHANGE_FIELDS(X) X(round) X(isFs)
#define KVR_DEAL_FIELDS(X)                                                                                  \
    X(club) X(league) X(price) X(state) X(player) X(waited) X(contractYears) X(contractSalary)
#define KVR_SWAP_FIELDS(X)                                                                                  \
    X(club) X(league) X(ownerPays) X(partnerPays) X(state) X(ownPlayer) X(partnerPlayer) X(waited)         \
    X(ownContractYears) X(ownContractSalary) X(partnerContractYears) X(partnerContractSalary)
#define KVR_TRANSFER_FIELDS(X) X(playerName) X(age) X(otherTeamId) X(fee)

#define KVR_LEAGUE_CLUB_FIELDS(X) X(name) X(key) X(country) X(strength) X(teamId) X(level)
#define KVR_MONEY_FRACTION_FIELDS(X) X(numerator) X(denominator)
#define KVR_LEAGUE_FIELDS(X)                                                                                \
    X(code) X(name) X(clubCount) X(country) X(promoted) X(relegated) X(promotionTargets)                   \
    X(relegationTargets) X(countryName) X(moneyFraction) X(level) X(spareText1)           \
    X(spareText2) X(cycles) X(attendancePercent) X(clubs) X(relegationAssignments) X(cupName)
#define KVR_DESCRIPTOR_FIELDS(X) X(id) X(name) X(level) X(strengths)
#define KVR_CANDIDATE_FIELDS(X)                                                                             \
    X(name) X(position) X(nation) X(fs) X(ts) X(age) X(clubTeamId) X(injury) X(unavailable) X(shirtNumber)
#define KVR_NATIONAL_SQUAD_FIELDS(X) X(slots) X(goalkeepers) X(defenders) X(midfielders) X(forwards)
#define KVR_CLUB_COEFFICIENT_FIELDS(X) X(teamId) X(points)
#define KVR_TEAM_LEVEL_FIELDS(X) X(teamKey) X(leagueCode)
#define KVR_RATINGS_FIELDS(X) X(goalkeeper) X(defenders) X(midfielders) X(forwards)
#define KVR_COUNTRY_FIELDS(X)                                                                               \
    X(index) X(region) X(code) X(name) X(association) X(stadiumName) X(stadiumCapacity) X(city)            \
    X(population) X(nationalTeamId) X(ratings) X(maxYouth) X(leagues) X(otherClubKeys) X(regionalTeams)    \
    X(extraTeams) X(nationalCup) X(derbies) X(squad) X(coefficients) X(coefficientRank)                    \
    X(clubCoefficients) X(levels)
#define KVR_REGION_FIELDS(X) X(index) X(code) X(name) X(headquarters) X(founded) X(countries)

#define KVR_QUOTA_FIELDS(X) X(source) X(kind) X(place) X(path) X(count)
#define KVR_STAGE_FIELDS(X)                                                                                 \
    X(id) X(teamCount) X(shortName) X(name) X(rounds) X(groups) X(money) X(sameCountryRule) X(quotas)      \
    X(coeffBonus) X(coeffWin) X(coeffDraw)
// The two "has" flags do not steer the walk: groupCoeff and groupMoney are compared even when
// their flag is false in both records.
#define KVR_CUP_INFO_FIELDS(X)                                                                              \
    X(id) X(year) X(name) X(organiser) X(stages) X(mainStage) X(national) X(holderKey) X(hostCountry)      \
    X(hostVenues) X(hasGroupCoeff) X(groupCoeff) X(hasGroupMoney) X(groupMoney) X(homeRule)
#define KVR_TEAM_AND_PATH_FIELDS(X) X(teamId) X(path) X(place) X(group)
#define KVR_GROUP_ROW_FIELDS(X) X(teamId) X(points) X(wins) X(draws) X(losses) X(goalsFor) X(goalsAgainst)
#define KVR_GROUP_FIELDS(X) X(letter) X(rows)
// The rounds are a list of lists of matches, so a path into them carries two indexes, both counted
// from 0: "rounds[2][5].attendance" belongs to the sixth match of the third round.
#define KVR_STAGE_DATA_FIELDS(X) X(teams) X(rounds) X(groups) X(completed) X(drawn)
#define KVR_BEST_ROW_FIELDS(X) X(name) X(position) X(nation) X(teamId) X(value) X(count)
#define KVR_CUP_DATA_FIELDS(X)                                                                              \
    X(stages) X(allStars) X(winner) X(scorers) X(goalkeepers) X(marks) X(attendances) X(allStarKeepers)    \
    X(allStarPlayers)
// The links and routines are compared by what they point at (see TCup below).
#define KVR_CUP_FIELDS(X) X(info) X(data) X(userTakesPart) X(hasPartner) X(messagesOn) X(paymentsOn)

#define KVR_LINEUP_ROW_FIELDS(X) X(name) X(position) X(nation) X(grade)
#define KVR_SIDE_STATS_FIELDS(X)                                                                            \
    X(attacks) X(shots) X(shotsOnTarget) X(passes) X(crosses) X(breakthroughs) X(defensiveDuels)           \
    X(defensiveFouls) X(ballsWon) X(attackingFouls) X(lineup)
#define KVR_MATCH_EVENT_FIELDS(X) X(minute) X(kind) X(surname)
#define KVR_MATCH_TEAM_FIELDS(X)                                                                            \
    X(teamId) X(spare) X(name) X(goals) X(firstLegGoals) X(country) X(scorers) X(scorerMinutes) X(events)  \
    X(marked)
// A round marked by playLeagueRound() differs from the same round before it in the attendance
// alone.
#define KVR_MATCH_FIELDS(X)                                                                                 \
    X(attendance) X(capacity) X(venueName) X(venueTeam) X(userMatch) X(sides) X(secondLeg) X(text) X(teams)

#define KVR_CALENDAR_DAY_FIELDS(X)                                                                          \
    X(code) X(cupIndex) X(caption) X(matchday) X(stageIndex) X(roundIndex) X(watch)
#define KVR_SEASON_CUP_FIELDS(X) X(cupId) X(winner) X(targetSet) X(targetStage) X(reached)
#define KVR_SEASON_GOAL_FIELDS(X) X(code) X(expectedPosition)
#define KVR_LOAD_LOG_FIELDS(X) X(value) X(caption) X(text)
#define KVR_SEASON_TABLE_FIELDS(X) X(teamId) X(points) X(goals) X(wins) X(draws) X(losses)
#define KVR_SEASON_BEST_FIELDS(X) X(name) X(value1) X(value2)
#define KVR_SEASON_RECORD_FIELDS(X) X(teamId) X(value1) X(value2)
#define KVR_AWARD_FIELDS(X) X(name) X(value) X(text)
#define KVR_SEASON_FIELDS(X)                                                                                \
    X(playSeconds) X(teamId) X(national) X(league) X(pointsPercent) X(rating) X(cups) X(goal)              \
    X(firstHalfGoals) X(secondHalfGoals) X(homeGoals) X(awayGoals) X(cornersInaccurate)                    \
    X(cornersKeeperOut) X(cornersCleared) X(cornerHeadersSaved) X(cornerGoals) X(closeShotsOnTarget)       \
    X(closeShots) X(longShotsOnTarget) X(longShots) X(shotGoals) X(shotsOnTarget) X(accurateCrosses)       \
    X(crosses) X(defensiveDuelsWon) X(defensiveDuels) X(attackingDuelsWon) X(attackingDuels) X(loadLog)    \
    X(leagueTable) X(arrivals) X(departures) X(positionHistory) X(strengthStart) X(strengthEnd)            \
    X(bestPlayers) X(matchRecords) X(awardLists) X(moneyStart) X(moneyEnd) X(team)

#define KVR_SEARCH_FILTER_FIELDS(X)                                                                         \
    X(nationality) X(fsFrom) X(fsTo) X(tsFrom) X(tsTo) X(ageFrom) X(ageTo) X(priceUpTo) X(nameText)        \
    X(regionItem) X(positions) X(lists) X(reserved)
#define KVR_GOLDEN_BALL_FIELDS(X)                                                                           \
    X(teamId) X(slot) X(name) X(score) X(nationality) X(reason) X(age) X(secondName) X(secondTeamId)       \
    X(thirdName) X(thirdTeamId)
#define KVR_MARKET_ENTRY_FIELDS(X) X(row) X(league) X(player) X(price)
#define KVR_SHORTLIST_FIELDS(X) X(teamId) X(playerName) X(position) X(age)
#define KVR_SCOUT_FIELDS(X)                                                                                 \
    X(name) X(assignedByte) X(firstTarget) X(secondTarget) X(clearedByte) X(clearedInt) X(assigned) X(lastInt)
#define KVR_LINEUP_ENTRY_FIELDS(X) X(position) X(playerName)
// The entries and takers are compared whatever "active" says, so leftovers in a lineup that is
// inactive on both sides still count as differences.
#define KVR_SAVED_LINEUP_FIELDS(X)                                                                          \
    X(active) X(captain) X(cornerTaker) X(freeKickTaker) X(penaltyTaker) X(style) X(aggression) X(entries)
#define KVR_SCENARIO_CHANGE_FIELDS(X) X(kind) X(key) X(value)
#define KVR_SCENARIO_GOAL_FIELDS(X) X(kind) X(parameter) X(deadline) X(done)
#define KVR_SCENARIO_FIELDS(X)                                                                              \
    X(folder) X(title) X(author) X(story) X(teamKey) X(countryCode) X(userTeamPlace) X(continueAfter)      \
    X(jobChanges) X(abroad) X(changes) X(goals)
// clang-format on

// --- the walk ---

// The differences a walk found: where, and the two values.
struct FieldDiff {
    struct Found {
        std::string path;
        std::string a, b;
    };
    // In the order the walk met them; unexpectedDifferences() relies on it to show the first place
    // of each kind.
    std::vector<Found> found;

    void add(const std::string& path, std::string a, std::string b) {
        found.push_back({path, std::move(a), std::move(b)});
    }
};

// A text of more than 60 bytes is cut to its first 57 and "...", which makes 60 between the
// quotes. Two long texts that differ only after the cut therefore look the same in the report,
// although they were compared whole.
inline std::string shownText(const std::string& s) {
    return "\"" + (s.size() > 60 ? s.substr(0, 57) + "..." : s) + "\"";
}

// The end of the walk for numbers and flags. Both sides must have the same type, which holds for
// one field of two records.
template <typename T>
requires std::is_arithmetic_v<T>
void diffFields(FieldDiff& d, const std::string& path, T a, T b) {
    // Plain equality: 0.0 and -0.0 count as equal, while a NaN differs even from a NaN and is
    // reported each time.
    if (a == b) return;
    if constexpr (std::is_floating_point_v<T>) {
        // With 17 significant digits, a sign, a point and an exponent, a double takes about 24
        // characters, so 48 leave room to spare.
        char x[48], y[48];
        // Seventeen digits tell any two different doubles apart, so a reported pair never prints
        // as the same number twice: 0.1 + 0.2 against 0.3 gives 0.30000000000000004 and
        // 0.29999999999999999.
        std::snprintf(x, sizeof x, "%.17Lg", static_cast<long double>(a));
        std::snprintf(y, sizeof y, "%.17Lg", static_cast<long double>(b));
        d.add(path, x, y);
    } else {
        // Widening first makes the one-byte fields print as numbers, not characters; a bool comes
        // out as 0 or 1.
        d.add(path, std::to_string(int64_t(a)), std::to_string(int64_t(b)));
    }
}
inline void diffFields(FieldDiff& d, const std::string& path, const std::string& a, const std::string& b) {
    if (a != b) d.add(path, shownText(a), shownText(b));
}
// Fixed-size texts are compared by what str() returns, not by their storage, so anything str()
// leaves out of the text cannot make a difference.
template <size_t N>
void diffFields(FieldDiff& d, const std::string& path, const Text<N>& a, const Text<N>& b) {
    diffFields(d, path, a.str(), b.str());
}
// Calls on the elements may reach overloads declared further down: the lookup is repeated when the
// template is instantiated, and the FieldDiff argument brings in the namespace kvr::test even
// where the element is a standard type.
template <typename T>
void diffFields(FieldDiff& d, const std::string& path, const std::vector<T>& a, const std::vector<T>& b) {
    // A changed length is one difference of its own, and then only the common part is compared: 3
    // elements against 5 give ".size: 3 -> 5" and a walk over the indexes 0 to 2. The surplus
    // elements are not listed. An element inserted at the front shifts the others, so they may all
    // show up as different.
    if (a.size() != b.size()) d.add(path + ".size", std::to_string(a.size()), std::to_string(b.size()));
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        diffFields(d, path + "[" + std::to_string(i) + "]", a[i], b[i]);
}
template <typename T, size_t N>
void diffFields(FieldDiff& d, const std::string& path, const std::array<T, N>& a, const std::array<T, N>& b) {
    // The length is part of the type and needs no check. Slot 0 is compared like the others, also
    // in arrays that the game fills from 1.
    for (size_t i = 0; i < N; ++i) diffFields(d, path + "[" + std::to_string(i) + "]", a[i], b[i]);
}
// Owned objects are compared by content, never by address, since two separate worlds cannot share
// them. The pointer adds nothing to the path, so an exception is written as if the record were
// held directly.
template <typename T>
void diffFields(FieldDiff& d, const std::string& path, const std::unique_ptr<T>& a,
                const std::unique_ptr<T>& b) {
    if (!a || !b) {
        // Two empty pointers are equal; if just one is empty, the whole object is a single
        // difference and its fields are not walked.
        if (bool(a) != bool(b)) d.add(path, a ? "present" : "absent", b ? "present" : "absent");
        return;
    }
    diffFields(d, path, *a, *b);
}
// Maps by key, in key order.
template <typename V>
void diffFields(FieldDiff& d, const std::string& path, const std::unordered_map<std::string, V>& a,
                const std::unordered_map<std::string, V>& b) {
    // Each key gets a bit for the side it was found on: 1 for a, 2 for b, so 3 means both. An
    // unordered map may list equal contents in a different order each time; collecting the keys in
    // a sorted map makes the report repeatable.
    std::map<std::string, int> keys;
    for (const auto& [k, v] : a) keys[k] |= 1;
    for (const auto& [k, v] : b) keys[k] |= 2;
    for (const auto& [k, in] : keys) {
        // The key stands in the path as it is, and withoutIndexes() ends it at the first "]", so a
        // key should not contain that character.
        const std::string at = path + "[" + k + "]";
        // Only a key on both sides can be looked up with at(), which throws for a missing one.
        // With 1 the entry reads "present -> absent", with 2 the other way round.
        if (in == 3)
            diffFields(d, at, a.at(k), b.at(k));
        else
            d.add(at, in & 1 ? "present" : "absent", in & 2 ? "present" : "absent");
    }
}

// Relies on the enclosing function calling its parameters d, path, a and b. The field's name is
// turned into text for the path, so renaming a member and its list entry also changes the paths
// that exceptions must use. The semicolon is part of the macro because the lists put nothing
// between their entries.
#define KVR_DIFF_FIELD(f) diffFields(d, path + "." #f, a.f, b.f);
// The second argument is the bare name of a list macro; it expands only here, where it is given
// KVR_DIFF_FIELD to apply to its names.
#define KVR_RECORD_DIFF(Type, FIELDS)                                                             \
    inline void diffFields(FieldDiff& d, const std::string& path, const Type& a, const Type& b) { \
        FIELDS(KVR_DIFF_FIELD)                                                                    \
    }

// The order of these lines matters. They define ordinary functions, whose calls see only the
// overloads declared above them, so a record that is a direct member of another must come before
// it. Records inside vectors, arrays, maps or unique_ptr are looked up later and may follow.
KVR_RECORD_DIFF(TCareerRow, KVR_CAREER_ROW_FIELDS)
KVR_RECORD_DIFF(TPlannedChange, KVR_PLANNED_CHANGE_FIELDS)
KVR_RECORD_DIFF(Thrac, KVR_PLAYER_FIELDS)
KVR_RECORD_DIFF(PurchaseSlot, KVR_DEAL_FIELDS)
KVR_RECORD_DIFF(SwapSlot, KVR_SWAP_FIELDS)
KVR_RECORD_DIFF(TTransferRecord, KVR_TRANSFER_FIELDS)
inline void diffFields(FieldDiff& d, const std::string& path, const Ttym& a, const Ttym& b) {
    // The team's own fields come before its squad, so they also lead in the report.
    KVR_TEAM_FIELDS(KVR_DIFF_FIELD)
    diffFields(d, path + ".players", a.players, b.players);
}
// The wrapper leaves no step in the path: a stored team's field reads "teamStore[abc].money", just
// like that of a team held directly. Only what team() returns takes part in the comparison.
inline void diffFields(FieldDiff& d, const std::string& path, const TTymObject& a, const TTymObject& b) {
    diffFields(d, path, a.team(), b.team());
}

KVR_RECORD_DIFF(TLeagueClub, KVR_LEAGUE_CLUB_FIELDS)
KVR_RECORD_DIFF(TMoneyFraction, KVR_MONEY_FRACTION_FIELDS)
KVR_RECORD_DIFF(Tliga, KVR_LEAGUE_FIELDS)
KVR_RECORD_DIFF(TTeamDescriptor, KVR_DESCRIPTOR_FIELDS)
KVR_RECORD_DIFF(TRepreHrac, KVR_CANDIDATE_FIELDS)
KVR_RECORD_DIFF(Trepre, KVR_NATIONAL_SQUAD_FIELDS)
KVR_RECORD_DIFF(TteamCoeff, KVR_CLUB_COEFFICIENT_FIELDS)
KVR_RECORD_DIFF(TTeamLevel, KVR_TEAM_LEVEL_FIELDS)
KVR_RECORD_DIFF(TRatings, KVR_RATINGS_FIELDS)

KVR_RECORD_DIFF(TQuota, KVR_QUOTA_FIELDS)
KVR_RECORD_DIFF(TStage, KVR_STAGE_FIELDS)
KVR_RECORD_DIFF(TCupInfo, KVR_CUP_INFO_FIELDS)
KVR_RECORD_DIFF(Tcountry, KVR_COUNTRY_FIELDS)
KVR_RECORD_DIFF(Tregion, KVR_REGION_FIELDS)

KVR_RECORD_DIFF(TMatchLineupRow, KVR_LINEUP_ROW_FIELDS)
KVR_RECORD_DIFF(TMatchSideStats, KVR_SIDE_STATS_FIELDS)
KVR_RECORD_DIFF(TMatchEvent, KVR_MATCH_EVENT_FIELDS)
KVR_RECORD_DIFF(TMatchTeam, KVR_MATCH_TEAM_FIELDS)
KVR_RECORD_DIFF(Tzps, KVR_MATCH_FIELDS)
KVR_RECORD_DIFF(TTeamAndPath, KVR_TEAM_AND_PATH_FIELDS)
KVR_RECORD_DIFF(TGroupRow, KVR_GROUP_ROW_FIELDS)
KVR_RECORD_DIFF(TGrp, KVR_GROUP_FIELDS)
KVR_RECORD_DIFF(TStageData, KVR_STAGE_DATA_FIELDS)
KVR_RECORD_DIFF(TBestRow, KVR_BEST_ROW_FIELDS)
KVR_RECORD_DIFF(TCupData, KVR_CUP_DATA_FIELDS)

// A link to another competition is compared by that competition's id.
inline std::string cupIdOf(const TCup* cup) {
    // The placeholder keeps a missing link comparable: a link lost by an operation shows as the id
    // against "(none)".
    return cup ? cup->info.id.str() : std::string("(none)");
}
// Links are not followed. Competitions that point at each other would send the walk round without
// end, and the addresses differ between two worlds even when the links mean the same.
inline void diffFields(FieldDiff& d, const std::string& path, const TCup& a, const TCup& b) {
    KVR_CUP_FIELDS(KVR_DIFF_FIELD)
    std::vector<std::string> linksA, linksB;
    // The order of the links counts: the same competitions linked in another order are reported
    // index by index.
    for (const TCup* c : a.linkedCups) linksA.push_back(cupIdOf(c));
    for (const TCup* c : b.linkedCups) linksB.push_back(cupIdOf(c));
    diffFields(d, path + ".linkedCups", linksA, linksB);
    diffFields(d, path + ".partnerCup", cupIdOf(a.partnerCup), cupIdOf(b.partnerCup));
    // Routines are compared only by whether one is set, shown as 1 or 0; two different routines
    // count as equal.
    diffFields(d, path + ".messageCallback", bool(a.messageCallback), bool(b.messageCallback));
    diffFields(d, path + ".moneyCallback", bool(a.moneyCallback), bool(b.moneyCallback));
}

// TSeasonCupEntry through TAwardRow stand before Tsezona, and TScenarioChange and TScenarioGoal
// before TScenario, by the same rule of declaring the parts first.
KVR_RECORD_DIFF(TCalendarDay, KVR_CALENDAR_DAY_FIELDS)
KVR_RECORD_DIFF(TSeasonCupEntry, KVR_SEASON_CUP_FIELDS)
KVR_RECORD_DIFF(TSeasonGoal, KVR_SEASON_GOAL_FIELDS)
KVR_RECORD_DIFF(TLoadLogRow, KVR_LOAD_LOG_FIELDS)
KVR_RECORD_DIFF(TSeasonTableRow, KVR_SEASON_TABLE_FIELDS)
KVR_RECORD_DIFF(TSeasonBestPlayer, KVR_SEASON_BEST_FIELDS)
KVR_RECORD_DIFF(TSeasonMatchRecord, KVR_SEASON_RECORD_FIELDS)
KVR_RECORD_DIFF(TAwardRow, KVR_AWARD_FIELDS)
KVR_RECORD_DIFF(Tsezona, KVR_SEASON_FIELDS)

KVR_RECORD_DIFF(TsearchForm, KVR_SEARCH_FILTER_FIELDS)
KVR_RECORD_DIFF(TgoldenBall, KVR_GOLDEN_BALL_FIELDS)
KVR_RECORD_DIFF(MarketEntry, KVR_MARKET_ENTRY_FIELDS)
KVR_RECORD_DIFF(TShortlistRow, KVR_SHORTLIST_FIELDS)
KVR_RECORD_DIFF(TScoutRow, KVR_SCOUT_FIELDS)
KVR_RECORD_DIFF(SavedLineupEntry, KVR_LINEUP_ENTRY_FIELDS)
KVR_RECORD_DIFF(SavedLineup, KVR_SAVED_LINEUP_FIELDS)
KVR_RECORD_DIFF(TScenarioChange, KVR_SCENARIO_CHANGE_FIELDS)
KVR_RECORD_DIFF(TScenarioGoal, KVR_SCENARIO_GOAL_FIELDS)
KVR_RECORD_DIFF(TScenario, KVR_SCENARIO_FIELDS)

// --- fields a test expects to differ ---

// A path of the walk, or a pattern in which "[]" stands for any index or key and a leading "*"
// for any record holding the rest ("*.lineup[].nation"); a pattern also covers everything below it
// ("leagueTeams[25]" covers "leagueTeams[25].players[3].name").
struct FieldException {
    std::string path;
    // The reason is for the reader of the test; the matching uses the path alone.
    std::string why;
};

// The path with every index and key left out: "a[3].b[x]" -> "a[].b[]".
inline std::string withoutIndexes(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        out += path[i];
        // The bracket itself has already been copied, so only what follows it is skipped.
        if (path[i] != '[') continue;
        const size_t close = path.find(']', i);
        // A bracket that is never closed ends the result there: "a[3" gives "a[".
        if (close == std::string::npos) break;
        // Steps to just before the closing bracket, so that the loop's own increment lands on it
        // and copies it. In "a[3].b" the bracket opens at 1 and closes at 3; i becomes 2, then 3,
        // and the result is "a[].b".
        i = close - 1;
    }
    return out;
}

// Tells whether a pattern takes in a path. Without the star it must match from the start, with the
// star it may begin anywhere. A star should be followed by a dot, which holds the match to the
// start of a name: "*name" would also cover "events[0].surname". A star alone covers every path.
inline bool coveredBy(const std::string& pattern, const std::string& path) {
    const bool anyHolder = pattern.starts_with("*");
    const std::string rest = anyHolder ? pattern.substr(1) : pattern;
    // A match must stop where a name stops, so "seasons[0].money" does not cover
    // "seasons[0].moneyStart". The end of the path is tested first, before the character at that
    // position is read.
    auto endsThere = [](const std::string& p, size_t end) {
        return end == p.size() || p[end] == '.' || p[end] == '[';
    };
    // The path is tried as it is and with its indexes left out. The matched part of a pattern must
    // therefore give all its indexes or none: "leagueTeams[25].players[].name" fits neither form,
    // while "leagueTeams[].players[].name" fits the second.
    for (const std::string& p : {path, withoutIndexes(path)}) {
        if (!anyHolder) {
            if (p.starts_with(rest) && endsThere(p, rest.size())) return true;
            continue;
        }
        // One hit is not enough to decide, because it may end inside a longer name. In
        // "x.levels[2].level" the first ".level" is followed by an "s", and only the second one
        // ends properly.
        for (size_t at = p.find(rest); at != std::string::npos; at = p.find(rest, at + 1))
            if (endsThere(p, at + rest.size())) return true;
    }
    return false;
}

// The differences no exception covers, one line per field of a record kind: the first place it
// differs with both values, and how many more places differ the same way ("teamStore[abc].players[3]
// .condition: 0 -> 100 (and 2999 more)").
inline std::vector<std::string> unexpectedDifferences(const FieldDiff& d,
                                                      const std::vector<FieldException>& exceptions) {
    std::vector<std::string> out;
    std::map<std::string, std::pair<size_t, size_t>> kinds;  // first line, count
    for (const FieldDiff::Found& f : d.found) {
        const bool expected = std::any_of(exceptions.begin(), exceptions.end(),
                                          [&](const FieldException& e) { return coveredBy(e.path, f.path); });
        if (expected) continue;
        // The size of the output is the index the new line is about to get, so it has to be taken
        // before the push. For a kind already seen, nothing is replaced and the first place stays.
        const auto [at, first] = kinds.try_emplace(withoutIndexes(f.path), out.size(), 0);
        // Only the first place shows its values; later places of the kind are counted, whatever
        // their values are.
        if (first) out.push_back(f.path + ": " + f.a + " -> " + f.b);
        ++at->second.second;
    }
    // The counts are complete only after the loop, so the suffix is added here. The map is sorted
    // by path and the lines are in walk order, which is why each kind remembers its line's index.
    // A count of 3000 gives "(and 2999 more)", a count of 1 no suffix.
    for (const auto& [kind, place] : kinds)
        if (place.second > 1) out[place.first] += " (and " + std::to_string(place.second - 1) + " more)";
    // An empty result means that the records are equal or that the exceptions cover all their
    // differences.
    return out;
}

}  // namespace kvr::test
