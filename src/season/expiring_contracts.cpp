/*
 * Takes a year off the contracts in the user's league and settles those that run out. Computer
 * clubs renew in place, while the user's expiring players go through a dialog that ends in a
 * signature or in a release. A released player leaves his slot, the squad closes the gap behind
 * him, and he lands at a club picked by strength or by table place. His fee is booked at once or
 * collected in a held list, which payHeldReleaseFees books later. The search by table place reads
 * w.finalTables; without a table only the plain slot search is left.
 */
#include "season/expiring_contracts.h"

#include <fmt/printf.h>

#include <array>

#include "core/random.h"
#include "market/contract_terms.h"
#include "season/season_teams.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/news.h"
#include "world/strength.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

constexpr int32_t kReleaseTries = 100;
constexpr int32_t kFullSquadMark = 28;  // a club whose 28th slot is taken takes nobody
// A release can move another expiring player into a slot the pass has already gone by, so the
// squad is walked again, up to this many times.
constexpr int32_t kContractPasses = 15;

// A negative value or a named loan club marks a loan record; such contracts lose their year but
// are neither renewed nor negotiated.
bool isLoanRecord(const Thrac& p) {
    return p.value < 0 || !p.loanClubName.empty();
}

bool canTakePlayer(const Ttym& team) {
    return team.players[kFullSquadMark].name.empty();
}

// Searches from `from` to the squad's end, so a search begun at the bench also finds a reserve.
// Slots count from 1, which leaves 0 free to mean nobody.
int32_t firstOfPosition(const Ttym& team, int32_t from, const Text<1>& position) {
    for (int32_t s = from; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty() && team.players[size_t(s)].position == position) return s;
    return 0;
}

void moveInto(Ttym& team, int32_t from, int32_t to) {
    team.players[size_t(to)] = team.players[size_t(from)];
    clearPlayer(team.players[size_t(from)]);
}

// Closes the gap a departing player of `position` leaves in `slot`: a starter's place from the
// bench and the bench from the reserves, then the last player into whatever hole is left.
void closeGap(Ttym& team, int32_t slot, const Text<1>& position) {
    int32_t hole = slot;
    if (slot < kFirstReserveSlot) {
        const int32_t j = firstOfPosition(team, kFirstSubstituteSlot, position);
        if (j > 0) {
            moveInto(team, j, hole);
            hole = j;
            const int32_t k = firstOfPosition(team, kFirstReserveSlot, position);
            if (k > 0) {
                moveInto(team, k, hole);
                hole = k;
            }
        }
    }
    int32_t firstEmpty = kSquadSize + 1;
    // The hole is empty too and would end the search early, so it is skipped. With slots 1..20
    // taken apart from a hole at 14, firstEmpty is 21 and player 20 moves to 14, leaving 1..19
    // without a gap.
    for (int32_t s = 1; s <= kSquadSize; ++s)
        if (s != hole && team.players[size_t(s)].name.empty()) {
            firstEmpty = s;
            break;
        }
    const int32_t last = firstEmpty - 1;
    if (last >= 1 && last != hole && !team.players[size_t(last)].name.empty()) moveInto(team, last, hole);
}

// The club the released player joins: a random club of about his level, else the lowest (or
// highest) placed club with room. A draw of the user's club or of a full one is drawn again without
// counting; when no club has room at all that would never end, so he then joins nobody.
int32_t releaseTarget(World& w, int32_t userSlot, const Thrac& player) {
    const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
    auto hasRoom = [&](int32_t s) { return s != userSlot && canTakePlayer(w.leagueTeams[size_t(s)]); };
    bool anyRoom = false;
    for (int32_t s = 1; s <= n && !anyRoom; ++s) anyRoom = hasRoom(s);
    if (!anyRoom) return 0;
    // His level is the mean of both skills, rounded down: 60 and 71 give 65, so a club averaging
    // 62 to 70 suits him.
    const int32_t e = (player.fs + player.ts) / 2;
    int32_t lastAverage = e;
    for (int32_t tries = 0; tries < kReleaseTries; ++tries) {
        int32_t club = rng().next(n) + 1;
        while (!hasRoom(club)) club = rng().next(n) + 1;
        lastAverage = teamAverage(w.leagueTeams[size_t(club)]);
        if (lastAverage >= e - 3 && lastAverage <= e + 5) return club;
    }
    const int32_t leagueIndex = leagueIndexByCode(w.currentLeague);
    const TFinalTable* table = leagueIndex >= 1 && size_t(leagueIndex) < w.finalTables.size()
                                   ? &w.finalTables[size_t(leagueIndex)]
                                   : nullptr;
    auto tryPlace = [&](int32_t place) {
        if (!table || (*table)[size_t(place)].empty()) return 0;
        const int32_t s = activeSlotByTeamName((*table)[size_t(place)].str());
        return s >= 1 && s <= n && s != userSlot && canTakePlayer(w.leagueTeams[size_t(s)]) ? s : 0;
    };
    const int32_t places = std::min<int32_t>(n, 24);
    // lastAverage is that of the final unsuccessful draw. If that club was too strong for him the
    // table is searched from the bottom, if too weak from the top.
    if (lastAverage > e) {
        for (int32_t place = places; place >= 1; --place)
            if (const int32_t s = tryPlace(place)) return s;
    } else {
        for (int32_t place = 1; place <= places; ++place)
            if (const int32_t s = tryPlace(place)) return s;
    }
    // The table names no club with room (it should): the first such slot.
    for (int32_t s = 1; s <= n; ++s)
        if (hasRoom(s)) return s;
    return 0;
}

