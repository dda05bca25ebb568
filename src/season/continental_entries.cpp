/*
 * Decides which clubs enter the club competitions. buildQualificationRows gives each country its
 * candidates and a cup winner, renewClubCompetitionHolders copies the winners of the played cups
 * into the definitions and drops those cups, and enterContinentalClubs creates cups from the
 * definitions and fills them from holders and rows. Holders have to be renewed before that,
 * because creating the cups clears the old ones too. Payments held back during entry are settled
 * by payHeldCupMoney.
 */
#include "season/continental_entries.h"

#include <algorithm>

#include "competitions/cup.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/competition_visibility.h"
#include "season/final_tables.h"
#include "season/season_calendar.h"
#include "world/lookups.h"
#include "world/news.h"
#include "world/team_store.h"

namespace kvr {
namespace {

constexpr int32_t kScoredTeams = 24;

int32_t floorDiv22(int32_t s) {
    // Rounds down for negative values, where plain division would round towards zero: -1 gives
    // -(22 / 22) = -1, and -23 gives -(44 / 22) = -2.
    return s >= 0 ? s / 22 : -((-s + 21) / 22);
}

// The team id at a final place of a league (0 outside its table).
int32_t idAtPlace(const World& w, int32_t leagueIndex, int32_t place) {
    const Tliga& league = w.leagues[size_t(leagueIndex)];
    if (place < 1 || place > std::min<int32_t>(league.clubCount, 24) ||
        size_t(leagueIndex) >= w.finalTables.size())
        return 0;
    // The final table stores text, so the club is looked up again in the league; no match also
    // gives id 0.
    const int32_t row = leagueRowByNameOrKey(league, w.finalTables[size_t(leagueIndex)][size_t(place)].str());
    return row > 0 ? league.clubs[size_t(row)].teamId : 0;
}

void rowWithoutLeagues(World& w, const Tcountry& c, TLeagueResult& row) {
    std::vector<int32_t> ids, scores;
    const Tliga& other = w.leagues[size_t(w.leagueCount)];
    for (const Text<20>& key : c.otherClubKeys) {
        if (int32_t(ids.size()) >= kScoredTeams) break;
        const int32_t r = leagueRowByNameOrKey(other, key.str());
        const int32_t strength = r > 0 ? other.clubs[size_t(r)].strength : 0;
        // ids and scores must grow in step, because the sort order is used to index ids; an
        // unmatched key therefore still adds id 0. Strength 440 scores 20 plus a draw from 0 to 2.
        scores.push_back(floorDiv22(strength) + rng().next(3));
        ids.push_back(r > 0 ? other.clubs[size_t(r)].teamId : 0);
    }
    for (const TTeamDescriptor& d : c.extraTeams) {
        if (int32_t(ids.size()) >= kScoredTeams) break;
        const int32_t sum = int32_t(d.strengths[0]) + d.strengths[1] + d.strengths[2] + d.strengths[3];
        // The average is cut to a whole number: strengths 60, 64, 70 and 67 add up to 261, giving
        // 65 plus 0 to 3.
        scores.push_back(rng().next(4) + sum / 4);
        ids.push_back(d.id);
    }
    for (int32_t i : exchangeSortOrder(scores)) row.candidates.push_back(ids[size_t(i)]);
    if (!row.candidates.empty())
        row.cupWinner = row.candidates[size_t(rng().next(int32_t(row.candidates.size())))];
}

void rowWithLeagues(World& w, const Tcountry& c, TLeagueResult& row) {
    // The country must have at least one league, which buildQualificationRows checks; second stays
    // 0 when there is no other.
    const int32_t top = c.leagues[0];
    const int32_t second = c.leagues.size() >= 2 ? c.leagues[1] : 0;
    const Tliga& t = w.leagues[size_t(top)];
    const int32_t n = t.clubCount;
    for (int32_t place = 1; place <= n; ++place) row.candidates.push_back(idAtPlace(w, top, place));

    // The user's country takes the winner of its own national cup, or 0 without one. Elsewhere he
    // is drawn: one time in 50 from the upper third of the second league, if there is one,
    // otherwise from the top league, where one draw in three covers all places above relegation
    // and the rest only the upper third. With 16 clubs and 2 relegated, that is places 1 to 14 or
    // 1 to 5.
    if (sameText(c.code.str(), w.currentLeague.country.str())) {
        row.cupWinner = w.nationalCup ? w.nationalCup->data.winner : 0;
    } else if (c.leagues.size() < 2 || rng().next(50) != 0) {
        if (rng().next(3) == 0)
            row.cupWinner = idAtPlace(w, top, rng().next(n - t.relegated) + 1);
        else
            row.cupWinner = idAtPlace(w, top, rng().next(n / 3) + 1);
    } else {
        const int32_t m = w.leagues[size_t(second)].clubCount;
        row.cupWinner = idAtPlace(w, second, rng().next(m / 3) + 1);
        if (isReserveTeam(row.cupWinner)) row.cupWinner = idAtPlace(w, top, rng().next(n / 3) + 1);
    }

    if (second == 0) {
        for (size_t k = 0; k < 4 && k < c.regionalTeams.size(); ++k)
            row.candidates.push_back(c.regionalTeams[k].id);
    } else {
        for (int32_t place = 1; place <= 4; ++place) row.candidates.push_back(idAtPlace(w, second, place));
    }
}

}  // namespace

TLeagueResultArray buildQualificationRows(World& w) {
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    TLeagueResultArray rows(w.countries.size());
    for (size_t i = 0; i < w.countries.size(); ++i) {
        const Tcountry& c = w.countries[i];
        TLeagueResult& row = rows[i];
        row.country = c.code;
        const auto at = std::find(ranking.begin(), ranking.end(), int32_t(i));
        // Only region 0 is ranked, counting from 1: position 2 in the ranking gives rank 3, and
        // other countries get 0.
        row.rank = c.region == 0 && at != ranking.end() ? int8_t(at - ranking.begin() + 1) : 0;
        if (c.leagues.empty())
            rowWithoutLeagues(w, c, row);
        else
            rowWithLeagues(w, c, row);
    }
    return rows;
}

void renewClubCompetitionHolders(World& w) {
    for (size_t i = 0; i < w.clubCups.size() && i < w.clubCupDefinitions.size(); ++i) {
        TCupInfo& definition = w.clubCupDefinitions[i];
        const TCup* cup = w.clubCups[i].get();
        const int32_t winner = cup ? cup->data.winner : 0;
        // Without a valid winner the key becomes empty, which makes enterHolders skip this
        // definition.
        definition.holderKey = winner > 0 && size_t(winner) < w.teamKeys.size()
                                   ? w.teamKeys[size_t(winner)].str()
                                   : std::string();
        definition.hostCountry =
            chooseTournamentHost(w, definition.organiser.str(), cup && cup->isSuperCup());
    }
    w.clubCups.clear();
}

namespace {

// The country row a holder belongs to: his club's own country for a club outside the leagues,
// else the country of his league.
TLeagueResult* holderRow(World& w, TLeagueResultArray& rows, const Ttym& holder) {
    std::string country = holder.country.str();
    const auto index = w.teamLeagueIndex.find(toLower(holder.key.str()));
    if (index != w.teamLeagueIndex.end() && index->second >= 1 && index->second < w.leagueCount)
        country = w.leagues[size_t(index->second)].country.str();
    for (TLeagueResult& row : rows)
        if (sameText(row.country.str(), country)) return &row;
    return nullptr;
}

// A holder whose country already entered him elsewhere gives his place to the next club of his
// country. A super cup is the holders' own match: each holder plays it himself and nobody takes a
// place for him (a stand-in as well would fill the cup before the other holder).
void enterHolders(World& w, TCup& cup, TLeagueResultArray& rows) {
    for (const TCupInfo& holderOf : w.clubCupDefinitions) {
        if (holderOf.holderKey.empty() || !cup.takesWinnerOf(holderOf.id.str())) continue;
        Ttym holder;
        findTeam(holderOf.holderKey.str(), holder);
        if (cup.isSuperCup()) {
            cup.enterWinnerOf(w, holderOf.id.str(), holder.id);
            continue;
        }
        bool replaced = false;
        if (TLeagueResult* row = holderRow(w, rows, holder)) {
            const bool entered =
                std::find(row->entered.begin(), row->entered.end(), holder.id) != row->entered.end();
            if (entered && !row->candidates.empty()) {
                const int32_t next = row->candidates.front();
                // All cups share these rows, so removing the club keeps it from standing in again
                // later. If holder 12 is already entered and the candidates are 30 and 41, 30
                // enters and 41 remains; with no candidates the holder himself is entered below.
                row->candidates.erase(row->candidates.begin());
                cup.enterWinnerOf(w, holderOf.id.str(), next);
                replaced = true;
            }
        }
        if (!replaced) cup.enterWinnerOf(w, holderOf.id.str(), holder.id);
    }
}

}  // namespace

void enterContinentalClubs(World& w, TLeagueResultArray& rows, bool final,
                           std::vector<HeldCupPayment>* held) {
    w.clubCups.clear();
    for (const TCupInfo& definition : w.clubCupDefinitions) {
        w.clubCups.push_back(TCup::Create(w, definition));
        // Without final the cups still receive entries, but no callbacks, links or season
        // registration.
        if (!final) continue;
        w.clubCups.back()->setMessageCallback(pushNewsProc);
        if (held)
            w.clubCups.back()->setMoneyCallback(
                [held](const std::string& cupId, int32_t teamId, int32_t amount, bool payNow) {
                    held->push_back({cupId, teamId, amount, payNow});
                });
        else
            w.clubCups.back()->setMoneyCallback(cupMoneyCallback(w));
    }
    // Linking needs all cups created first and runs from earlier to later ones: if 0, 1 and 3
    // share an organiser, 0 gets 1 and 3, and 1 gets 3.
    if (final)
        for (size_t i = 0; i < w.clubCups.size(); ++i)
            for (size_t j = i + 1; j < w.clubCups.size(); ++j)
                if (w.clubCupDefinitions[j].organiser == w.clubCupDefinitions[i].organiser)
                    w.clubCups[i]->addLinkedCup(w.clubCups[j].get());
    for (auto& cup : w.clubCups) {
        enterHolders(w, *cup, rows);
        for (TLeagueResult& row : rows) cup->enterCountryQualifiers(w, row);
        if (final) cup->registerForSeason(w, w.seasons[size_t(w.seasonIndex)]);
    }
    // The old length is read before the call resizes the vector, so only added positions get
    // defaults and earlier choices stay: with 6 levels and 8 cups, entries 6 and 7.
    assignClubCupVisibility(w, w.clubCupVisibility.size());
}

void payHeldCupMoney(World& w, const std::vector<HeldCupPayment>& held) {
    // Pays in the order collected. The list is not emptied, so a second call with it would pay
    // again.
    for (const HeldCupPayment& p : held) payCupMoney(w, p.cupId, p.teamId, p.amount, p.payNow);
    for (auto& cup : w.clubCups) cup->setMoneyCallback(cupMoneyCallback(w));
}

}  // namespace kvr
