/*
 * Holds the rules for rearranging a squad and for its captain and set-piece takers, and builds the
 * marks and texts of the squad list. Slots count from 1, with the starters first, then substitutes
 * and reserves. The team stores takers as slots, which go stale when players move, so TakerNames
 * carries them by name: takerNamesOf before a change, resolveRoles after it to find the slots
 * again, fillMissingRoles for roles left without a holder. A player's value is a price from 50 up,
 * while lower and negative values code other states, so the texts and icons branch on its range.
 */
#include "world/squad_rules.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "world/formatting.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Guards the direct indexing of team.players; index 0 is never a player's slot.
bool validSlot(int s) {
    return s >= 1 && s <= kSquadSize;
}

// Sorts the records of slots first..last whose line is at least minLine by line, each line in
// slot order, over the slots they hold; every other slot keeps its record.
void regroupByLine(Ttym& team, int first, int last, int minLine) {
    // The slots are collected in rising order and the sorted records go back into exactly these.
    // Slots 2, 3, 4 holding "Z", "O", "Z" end as "O", "Z", "Z", with the two "Z" in their old
    // order.
    std::vector<int> slots;
    for (int s = first; s <= last; ++s)
        if (squadLine(team.players[s]) >= minLine) slots.push_back(s);
    std::vector<Thrac> records;
    records.reserve(slots.size());
    // Moving leaves these slots without valid records until the last loop refills them; both lists
    // have the same length, so none is left out.
    for (int s : slots) records.push_back(std::move(team.players[s]));
    std::stable_sort(records.begin(), records.end(),
                     [](const Thrac& a, const Thrac& b) { return squadLine(a) < squadLine(b); });
    for (size_t i = 0; i < slots.size(); ++i) team.players[slots[i]] = std::move(records[i]);
}

// The negated value is the id of the borrowing team, which shownPlayerRecord looks up. Value and
// contractYears both negative mark the opposite case, a player borrowed by this team.
bool loanedOut(const Thrac& p) {
    return p.value < 0 && p.contractYears > 0;
}

bool unavailableInMatch(const Thrac& p) {
    return p.injury > 0 || p.sentOffInMatch;
}

}  // namespace

// --- Exchanging players ---

int squadLine(const Thrac& p) {
    // The result is both the sort key of regroupByLine and the index into the counts of canSwap.
    // Any other position gives -1, which keeps the record out of both.
    const std::string& pos = p.position.str();
    if (pos == "B") return 0;
    if (pos == "O") return 1;
    if (pos == "Z") return 2;
    if (pos == "U") return 3;
    return -1;
}

// Only judges the exchange and changes nothing; swapSquadSlots does not call it, so a caller has
// to ask first.
bool canSwap(const Ttym& team, int a, int b) {
    if (!validSlot(a) || !validSlot(b) || a == b) return false;
    const Thrac& pa = team.players[a];
    const Thrac& pb = team.players[b];
    // No gap among the eleven: an empty record may not move into slots 1..11.
    if ((a <= kLastStarterSlot && pb.name.empty()) || (b <= kLastStarterSlot && pa.name.empty()))
        return false;
    if (pa.name.empty() && pb.name.empty()) return false;
    // Equal positions cannot change how many players stand in each line.
    if (pa.position == pb.position) return true;
    // The positions differ from here on, so one "B" is enough to refuse unless both slots lie
    // beyond the substitutes.
    if ((a <= kLastSubstituteSlot || b <= kLastSubstituteSlot) && (pa.position == "B" || pb.position == "B"))
        return false;
    // Two starters changing places leave the same eleven, and two slots past the first substitute
    // slot do not touch it.
    if ((a > kFirstSubstituteSlot && b > kFirstSubstituteSlot) ||
        (a <= kLastStarterSlot && b <= kLastStarterSlot))
        return true;
    int count[4] = {0, 0, 0, 0};
    // Counts the lines as they would stand after the swap, without touching the team. Slot 1 is
    // left out.
    for (int s = 2; s <= kLastStarterSlot; ++s) {
        const Thrac& p = s == a ? pb : s == b ? pa : team.players[s];
        const int line = squadLine(p);
        if (line >= 0) ++count[line];
    }
    // From 4, 4 and 2, bringing on a "U" for a "Z" gives 4, 3, 3 and is allowed; doing it again
    // gives 4, 2, 4 and is refused, as the middle count falls below 3.
    return count[1] >= 3 && count[1] <= 5 && count[2] >= 3 && count[2] <= 5 && count[3] >= 1 && count[3] <= 4;
}