enum class Outcome { signed_, released };

// Repeats the dialog until he signs or goes. An obliged renewal has no way out except a signature;
// the demand in `request` stays the same through all rounds.
Outcome negotiate(World& w, Ttym& team, int32_t slot, const ContractRequest& request, bool obliged) {
    const std::string title = playerDisplayName(team.players[size_t(slot)].name.str());
    while (true) {
        // The one in eight refusal is rolled again in each round, so asking for another try can
        // still lose him.
        if (!obliged && rng().next(8) == 1) {
            showPlayerMessageBox(team, slot, title, "Tento hráč nemá zájem prodloužit smlouvu.", "OK");
            return Outcome::released;
        }
        showPlayerMessageBox(team, slot, title,
                             obliged ? "Tomuto hráči vypršela smlouva. Musíte ji prodloužit, protože váš tým "
                                       "nemá dostatek náhradníků na tomto postu."
                                     : "Tomuto hráči vypršela smlouva. Pokud ji neprodloužíte, bude hráč k "
                                       "dispozici jinému týmu za zlomek původní ceny.",
                             "OK");
        w.negotiation.contractRequest = request;
        const ContractAnswer answer = offerContract(request);
        w.negotiation.contractAnswer = answer;
        // A salary of 0 counts as no offer and is turned down without asking contractAccepted.
        if (answer.offerSalary > 0 && contractAccepted(request, answer)) {
            Thrac& p = team.players[size_t(slot)];
            p.contractYears = answer.offerYears;
            p.salary = answer.offerSalary;
            return Outcome::signed_;
        }
        const bool offered = answer.offerYears != 0;
        if (obliged) {
            showMessageBox("Smlouva",
                           offered ? "Hráč vaši nabídku nepřijal."
                                   : "Nabídka smlouvy byla zrušena. Musíte hráči prodloužit smlouvu.",
                           "OK");
            continue;
        }
        const std::string again =
            showMessageBox("Smlouva",
                           offered ? "Hráč vaši nabídku nepřijal. Chcete mu navrhnout novou?"
                                   : "Nabídka smlouvy byla zrušena. Chcete hráči prodloužit smlouvu?",
                           "Ano", "Ne");
        if (again == "Ne") return Outcome::released;
    }
}

}  // namespace

int32_t renewedSalary(const Thrac& p) {
    const int32_t wage = playerWage(p.fs, p.ts, p.level);
    // Widened to 64 bits before the multiplication by 11. With a wage of 10,000, a salary of
    // 12,000 becomes 13,200 and one of 9,000 becomes 10,000.
    const int64_t salary = p.salary >= wage ? int64_t(p.salary) * 11 / 10 : int64_t(wage);
    return capSalaryDemand(salary);
}

bool mustRenewContract(const Ttym& team, const Thrac& player) {
    // Starters are not counted, but the player himself is when he sits on the bench or in the
    // reserves. A starting goalkeeper with one valued goalkeeper behind him gives 1, below 2, so
    // he must be renewed.
    int32_t count = 0;
    for (int32_t s = kFirstSubstituteSlot; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (!p.name.empty() && p.value >= kFirstMarketValue && p.position == player.position) ++count;
    }
    return count < (player.position == "B" ? 2 : 3);
}

void renewComputerContracts(Ttym& team) {
    for (int32_t s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) continue;
        --p.contractYears;
        // An expired contract is renewed (also one already at 0, which the year would push below).
        if (p.contractYears <= 0 && !isLoanRecord(p)) {
            p.contractYears = 2 + rng().next(4);
            p.salary = renewedSalary(p);
        }
    }
}

