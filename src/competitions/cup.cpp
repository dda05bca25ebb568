/*
 * Creates competitions from their definitions, connects them to callbacks and other cups, and
 * works out where each one stands. The position is not stored but derived on each call:
 * currentStage finds the first stage not completed, currentRound looks for an unplayed fixture in
 * it, and currentRoundMatches uses both to offer a round. The free functions look up teams and
 * names, choose host venues and book cup money to the clubs of the user's league.
 */
#include "competitions/cup.h"

#include <algorithm>

#include "core/error.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/money.h"

namespace kvr {
namespace {

// The stadium of a club by key: its active slot's record, else the stored one; null when neither.
const Ttym* clubByKey(const World& w, const std::string& key) {
    // Slot 0 is left out. The test for an empty key stops a lookup without a key from matching a
    // slot whose key is empty too.
    for (size_t slot = 1; slot < 25; ++slot)
        if (!key.empty() && w.leagueTeams[slot].key.str() == key) return &w.leagueTeams[slot];
    const auto it = w.teamStore.find(key);
    return it != w.teamStore.end() && it->second ? &it->second->team() : nullptr;
}

}  // namespace

int32_t userTeamId(const World& w) {
    if (w.userTeamSlot < 0 || size_t(w.userTeamSlot) >= w.leagueTeams.size()) return 0;
    return w.leagueTeams[size_t(w.userTeamSlot)].id;
}

std::string teamNameById(const World& w, int32_t teamId) {
    if (teamId < 0 || size_t(teamId) >= w.teamKeys.size()) return std::string();
    const std::string& key = w.teamKeys[size_t(teamId)].str();
    const auto it = w.teamNames.find(key);
    return it != w.teamNames.end() ? it->second : key;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name gets " a " and those between get a comma, so three names read "A, B a C".
        // A single name stands alone and an empty list gives an empty text.
        if (i > 0) text += i + 1 < names.size() ? ", " : " a ";
        text += names[i];
    }
    return text;
}

int32_t coefficientRankOfKind(std::string_view kind) {
    if (kind.empty() || kind.size() > 2) return 0;
    int32_t rank = 0;
    // A leading zero is accepted, so "07" gives 7, while "0" gives 0 and cannot be told from a
    // kind that is no rank.
    for (char c : kind) {
        if (c < '0' || c > '9') return 0;
        rank = rank * 10 + (c - '0');
    }
    return rank;
}

TIntegerArray hostVenuesOf(const World& w, const std::string& countryCode) {
    TIntegerArray venues;
    if (!w.countryCodeMap.contains(countryCode)) return venues;
    const int32_t index = w.countryCodeMap.get(countryCode);
    if (index < 0 || size_t(index) >= w.countries.size()) return venues;
    const Tcountry& country = w.countries[size_t(index)];
    std::vector<TsortItem> pairs;
    if (!country.leagues.empty() && country.leagues[0] > 0 && size_t(country.leagues[0]) < w.leagues.size()) {
        const Tliga& league = w.leagues[size_t(country.leagues[0])];
        // Club rows count from 1. The second test guards against a clubCount larger than the list.
        for (int32_t row = 1; row <= league.clubCount && size_t(row) < league.clubs.size(); ++row) {
            const Ttym* team = clubByKey(w, league.clubs[size_t(row)].key.str());
            // A league club without a record still enters, with capacity 0, because the table
            // supplies its team id. The other clubs below are known only by key, so without a
            // record they are left out.
            pairs.push_back({league.clubs[size_t(row)].teamId, zeroPadInt(team ? team->capacity : 0)});
        }
    }
    for (const auto& key : country.otherClubKeys)
        if (const Ttym* team = clubByKey(w, key.str()))
            pairs.push_back({team->id, zeroPadInt(team->capacity)});
    // The capacities are compared as text, which is why they are zero-padded: unpadded, "9000"
    // would sort after "12000".
    sortPairsCollated(pairs);
    // The sort is ascending, so the list is read from its end: of ten pairs, indexes 9 down to 2
    // are taken.
    for (size_t k = 0; k < pairs.size() && k < 8; ++k) venues.push_back(pairs[pairs.size() - 1 - k].key);
    return venues;
}

void payCupMoney(World& w, const std::string& /*cupId*/, int32_t teamId, int32_t amount, bool payNow) {
    if (amount == 0 || teamId <= 0) return;
    const int32_t last = std::min<int32_t>(w.currentLeague.clubCount, 24);
    for (int32_t slot = 1; slot <= last; ++slot) {
        Ttym& team = w.leagueTeams[size_t(slot)];
        if (team.id != teamId) continue;
        // The sign is tested before payNow, so a cost is booked at once even when the caller asks
        // for a later payment.
        if (amount < 0)
            bookMoney(team, financeSeasonCosts, amount);
        else if (payNow)
            bookMoney(team, financePrizeMoney, amount);
        else
            team.cupShare += amount;
        return;
    }
}

TCup::MoneyCallback cupMoneyCallback(World& w) {
    // The world is captured by reference and must outlive the competition that holds this
    // callback.
    return [&w](const std::string& cupId, int32_t teamId, int32_t amount, bool payNow) {
        payCupMoney(w, cupId, teamId, amount, payNow);
    };
}