void regroupStarters(Ttym& team) {
    regroupByLine(team, 2, kLastStarterSlot, 1);
}

void regroupReserves(Ttym& team) {
    regroupByLine(team, kFirstReserveSlot, kSquadSize, 0);
}

// Regrouping may move the swapped player on to another starting slot, so do not expect him in the
// slot asked for. The stored taker slots are not adjusted here; take the names before the swap and
// resolve them after it.
void swapSquadSlots(Ttym& team, int a, int b) {
    if (!validSlot(a) || !validSlot(b)) return;
    std::swap(team.players[a], team.players[b]);
    regroupStarters(team);
}

// --- Shirt numbers ---

std::array<bool, kSquadSize + 1> duplicateNumbers(const Ttym& team) {
    // The first holder of a number in slot order is not marked, only those after him: number 10 in
    // slots 3, 7 and 9 marks 7 and 9. Number 0 means no number and never clashes.
    std::array<bool, kSquadSize + 1> duplicate{};
    std::array<bool, 256> seen{};
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[s];
        if (p.name.empty() || p.shirtNumber == 0) continue;
        // The cast keeps the index within the 256 entries of seen even for a negative number.
        const size_t n = static_cast<uint8_t>(p.shirtNumber);
        if (seen[n])
            duplicate[s] = true;
        else
            seen[n] = true;
    }
    return duplicate;
}

bool hasDuplicateNumbers(const Ttym& team) {
    const auto duplicate = duplicateNumbers(team);
    return std::find(duplicate.begin(), duplicate.end(), true) != duplicate.end();
}

std::string shirtNumberText(int number) {
    return number == 0 ? "--" : std::to_string(number);
}

// --- Marks and texts of the squad list ---

std::vector<std::string> squadStatusIcons(const World& w, const Ttym& team, int slot,
                                          const SquadMarkContext& context) {
    std::vector<std::string> icons;
    if (!validSlot(slot)) return icons;
    const Thrac& p = team.players[slot];
    if (p.name.empty()) return icons;
    // A team of level 0 gets just these two marks, besides the negotiation mark tested at the end
    // for every team.
    if (team.level == 0) {
        if (p.injury > 0) icons.push_back("injury");
        if (p.unavailable > 0 && context.playsToday) icons.push_back("distanc");
    } else {
        if ((p.value < 0 && p.contractYears < 0) || !p.loanClubName.empty()) icons.push_back("host_in");
        if (p.value >= 1 && p.value <= 48) icons.push_back("dorost");
        if (p.value == kYouthTrialEnds) icons.push_back("dorost_end");
        if (context.userTeamByKey && p.contractYears == 1 && context.lastLeagueRounds)
            icons.push_back("kontrakt");
        if (context.userTeamById && !loanedOut(p) && p.loanedTo.empty() && context.dayCode != "k") {
            // The day decides which tally counts. On an "l" day a tally of 3 or 7 is a risk,
            // because the next card makes it a multiple of 4; the other two tallies are a risk at
            // exactly 2.
            bool risk = false;
            if (context.dayCode == "l")
                risk = (p.leagueYellowTally + 1) % 4 == 0;
            else if (context.dayCode == "n")
                risk = p.cupYellows == 2;
            else if (context.clubCompetitionDay)
                risk = p.continentalYellows == 2;
            if (risk) icons.push_back("zluta");
        }
        // At most one icon comes from this chain: being lent out hides an injury, and an injury
        // hides a ban.
        if (loanedOut(p) || !p.loanedTo.empty())
            icons.push_back("host_out");
        else if (p.injury > 0)
            icons.push_back("injury");
        else if (p.unavailable > 0 && context.playsToday)
            icons.push_back("distanc");
        else if (!context.activeTeam && p.continentalBan > 0)
            icons.push_back("distanc");
        for (const TShortlistRow& row : w.shortlist) {
            // The name alone could fit another player, so team, position and age have to agree as
            // well.
            if (row.teamId == team.id && row.playerName == p.name && row.position == p.position &&
                row.age == p.age) {
                icons.push_back("shortlist");
                break;
            }
        }
        for (int i = 1; i <= kSaleSlots; ++i) {
            const SaleSlot& sale = team.sales[i];
            if (sale.player != p.name) continue;
            // A sale slot with a club already named shows a transfer, one without a club a player
            // still on offer.
            icons.push_back(sale.club.empty() ? "market" : "transfer");
            break;
        }
        for (int i = 1; i < static_cast<int>(w.marketList.size()); ++i) {
            const MarketEntry& entry = w.marketList[i];
            if (entry.player.empty() || entry.player != p.name) continue;
            // The entry points to its club by league and row; both are checked against the lists
            // before they are used as indexes.
            if (entry.league < 0 || entry.league >= static_cast<int>(w.leagues.size())) continue;
            const Tliga& league = w.leagues[entry.league];
            if (entry.row < 0 || entry.row >= static_cast<int>(league.clubs.size())) continue;
            if (league.clubs[entry.row].key == team.key) {
                icons.push_back("market");
                break;
            }
        }
    }
    if (!findNegotiatingTeam(p.name.str(), team).empty()) icons.push_back("transfer");
    return icons;
}