int32_t releaseExpiredPlayer(World& w, int32_t userSlot, int32_t playerSlot, int32_t years, int32_t salary,
                             std::vector<HeldReleaseFee>* held) {
    Ttym& user = w.leagueTeams[size_t(userSlot)];
    // A copy, because his slot is cleared and may be refilled before he reaches the buyer.
    Thrac player = user.players[size_t(playerSlot)];
    const Text<1> position = player.position;
    const int32_t club = releaseTarget(w, userSlot, player);
    clearPlayer(user.players[size_t(playerSlot)]);
    closeGap(user, playerSlot, position);
    // He has already left the squad here, so with no taker he is gone and no fee is booked or
    // held.
    if (club == 0) {
        pushNews(
            fmt::sprintf("Hráč %s odešel z Vašeho týmu bez odstupného: žádný klub ligy pro něj neměl místo.",
                         playerDisplayName(player.name.str())));
        return 0;
    }
    Ttym& buyer = w.leagueTeams[size_t(club)];
    const int32_t slot = firstFreeSlot(buyer, kFirstSubstituteSlot);
    player.contractYears = years;
    player.salary = salary;
    if (!player.career.empty()) player.career.back().club = buyer.shortName.str();
    buyer.players[size_t(slot)] = player;
    // Whole-number division drops the remainder: a value of 500,003 gives 100,000. The seller
    // books it as income, the buyer the same sum negative.
    const int32_t fee = player.value / 5;
    if (held) {
        held->push_back({user.key.str(), buyer.key.str(), fee});
    } else {
        bookMoney(user, financeDepartures, fee);
        bookMoney(buyer, financeArrivals, -int64_t(fee));
    }
    showPlayerMessageBox(buyer, slot, playerDisplayName(player.name.str()),
                         fmt::sprintf("Vašeho hráče angažoval tým %s. Vašemu klubu vyplatí %s€.",
                                      buyer.name.str(), formatInt64(fee)),
                         "OK");
    return club;
}

void renewUserContracts(World& w, int32_t userSlot, std::vector<HeldReleaseFee>* held) {
    Ttym& team = w.leagueTeams[size_t(userSlot)];
    // The year comes off once, before the passes, so that repeated passes cannot shorten a
    // contract again.
    for (int32_t s = 1; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty()) --team.players[size_t(s)].contractYears;
    for (int32_t pass = 0; pass < kContractPasses; ++pass) {
        for (int32_t s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (p.name.empty() || p.contractYears > 0 || isLoanRecord(p)) continue;
            // Judged anew for each player, since an earlier release may have thinned the bench for
            // his position.
            const bool obliged = mustRenewContract(team, p);
            ContractRequest request;
            request.playerName = p.name.str();
            request.position = p.position.str();
            request.skill1 = p.fs;
            request.skill2 = p.ts;
            request.demandYears = 2 + rng().next(3);
            request.demandSalary = renewedSalary(p);
            request.mode = "prodl";
            // The years and salary he demanded become his contract at the new club. closeGap may
            // put another expiring player into slot s, and he waits for the next pass because the
            // loop moves on to s + 1.
            if (negotiate(w, team, s, request, obliged) == Outcome::released)
                releaseExpiredPlayer(w, userSlot, s, request.demandYears, request.demandSalary, held);
        }
    }
}

void processExpiringContracts(World& w, std::vector<HeldReleaseFee>* held) {
    const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
    for (int32_t s = 1; s <= n; ++s) {
        // In simulation mode the user's club renews like a computer club and no dialog opens.
        if (s == w.userTeamSlot && !w.simulationMode)
            renewUserContracts(w, s, held);
        else
            renewComputerContracts(w.leagueTeams[size_t(s)]);
    }
    seasonEndProgress(70);
}

void payHeldReleaseFees(World& w, const std::vector<HeldReleaseFee>& held) {
    for (const HeldReleaseFee& f : held) {
        // Each side is looked up by key on its own, so the seller is credited even when the buyer
        // has no active slot, and the other way round.
        if (const int32_t seller = activeSlotOfKey(w, f.sellerKey))
            bookMoney(w.leagueTeams[size_t(seller)], financeDepartures, f.fee);
        if (const int32_t buyer = activeSlotOfKey(w, f.buyerKey))
            bookMoney(w.leagueTeams[size_t(buyer)], financeArrivals, -int64_t(f.fee));
    }
}

}  // namespace kvr