// --- TCup: construction, links and callbacks ---

std::unique_ptr<TCup> TCup::Create(const World& w, const TCupInfo& definition) {
    auto cup = std::make_unique<TCup>();
    cup->info = definition;
    // Venues that came with the definition are dropped and chosen again below from the present
    // clubs, and only for a national competition or a super cup with a host country.
    cup->info.hostVenues.clear();
    // One empty state is made per defined stage, so the same index serves info.stages and
    // data.stages.
    cup->data.stages.assign(definition.stages.size(), TStageData{});
    if ((cup->info.national || cup->isSuperCup()) && !cup->info.hostCountry.empty())
        cup->info.hostVenues = hostVenuesOf(w, cup->info.hostCountry.str());
    return cup;
}

void TCup::addLinkedCup(TCup* cup) {
    linkedCups.push_back(cup);
}

void TCup::setPartnerCup(TCup* cup) {
    partnerCup = cup;
    hasPartner = true;
}

void TCup::setMessageCallback(MessageCallback callback) {
    messageCallback = std::move(callback);
    messagesOn = true;
}

void TCup::setMoneyCallback(MoneyCallback callback) {
    moneyCallback = std::move(callback);
    paymentsOn = true;
}

void TCup::announceGroupOpponents(const World& w, MessageCallback callback) {
    setMessageCallback(std::move(callback));
    const int32_t user = userTeamId(w);
    for (size_t s = 0; s < data.stages.size(); ++s) {
        const TStageData& stage = data.stages[s];
        const bool entered = std::any_of(stage.teams.begin(), stage.teams.end(),
                                         [&](const TTeamAndPath& t) { return t.teamId == user; });
        // Groups exist only after the draw, which needs a full stage, so a stage still filling has
        // no opponents to announce.
        if (!entered || !isStageFull(int32_t(s))) continue;
        for (const TGrp& group : stage.groups) {
            std::string text;
            int32_t written = 0;
            bool hasUser = false;
            const int32_t rows = int32_t(group.rows.size());
            for (const TGroupRow& row : group.rows) {
                if (row.teamId == user) {
                    hasUser = true;
                    continue;
                }
                // The user's own row is not written, hence rows - 2. In a group of four, the
                // second opponent (written = 1) follows a comma and the third (written = 2)
                // follows " a ". Text built for a group without the user is thrown away.
                if (written > 0) text += written < rows - 2 ? ", " : " a ";
                text += teamNameById(w, row.teamId);
                ++written;
            }
            if (hasUser && info.id != "p" && info.id != "l" && messageCallback)
                messageCallback(fmt::sprintf("Vašimi soupeři ve skupinové fázi soutěže %s budou %s",
                                             info.name.str(), text));
        }
    }
}

// --- Stages and rounds ---

bool TCup::isStageFull(int32_t stage) const {
    if (stage < 0 || size_t(stage) >= info.stages.size() || size_t(stage) >= data.stages.size()) return false;
    // A stage defined for 0 teams counts as full while it has no entries.
    return int64_t(data.stages[size_t(stage)].teams.size()) == info.stages[size_t(stage)].teamCount;
}

// Counts only the unbroken run from stage 0: with stages 0 and 2 full but not stage 1, the result
// is 0. It is -1 when the first stage is not full.
int32_t TCup::lastFullStage() const {
    int32_t last = -1;
    while (isStageFull(last + 1)) ++last;
    return last;
}

int32_t TCup::currentStage() const {
    const int32_t n = int32_t(std::min(info.stages.size(), data.stages.size()));
    for (int32_t s = 0; s < n; ++s)
        if (!data.stages[size_t(s)].completed) return s;
    // With all stages completed this stays on the last one, so callers must look at its completed
    // flag to tell that the competition has ended.
    return std::max(n - 1, 0);
}

int32_t TCup::currentRound() const {
    const int32_t s = currentStage();
    if (size_t(s) >= info.stages.size() || size_t(s) >= data.stages.size()) return -1;
    const int32_t last = info.stages[size_t(s)].rounds - 1;
    // A stage still filling reports its last round, just like one played to the end. The number
    // alone therefore does not prove that a round is waiting, and currentRoundMatches looks at the
    // fixtures as well.
    if (!isStageFull(s)) return last;
    const TRounds& rounds = data.stages[size_t(s)].rounds;
    for (size_t r = 0; r < rounds.size(); ++r)
        for (const Tzps& m : rounds[r])
            if (!isPlayed(m)) return std::min(int32_t(r), last);
    return last;
}

TMatchArray* TCup::currentRoundMatches() {
    const int32_t s = currentStage();
    if (size_t(s) >= data.stages.size() || data.stages[size_t(s)].completed) return nullptr;
    const int32_t r = currentRound();
    TRounds& rounds = data.stages[size_t(s)].rounds;
    if (r < 0 || size_t(r) >= rounds.size() || rounds[size_t(r)].empty()) return nullptr;
    // A round whose first fixture is played is already under way and is not offered again, even if
    // later fixtures in it are open.
    if (isPlayed(rounds[size_t(r)].front())) return nullptr;
    return &rounds[size_t(r)];
}

}  // namespace kvr