// For a player lent within the league this returns the borrower's record of him: value -7 leads to
// team 7, searched by name. If the id is outside 1..25 or the name is not found, the team's own
// record is returned. The result refers into the world or the team, so it lasts only as long as
// they keep that record.
const Thrac& shownPlayerRecord(const World& w, const Ttym& team, int slot) {
    // Gives an invalid slot an empty record to refer to, so callers need no null test.
    static const Thrac none;
    if (!validSlot(slot)) return none;
    const Thrac& own = team.players[slot];
    if (!loanedOut(own)) return own;
    // Widened before the sign change, so the lowest 32-bit value does not overflow.
    const int64_t other = -int64_t(own.value);
    if (other < 1 || other > 25) return own;
    const Ttym& borrower = w.leagueTeams[size_t(other)];
    const int found = playerSlotByName(borrower, own.name.str());
    return found > 0 ? borrower.players[found] : own;
}

int conditionPercent(double condition) {
    // NaN and infinity show as 0. The clamp is needed because converting a double outside the
    // range of int is undefined.
    if (!std::isfinite(condition)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(condition, -1e6, 1e6)));
}

int conditionBand(double condition) {
    // The colour follows the number shown, so 85.4 (shown 85%) is yellow like 85.0.
    const int c = conditionPercent(condition);
    // Whole percents: 86 and up give 0, 76 to 85 give 1, 66 to 75 give 2, the rest 3.
    return c > 85 ? 0 : c > 75 ? 1 : c > 65 ? 2 : 3;
}

int batteryBandOf(double condition) {
    // The same bands counted the other way, so the best condition gives 3.
    return 3 - conditionBand(condition);
}

// Which field holds the remaining time depends on the value. From 50 up it is loanMatches if set,
// else contractYears in years; from 1 to 49 the value itself is the number of matches; below that,
// contractYears holds the matches as a negative number, so -5 shows "5 záp.".
std::string contractText(const Thrac& p) {
    if (p.value >= 50) {
        if (p.loanMatches > 0) return fmt::format("{} záp.", p.loanMatches);
        return pluralForm(p.contractYears, "rok", "roky", "let", true);
    }
    if (p.value >= 1) return fmt::format("{} záp.", p.value);
    return fmt::format("{} záp.", -int64_t(p.contractYears));
}

std::string valueText(const Thrac& p) {
    // Hidden skills come first, so a player not yet known shows no price and no loan either.
    if (isPhysicalSkillHidden(p) || isTechnicalSkillHidden(p)) return "        --";
    // A loan across leagues keeps the player's price in his record; only a loan within the league
    // codes itself into it.
    if (isOnLoan(p)) return "Hostuje";
    if (p.value >= 50) return formatMoneyShort(p.value) + " " + std::string(kEuroSign);
    if (p.value >= 1) return "Dorost";
    return "Hostuje";
}

std::string listPriceText(const Thrac& p) {
    // Tested in the other order than in valueText: a loan or a value that is no price gives the
    // dash before hidden skills are considered.
    if (p.value < 50 || isOnLoan(p)) return "--    ";
    if (isPhysicalSkillHidden(p) || isTechnicalSkillHidden(p)) return "        --";
    return formatMoneyShort(p.value) + " " + std::string(kEuroSign);
}

std::string salaryText(const Thrac& p) {
    if (p.value >= 1 && p.value <= 49) return "-";
    return formatInt64(p.salary) + std::string(kEuroSign);
}

