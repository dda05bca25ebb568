/*
 * Holds the pieces negotiation steps are built from. Questions go through askUser, which reduces
 * whatever the message box returns to an offered button or a fixed negative answer. A price starts
 * from the level valuationLevel finds, which valueAtLevel takes, while priceReasonHint and
 * counterOfferAbove serve a price that was refused. After a move, markMoveInCareer records the
 * clubs and promoteBetterReserves reorders the squad. No state is kept between calls.
 */
#include "market/deal_helpers.h"

#include <fmt/printf.h>

#include <string_view>
#include <utility>

#include "core/error.h"
#include "core/strings.h"
#include "core/text_field.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

std::string askUser(const Ttym* team, int32_t playerSlot, const std::string& title, const std::string& text,
                    const std::string& button1, const std::string& button2, const std::string& button3,
                    const std::string& negative) {
    const std::string answer =
        team ? showPlayerMessageBox(*team, playerSlot, title, text, button1, button2, button3)
             : showMessageBox(title, text, button1, button2, button3);
    // Unused buttons are passed as empty strings and skipped, so an empty answer cannot match one
    // of them and falls through to `negative`.
    for (const std::string* b : {&button1, &button2, &button3})
        if (!b->empty() && answer == *b) return answer;
    return negative;
}

std::string askYesWaitNo(const Ttym* team, int32_t playerSlot, const std::string& title,
                         const std::string& text, bool waited) {
    // Once the slot has waited, "Počkat" is no longer offered, so a deal cannot be put off twice.
    // Any answer that is not a button counts as "Ne".
    if (waited) return askUser(team, playerSlot, title, text, "Ano", "Ne", "", "Ne");
    return askUser(team, playerSlot, title, text, "Ano", "Počkat", "Ne", "Ne");
}

void tellUser(const std::string& title, const std::string& text) {
    showMessageBox(title, text, "OK");
}

void tellUser(const Ttym& team, int32_t playerSlot, const std::string& title, const std::string& text) {
    showPlayerMessageBox(team, playerSlot, title, text, "OK");
}

bool userQuestionsSilenced(const World& w) {
    return w.simulationMode && !w.showOffersForMyPlayers;
}

bool isUserTeamKey(const World& w, std::string_view key) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) return false;
    const Text<20>& user = w.leagueTeams[size_t(w.userTeamSlot)].key;
    // A club without a key never matches, so an empty `key` is not mistaken for the user's team.
    return !user.empty() && user == key;
}

int32_t valuationLevel(const World& w, const std::string& leagueCode, const Ttym& club) {
    std::string code = leagueCode;
    std::erase(code, '*');
    // The mark has to be erased first, because the lookup needs the bare league code.
    const int32_t index = leagueIndexByCode(code);
    if (index >= 1 && index < w.leagueCount && size_t(index) < w.leagues.size())
        return w.leagues[size_t(index)].level;
    // The pseudo-league, or a code no league has (any more): where the club's key plays.
    const auto it = w.teamLeagueIndex.find(toLower(club.key.str()));
    if (it != w.teamLeagueIndex.end() && it->second >= 1 && size_t(it->second) < w.leagues.size())
        return clubMoneyLevel(w.leagues[size_t(it->second)], club);
    // Last resort when the club's key leads to no league either: the level comes from the club
    // itself.
    return formulaLevel(club.level);
}

int32_t valueAtLevel(const Thrac& p, int32_t level) {
    // Summed in 64 bits so that the check below sees the true result. A base value of 1,000,000
    // with 3 rounds of -20,000 gives 940,000.
    const int64_t v =
        int64_t(playerValue(level, float(p.fs), float(p.ts))) + int64_t(p.valueRounds) * int64_t(p.valueStep);
    if (v < INT32_MIN || v > INT32_MAX) raise("Range check error");
    return int32_t(v);
}

std::string money(int64_t amount) {
    return formatThousands(std::to_string(amount));
}

int32_t squadSlotOfStoredName(const Ttym& team, const Text<40>& name) {
    // With two players of the same name the lower slot wins, and an empty name finds the first
    // empty slot. Callers must test for 0 before using the result as a slot.
    for (int32_t s = 1; s <= kSquadSize; ++s)
        if (team.players[size_t(s)].name == name) return s;
    return 0;
}

bool loadOutsideClub(const std::string& key, Ttym& team) {
    try {
        findTeam(key, team);
        return true;
    } catch (const Error& e) {
        debugLog({"Negotiation club not found:", key, e.message()});
        // The failed lookup may have left the team partly filled, so the caller gets an empty one
        // along with false.
        team = emptyTeam;
        return false;
    }
}