std::string formationSummaryText(const Ttym& team, bool matchMode, bool nationalTeam) {
    int n = 0;
    int64_t skills = 0, ages = 0, value = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[s];
        if (p.name.empty() || (matchMode && unavailableInMatch(p))) continue;
        ++n;
        // Two figures are added for each player, hence the division by 2 * n below. Two players
        // with sums of 140 and 150 give 290 / 4 = 72.5, shown as "72,5".
        skills += p.fs + p.ts;
        ages += p.age;
        // Low and negative values are codes, not prices, and would distort the sum.
        if (p.value > 50) value += p.value;
    }
    // With nobody to count, the averages are 0 instead of a division by zero.
    const double skill = n ? double(skills) / (2 * n) : 0.0;
    const double age = n ? double(ages) / n : 0.0;
    std::string text = nationalTeam
                           ? fmt::format("{:.1f} - {:.1f} let", skill, age)
                           : fmt::format("{:.1f} - {} - {:.1f} let", skill, formatMoneyShort(value), age);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// --- Captain and set-piece takers ---

std::string& TakerNames::of(TeamRole role) {
    // The captain has no entry here, since the team keeps his name itself; asking for him would
    // return the corner taker.
    switch (role) {
        case TeamRole::freeKick:
            return freeKick;
        case TeamRole::penalty:
            return penalty;
        default:
            return corner;
    }
}

// Call this while the stored slots still match the squad. A slot out of range gives an empty name,
// which resolveRoles treats as no taker.
TakerNames takerNamesOf(const Ttym& team) {
    auto nameAt = [&](int slot) { return validSlot(slot) ? team.players[slot].name.str() : std::string(); };
    return {nameAt(team.cornerTaker), nameAt(team.freeKickTaker), nameAt(team.penaltyTaker)};
}

bool RoleNumbers::anyMissing() const {
    return std::find(number.begin(), number.end(), 0) != number.end();
}

// Finds each role's holder by name among the starters and rewrites the team's taker slots from it.
// Players without a shirt number are passed over, and so are injured or sent-off ones in match
// mode. One player may hold several roles; if two starters share a name, the later slot wins.
RoleNumbers resolveRoles(Ttym& team, const TakerNames& names, bool matchMode) {
    RoleNumbers found;
    // Starts at 0, so a role whose holder is not found is stored as slot 0, meaning none.
    std::array<int, 4> slotOf{};
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[s];
        if (p.name.empty() || p.shirtNumber <= 0) continue;
        if (matchMode && unavailableInMatch(p)) continue;
        const std::string& name = p.name.str();
        auto mark = [&](TeamRole role, const std::string& wanted) {
            if (wanted.empty() || name != wanted) return;
            found.number[size_t(role)] = p.shirtNumber;
            slotOf[size_t(role)] = s;
        };
        mark(TeamRole::captain, team.captain.str());
        mark(TeamRole::corner, names.corner);
        mark(TeamRole::freeKick, names.freeKick);
        mark(TeamRole::penalty, names.penalty);
    }
    // A captain who is no longer an eligible starter loses the role for good; the takers' names
    // stay with the caller.
    if (found.number[0] == 0) team.captain.clear();
    team.cornerTaker = static_cast<int8_t>(slotOf[1]);
    team.freeKickTaker = static_cast<int8_t>(slotOf[2]);
    team.penaltyTaker = static_cast<int8_t>(slotOf[3]);
    return found;
}

// Applies the same conditions as resolveRoles, so a role given here is not dropped at the next
// resolving. The goalkeeper's slot may hold the captain but no set-piece taker.
bool canTakeRole(const Ttym& team, TeamRole role, int slot, bool matchMode) {
    if (slot < 1 || slot > kLastStarterSlot) return false;
    const Thrac& p = team.players[slot];
    if (p.name.empty() || p.shirtNumber <= 0) return false;
    if (role != TeamRole::captain && slot == kGoalkeeperSlot) return false;
    if (matchMode && unavailableInMatch(p)) return false;
    return true;
}

// A refusal changes nothing. A taker is written both as name and as slot to keep the two in step,
// while the captain is kept by name alone.
bool assignRole(Ttym& team, TakerNames& names, TeamRole role, int slot, bool matchMode) {
    if (!canTakeRole(team, role, slot, matchMode)) return false;
    const std::string& name = team.players[slot].name.str();
    switch (role) {
        case TeamRole::captain:
            team.captain = name;
            break;
        case TeamRole::corner:
            names.corner = name;
            team.cornerTaker = static_cast<int8_t>(slot);
            break;
        case TeamRole::freeKick:
            names.freeKick = name;
            team.freeKickTaker = static_cast<int8_t>(slot);
            break;
        case TeamRole::penalty:
            names.penalty = name;
            team.penaltyTaker = static_cast<int8_t>(slot);
            break;
    }
    return true;
}

// Expects the numbers resolveRoles returned for this team and replaces only roles marked 0. It
// writes names itself, so run resolveRoles again to get slots and numbers. A pick that is no valid
// slot leaves the name empty.
void fillMissingRoles(Ttym& team, TakerNames& names, const RoleNumbers& numbers) {
    auto nameAt = [&](int slot) { return validSlot(slot) ? team.players[slot].name.str() : std::string(); };
    if (numbers.number[0] == 0) team.captain = nameAt(pickCaptainSlot(team));
    if (numbers.number[1] == 0) names.corner = nameAt(pickCornerTaker(team));
    if (numbers.number[2] == 0) names.freeKick = nameAt(pickFreeKickTaker(team));
    if (numbers.number[3] == 0) names.penalty = nameAt(pickPenaltyTaker(team));
}

namespace {

struct TakerTexts {
    const char* title;
    const char* missing;
    const char* unable;
};

// The order corner, free kick, penalty has to match the takers array in checkRolesBeforeLeaving,
// which uses the same index for both.
constexpr TakerTexts kTakerTexts[3] = {
    {"Zahrávání rohů",
     "Není vybrán exekutor rohových kopů. Výběr provedete přetažením příslušné ikonky na hráče v "
     "rozestavení.",
     "Hráč který byl vybrán nemůže rohy zahrávat."},
    {"Zahrávání přímých kopů",
     "Není vybrán exekutor přímých kopů. Výběr provedete přetažením příslušné ikonky na hráče v rozestavení.",
     "Hráč který byl vybrán nemůže přímé kopy zahrávat."},
    {"Zahrávání penalt",
     "Není vybrán exekutor penalt. Výběr provedete přetažením příslušné ikonky na hráče v rozestavení.",
     "Hráč který byl vybrán nemůže penalty zahrávat."},
};

constexpr const char* kCaptainTitle = "Kapitán týmu";

// The question about the captain, or nothing when he may stay.
const char* captainQuestion(const Ttym& team, bool matchMode) {
    if (team.captain.empty())
        return "Není zvolen kapitán týmu. Můžete jej vybrat přetažením ikonky kapitána na rozestavení "
               "týmu. Chcete ho vybrat automaticky?";
    const int slot = playerSlotByName(team, team.captain.str());
    if (slot > kLastStarterSlot)
        return "Kapitánem je zvolen hráč, jenž není v základní sestavě. Chcete vybrat nového kapitána "
               "automaticky?";
    // A name found in no slot raises no question, and outside a match neither a sending-off nor an
    // injury is looked at.
    if (slot < 1 || !matchMode) return nullptr;
    const Thrac& p = team.players[slot];
    if (p.sentOffInMatch)
        return "Kapitánem je zvolen hráč, který byl vyloučen. Chcete vybrat nového kapitána automaticky?";
    if (p.injury > 0)
        return "Kapitánem je zvolen hráč, který je zraněn. Chcete vybrat nového kapitána automaticky?";
    return nullptr;
}

}  // namespace

// Runs through all the checks even after one has failed, so the user hears of every problem at
// once. It returns true only if no taker was faulted and the captain may stay or was replaced.
// Only the captain can be picked automatically here.
bool checkRolesBeforeLeaving(Ttym& team, bool matchMode) {
    bool ok = true;
    if (const char* question = captainQuestion(team, matchMode)) {
        // Any answer other than "Ano" counts as a refusal.
        if (showMessageBox(kCaptainTitle, question, "Ano", "Ne") == "Ano") {
            // Nobody may qualify (every starter out): the captain then stays missing and the
            // question comes again.
            const int slot = pickCaptainSlot(team);
            if (slot > 0)
                team.captain = team.players[slot].name.str();
            else
                ok = false;
        } else {
            ok = false;
        }
    }
    const int8_t takers[3] = {team.cornerTaker, team.freeKickTaker, team.penaltyTaker};
    for (int k = 0; k < 3; ++k) {
        const int slot = takers[k];
        // A slot can be valid and still hold nobody, so the name is tested as well.
        if (!validSlot(slot) || team.players[slot].name.empty()) {
            showMessageBox(kTakerTexts[k].title, kTakerTexts[k].missing, "OK");
            ok = false;
        } else if (matchMode && unavailableInMatch(team.players[slot])) {
            showMessageBox(kTakerTexts[k].title, kTakerTexts[k].unable, "OK");
            ok = false;
        }
    }
    return ok;
}

}  // namespace kvr