void markMoveInCareer(Thrac& player, const Ttym& oldClub, const Ttym& newClub) {
    // The new row starts with the old club, so the line below always has a name to append to: "A"
    // becomes "A, B", and a second move in the same row "A, B, C".
    if (player.career.empty()) {
        TCareerRow row;
        row.club = oldClub.shortName.str();
        player.career.push_back(row);
    }
    TCareerRow& row = player.career.back();
    row.club = row.club + ", " + newClub.shortName.str();
}

void promoteBetterReserves(Ttym& team) {
    promoteBetterReserves(team, [](const Thrac& p) { return int32_t(p.fs) + p.ts; });
}

// Swaps players within the squad, so slot numbers taken before the call may name somebody else
// afterwards. Equal scores do not swap, and an unavailable player is never moved up, though an
// unavailable one can be moved down.
void promoteBetterReserves(Ttym& team, const std::function<int32_t(const Thrac&)>& score) {
    auto pass = [&](int first, int last, int from) {
        for (int i = first; i <= last; ++i) {
            for (int j = from; j <= kSquadSize; ++j) {
                Thrac& a = team.players[size_t(i)];
                Thrac& b = team.players[size_t(j)];
                // After a swap `a` is the better player and the scan goes on against him, so the
                // slot ends with the best one. A starter of 120 facing 125 in slot 14 and 130 in
                // slot 20 gives way to 125, then 130.
                if (b.position == a.position && b.unavailable == 0 && score(b) > score(a)) std::swap(a, b);
            }
        }
    };
    // The eleven goes first, so that starters pushed out of it still compete for the bench in the
    // second pass.
    pass(1, kLastStarterSlot, kFirstSubstituteSlot);
    pass(kFirstSubstituteSlot, kLastSubstituteSlot, kFirstReserveSlot);
}

int32_t positionCover(const Ttym& team, const Text<1>& position) {
    int32_t count = 0;
    for (int s = kFirstSubstituteSlot; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.position == position && p.loanMatches <= 0 && p.value > 50) ++count;
    }
    // A borrowed or youth starter uses up one reserve: three senior reserves and one borrowed
    // starter give 2. The result can be negative.
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.position == position && (p.loanMatches != 0 || p.value <= 50)) --count;
    }
    return count;
}

std::string shortNameFromName(std::string_view name) {
    // Code points are found by their lead bytes, so a letter outside ASCII stays whole.
    size_t start = name.size();
    size_t taken = 0;
    while (start > 0) {
        size_t lead = start - 1;
        while (lead > 0 && (static_cast<unsigned char>(name[lead]) & 0xC0) == 0x80) --lead;
        // The blank is tested before it is taken. In "Real Nova Ves" the first blank comes after
        // three characters and is kept, the next after eight, so the result is "Nova Ves". A name
        // without such a blank is taken whole, then cut to 20.
        if (name[lead] == ' ' && taken > 3) break;
        start = lead;
        ++taken;
    }
    return std::string(Text<20>(name.substr(start)).str());
}

// The letters are those transferPriceFactor leaves in priceReason. Each text ends with a blank,
// ready for the amount to follow.
std::string priceReasonHint(char reason, const Ttym& club) {
    // Each hint is a sentence of its own after the refusal's full stop.
    if (reason == 'v') return " Hráč je mladý a tým si jej cení alespoň na ";
    if (reason == 'h')
        return fmt::sprintf(" Hráč je v týmu oporou a %s si jej cení alespoň na ", club.shortName.str());
    return " Tým si hráče cení alespoň na ";
}

int32_t counterOfferAbove(int32_t value, int32_t price) {
    // The sign must not count as a digit, and negating in 64 bits keeps the lowest 32-bit value
    // from overflowing.
    const size_t digits = std::to_string(value < 0 ? -int64_t(value) : int64_t(value)).size();
    int64_t unit = 1;
    for (size_t d = 2; d < digits; ++d) unit *= 10;
    // A value of 1,250,000 has 7 digits, so the unit is 100,000 and a price of 1,230,000 becomes
    // 1,300,000. A price already on a whole unit still rises by one: 1,300,000 gives 1,400,000.
    const int64_t counter = (int64_t(price) / unit + 1) * unit;
    if (counter > INT32_MAX) raise("Range check error");
    return int32_t(counter);
}

}  // namespace kvr
