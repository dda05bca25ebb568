/*
 * Turns one player of a club into the finished texts, colours, flags and buttons of his card, and
 * maps a pressed button to its transaction. playerCardModel takes the shown record first, then
 * derives loan facts, price, contract, sale talks, status lines and buttons from it; later blocks
 * overwrite texts set by earlier ones, so their order matters. The buttons come last because they
 * read the loan, listing and talks fields. cardActionRefusals switches over the same actions as
 * runCardAction but works on a const world and team.
 */
#include "squad/player_card_model.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "squad/card_deals.h"
#include "squad/card_rules.h"
#include "squad/loan_deals.h"
#include "world/formatting.h"
#include "world/league.h"
#include "world/lookups.h"
#include "world/position_name.h"
#include "world/squad_rules.h"
#include "world/squad_tactics.h"
#include "world/strength.h"

namespace kvr {

namespace {

// A negative value marks a loan within the league: negated, it is the other club's league slot.
// The sign of contractYears tells the side, positive at the lender and negative at the borrower,
// where it also holds the loan's matches: value -7 with contractYears -12 is a player borrowed
// from slot 7 for 12 matches.
bool loanedOutInLeague(const Thrac& p) {
    return p.value < 0 && p.contractYears > 0;
}

bool loanedInInLeague(const Thrac& p) {
    return p.value < 0 && p.contractYears < 0;
}

// Callers widen the value to 64 bits before negating it, so the smallest 32-bit number cannot
// overflow; a number that is no league slot gives null.
const Ttym* leagueSlot(const World& w, int64_t slot) {
    return slot >= 1 && slot <= 25 ? &w.leagueTeams[size_t(slot)] : nullptr;
}

std::string yearsText(int32_t n) {
    return fmt::sprintf("%d %s", n, n == 1 ? "rok" : n > 4 ? "let" : "roky");
}

// A club's short name by its key; the key itself when the lookup cannot find it.
std::string shortNameOrKey(const std::string& key) {
    try {
        const std::string name = teamShortName(key);
        return name.empty() ? key : name;
    } catch (const Error&) {
        return key;
    }
}

// The birth year tells namesakes apart and stays the same while age and seasonIndex grow together:
// base year 2000, season index 5 and age 20 give 1985.
std::string photoName(const World& w, const Thrac& p) {
    std::string key;
    for (char c : playerDisplayName(p.name.str()))
        if (c != ' ') key += c;
    key = stripDiacritics(toLower(key));
    return "player_" + key + std::to_string(w.baseYear + w.seasonIndex - p.age);
}

// Lines past the fifth are dropped without notice, so the order of the calls decides which ones
// survive.
void addStatus(PlayerCardModel& m, std::string icon, std::string text) {
    if (m.status.size() < kCardStatusLines) m.status.push_back({std::move(icon), std::move(text)});
}

// The word regiotym is the mark playerCardModel sets for a buyer from rtymy; it is no club key, so
// it must not reach the name lookup.
std::string transferText(const std::string& x) {
    if (x == "regiotym") return "Probíhající transfer";
    return fmt::sprintf("Přestup (%s)", truncateWithEllipsis(shortNameOrKey(x), 13));
}

std::string seasonPair(int32_t year) {
    return fmt::sprintf("%d/%d", year, year + 1);
}

void fillHistory(const World& w, PlayerCardModel& m, int viewMode) {
    const Thrac& r = m.record;
    const bool keeper = r.position == "B";
    const size_t n = r.career.size();
    // The career is stored oldest first and read from its back, so row i lies i seasons before the
    // current one.
    for (size_t i = 0; i < n; ++i) {
        const TCareerRow& row = r.career[n - 1 - i];
        std::array<std::string, 6> cells;
        cells[0] = seasonPair(w.baseYear + w.seasonIndex - int32_t(i));
        // In view mode 2 a season without matches leaves these three cells blank instead of
        // showing zeros.
        if (!(viewMode == 2 && row.matches == 0)) {
            cells[1] = intToText(row.matches);
            cells[2] = keeper ? formatRatio2(row.goals, row.matches) : intToText(row.goals);
            cells[3] = formatRatio2(row.gradeSum, row.matches);
        }
        cells[4] = fmt::sprintf("%d/%d", row.fs, row.ts);
        cells[5] = row.club.str();
        m.history.push_back(std::move(cells));
    }
    m.historyRowHeight = n >= 25 ? 15 : 18;
    m.showImprove = n > 0;
    // Growth since the oldest stored season, both skills added: 60 and 62 now against 50 and 55
    // then is 17. The check on n is needed because front() on an empty career is undefined.
    if (n > 0)
        m.improve =
            "(" + signedIntText(int32_t(r.fs) + r.ts - r.career.front().fs - r.career.front().ts) + ")";
}

void fillStats(PlayerCardModel& m) {
    const Thrac& r = m.record;
    auto add = [&](const char* label, std::string value) { m.stats.emplace_back(label, std::move(value)); };
    add("Zápasy", fmt::sprintf("%d (%d)", r.matches, r.leagueMatches));
    add("Góly", fmt::sprintf("%d (%d)", r.goals, r.leagueGoals));
    add("Známky", fmt::sprintf("%s (%s)", formatRatio1(r.gradeSum, r.matches),
                               formatRatio1(r.leagueGradeSum, r.leagueMatches)));
    if (r.position == "B") {
        add("Průměr celkem", formatRatio2(r.goals, r.matches));
        add("Průměr liga", formatRatio2(r.leagueGoals, r.leagueMatches));
        return;
    }
    add("Žluté karty", fmt::sprintf("%d (%d)", r.yellows, r.leagueYellows));
    add("Červené karty", fmt::sprintf("%d (%d)", r.reds, r.leagueReds));
    add("Fauly", std::to_string(r.fouls));
    add("Střely", std::to_string(r.shots));
    add("Přesnost střely", formatPercent(r.shotsOnTarget, r.shots));
    add("Gól z přesné střely", formatPercent(r.goals, r.shotsOnTarget));
    add("Centry", std::to_string(r.crosses));
    add("Přesnost centru", formatPercent(r.accurateCrosses, r.crosses));
    add("Vybojované míče", formatPercent(r.ballsWon, r.duels));
    add("Uchráněné míče", formatPercent(r.ballsKept, r.ballsHeld));
}

// Loans between a club and its reserve team may be ended from the card.
bool reserveLoan(const World& w, const Ttym& team, const Thrac& p) {
    // Clubs pair up by key alone: a key and the same key with -2 appended, in either direction. An
    // empty key is refused first, since a team keyed just -2 would otherwise match it.
    const std::string key = team.key.str();
    auto pair = [&](const std::string& other) {
        return !other.empty() && (other + "-2" == key || key + "-2" == other);
    };
    // The lender may be given by its negated league slot or by loanClubKey, so both are tried.
    if (p.value < 0 && p.contractYears <= 0) {
        const Ttym* lender = leagueSlot(w, -int64_t(p.value));
        if (lender && pair(lender->key.str())) return true;
    }
    return pair(p.loanClubKey.str());
}

void addButtons(const World& w, const Ttym& team, const Thrac& p, int viewMode, PlayerCardModel& m) {
    std::vector<CardAction> list;
    auto add = [&](CardAction a) { list.push_back(a); };
    const bool noX = m.negotiatingTeam.empty();
    const int32_t left = m.roundsLeft;
    // A player on loan gets no button except sendBack, and that only between a club and its
    // reserve team.
    if (m.loanMatches > 0) {
        if (reserveLoan(w, team, p)) add(CardAction::sendBack);
    } else if (m.record.value >= 50) {
        // Values under 50 never reach this branch, which keeps youths and, through their negative
        // value, lent players out of the transactions.
        if (isNationalCoach()) {
            add(m.watched ? CardAction::unwatch : CardAction::watch);
        } else if (viewMode == 0) {
            if (p.contractYears == 1) add(CardAction::contract);
            if (m.listed && left > 0) add(CardAction::withdraw);
            if (!m.listed && noX && left > 0) add(CardAction::list);
            // An ordinary loan needs ten rounds left, the current one included; borrowing between
            // a club and its reserve team below needs a single round.
            if (!m.listed && noX && left >= 10) add(CardAction::loanOut);
            if (!m.listed && noX) add(CardAction::release);
        } else {
            add(m.watched ? CardAction::unwatch : CardAction::watch);
            if (left > 0 && noX) add(CardAction::buy);
            if (m.inUserTalks) add(CardAction::cancelTalks);
            if (left > 0 && !m.listed && noX) add(CardAction::swap);
            bool reserves = false;
            if (w.userTeamSlot >= 1 && w.userTeamSlot <= 25) {
                const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
                reserves = isReserveTeamOf(team, user) || isReserveTeamOf(user, team);
            }
            if (!m.listed && noX && (left >= 10 || (left >= 1 && reserves))) add(CardAction::loanIn);
        }
    }
    // The last button stands at kCardButtonBottom and the others stack upwards from it: three
    // buttons get tops 394, 442 and 490.
    int top = kCardButtonBottom - kCardButtonStep * (int(list.size()) - 1);
    for (CardAction a : list) {
        m.buttons.push_back({a, top});
        top += kCardButtonStep;
    }
}

}  // namespace

// The reference leads to one static flag, so a caller can both read and set it; playerCardModel
// shows the talent only when developerMode is on too.
bool& showTalentInCard() {
    static bool on = false;
    return on;
}

const char* cardActionCaption(CardAction action) {
    switch (action) {
        case CardAction::contract:
            return "smlouva";
        case CardAction::list:
            return "prodat";
        case CardAction::withdraw:
            return "vzít z trhu";
        case CardAction::loanOut:
        case CardAction::loanIn:
            return "hostovat";
        case CardAction::release:
            return "UVOLNIT";
        case CardAction::buy:
            return "koupit";
        case CardAction::swap:
            return "vyměnit";
        case CardAction::sendBack:
            return "POSLAT ZPĚT";
        case CardAction::watch:
            return "SLEDOVAT";
        case CardAction::unwatch:
            return "NESLEDOVAT";
        case CardAction::cancelTalks:
            return "odmítnout";
    }
    return "";
}

// Slots count from 1, and any other number raises before the array is touched. Below, p is the
// club's own row and r the shown record; they can differ for a player lent to another club, so
// check which one a test needs before exchanging them.
PlayerCardModel playerCardModel(const World& w, const Ttym& team, int slot, int viewMode, bool preMatch) {
    if (slot < 1 || slot > kSquadSize) raise("Range check error");
    PlayerCardModel m;
    const Thrac& p = team.players[size_t(slot)];

    // The shown record.
    m.record = shownPlayerRecord(w, team, slot);
    // The loan block below finds the borrower through this negative value. It also makes the tests
    // for 50 and more fail, so a lent player shows no market price and no transfer buttons.
    if (loanedOutInLeague(p)) m.record.value = p.value;
    const Thrac& r = m.record;
    // The current round counts as left: 30 rounds with round 21 current give 10.
    m.roundsLeft = leagueRoundCount(w.currentLeague) - currentLeagueRound(w) + 1;
    m.moneyLevel = teamLeagueLevel(team);

    // Loan facts.
    if (loanedInInLeague(r) || !r.loanClubName.empty()) {
        if (!r.loanClubName.empty()) {
            m.loanClub = r.loanClubName.str();
            m.loanMatches = r.loanMatches;
        } else if (const Ttym* other = leagueSlot(w, -int64_t(r.value))) {
            m.loanClub = other->shortName.str();
            m.loanMatches = -r.contractYears;
        }
    }
    if (loanedOutInLeague(r) || !r.loanedTo.empty()) {
        if (!r.loanedTo.empty()) {
            m.loanClub = r.loanedTo.str();
            m.loanMatches = r.loanMatches;
        } else if (const Ttym* other = leagueSlot(w, -int64_t(r.value))) {
            m.loanClub = other->shortName.str();
            // The length of the loan stands in the borrower's row, not the lender's. A name not
            // found there gives 0, and the loan texts further down are then left out.
            const int found = playerSlotByName(*other, r.name.str());
            m.loanMatches = found > 0 ? -other->players[size_t(found)].contractYears : 0;
        }
    }

    m.photoName = photoName(w, p);
    m.name = playerDisplayName(r.name.str());
    const int32_t birthYear = w.baseYear + w.seasonIndex - r.age;
    if (w.countryCodeMap.contains(r.nation.str())) {
        m.description = fmt::sprintf("%s, %s, %d let (%d)", nationalityName(r.nation.str(), false),
                                     positionName(r.position.str()), r.age, birthYear);
        m.flagCode = r.nation.str();
    } else {
        m.description = fmt::sprintf("%s, %s, %d let", r.nation.str(), positionName(r.position.str()), r.age);
    }
    m.kitSlot = playerSlotByName(team, r.name.str());
    m.goldenBalls = int(std::count_if(w.goldenBalls.begin(), w.goldenBalls.end(),
                                      [&](const TgoldenBall& b) { return b.name == r.name.str(); }));
    m.seasonText = seasonPair(w.baseYear + w.seasonIndex);
    m.talentText = fmt::sprintf("talent: %d", r.talent);
    m.showTalent = w.developerMode && showTalentInCard();

    // Skills with the form effect.
    m.skills = fmt::sprintf("%d/%d", r.fs, r.ts);
    // The modifier moves both skills alike: 60/62 with -2 shows 58/60 in red. Only the own club's
    // card reveals it.
    const int mod = formToModifier(r.form);
    if (mod != 0 && viewMode == 0) {
        m.showRealSkills = true;
        m.realSkills = fmt::sprintf("%d/%d", r.fs + mod, r.ts + mod);
        m.realSkillsColor = mod < 1 ? CardColor::red : CardColor::green;
        m.formIcon = "ico_forma_" + formIconNumber(mod);
    }

    // Value and contract.
    if (r.value >= 50) {
        m.showPrice = true;
        m.price = formatInt64(r.value) + "€";
        // The percentage compares his value with the one computed from skills and league level:
        // 250000 against 200000 adds (125%). A base of 0 would divide by zero, hence the check.
        const int32_t base = playerValue(w.currentLeague.level, r.fs, r.ts);
        if (r.valueRounds > 0 && base > 0)
            m.price += fmt::sprintf(" (%d%%)", int32_t(std::nearbyint(double(r.value) / base * 100.0)));
        m.priceColor = hasMovedThisSeason(r) ? CardColor::grey : CardColor::white;
    }
    m.contractText = yearsText(r.contractYears);
    m.salaryText = formatInt64(r.salary) + "€/měsíc";

    m.shirtNumber = p.shirtNumber;
    m.showNumber = (r.value > 0 || p.contractYears < 0) && r.loanedTo.empty();
    m.numberEditable = viewMode == 0;

    fillHistory(w, m, viewMode);
    m.showStats = viewMode == 0 || viewMode == 1;
    // A loan shows its matches and the other club on any club's card: a club of another league lends
    // to the league as a league club does.
    m.showContract = m.showStats || m.loanMatches > 0;
    if (m.showStats) fillStats(m);

    // Must follow the price and contract blocks, because it overwrites their texts: the contract
    // line now counts matches and the salary line names the club.
    if (m.loanMatches > 0) {
        m.showPrice = true;
        m.price = "Hostování";
        m.priceColor = CardColor::white;
        m.contractText = fmt::sprintf("%d %s", m.loanMatches, matchesNoun(m.loanMatches));
        m.salaryCaption = "Tým:";
        m.salaryText = m.loanClub;
    }
    // A value from 1 to 48 is no money but a number of matches, moved here to the contract line. A
    // value of 49 is left out and gets its own icon among the status lines.
    if (r.value > 0 && r.value < 49) {
        m.showPrice = true;
        m.price = "Dorostenec";
        m.priceColor = CardColor::white;
        m.contractText = fmt::sprintf("%d %s", r.value, matchesNoun(r.value));
        m.showSalary = false;
    }

    // Talks about his sale.
    if (const int32_t s = saleSlotOf(team, p.name)) {
        // A sale slot without a club is a mere listing; with a club it is a negotiation.
        // saleSlotOf gives 0 when he has no slot, and then other clubs' talks are searched by
        // name.
        const SaleSlot& sale = team.sales[size_t(s)];
        if (!sale.club.empty())
            m.negotiatingTeam = sale.league == "rtymy" ? "regiotym" : sale.club.str();
        else {
            m.listed = true;
            m.listedPrice = sale.price;
        }
    } else {
        m.negotiatingTeam = findNegotiatingTeam(p.name.str(), team);
    }
    m.watched = isWatched(w, team, r);

    // Status lines.
    if (viewMode == 0 || viewMode == 1) {
        if (loanedOutInLeague(p) || !p.loanedTo.empty())
            addStatus(m, "host_out", "Na hostování v jiném týmu");
        else if (r.injury > 0)
            addStatus(m, "injury", fmt::sprintf("Zraněn na %d %s", r.injury, weeksNoun(r.injury)));
        if (r.leagueBan > 0) addStatus(m, "distanc", fmt::sprintf("Distanc v lize (%d)", r.leagueBan));
        if (r.cupBan > 0) addStatus(m, "distanc", fmt::sprintf("Distanc v nár. poháru (%d)", r.cupBan));
        if (r.continentalBan > 0)
            addStatus(m, "distanc", fmt::sprintf("Distanc v pohárech (%d)", r.continentalBan));
        const bool away = !r.loanedTo.empty() || (r.value < 0 && r.contractYears >= 1);
        if (!away && w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size()) {
            const TCalendarDay& day = w.calendar[size_t(w.dayIndex)];
            if (day.code != "k") {
                // True at tallies of 3, 7, 11 and so on, where one more yellow card completes a
                // group of four.
                if (day.code == "l" && (r.leagueYellowTally + 1) % 4 == 0)
                    addStatus(m, "zluta", "Riziko karetního trestu");
                if (day.code == "n" && r.cupYellows == 2) addStatus(m, "zluta", "Riziko karetního trestu");
                if (day.cupIndex >= 0 && r.continentalYellows == 2)
                    addStatus(m, "zluta", "Riziko karetního trestu");
            }
        }
        // Shown from the third last round on: with 30 rounds, from round 28.
        if (isUserClub(w, team) && r.contractYears == 1 &&
            currentLeagueRound(w) >= leagueRoundCount(w.currentLeague) - 2)
            addStatus(m, "kontrakt", "Poslední rok smlouvy");
        if (loanedInInLeague(p) || !p.loanClubName.empty()) addStatus(m, "host_in", "Hostuje z jiného týmu");
        if (r.value >= 1 && r.value <= 48) addStatus(m, "dorost", "Dorostenec");
        if (r.value == 49) addStatus(m, "dorost_end", "Dorostenec");
        if (!m.negotiatingTeam.empty())
            addStatus(m, "transfer", transferText(m.negotiatingTeam));
        else if (m.listed)
            addStatus(m, "market", "Na trhu za " + formatInt64(m.listedPrice) + "€");
    } else if (viewMode == 2) {
        if (r.continentalBan > 0)
            addStatus(m, "distanc", fmt::sprintf("Distanc v pohárech (%d)", r.continentalBan));
        for (int i = 1; i <= 25; ++i) {
            // The name alone could fit a namesake elsewhere, so the entry's league and row must
            // lead to this very club. Both indexes are checked against their lists before use.
            const MarketEntry& e = w.marketList[size_t(i)];
            if (e.player.empty() || e.player != p.name) continue;
            if (e.league < 0 || size_t(e.league) >= w.leagues.size()) continue;
            const Tliga& league = w.leagues[size_t(e.league)];
            if (e.row < 1 || size_t(e.row) >= league.clubs.size()) continue;
            if (league.clubs[size_t(e.row)].key != team.key) continue;
            addStatus(m, "market", "Na trhu za " + formatInt64(e.price) + "€");
            break;
        }
        if (!r.loanedTo.empty()) addStatus(m, "host_out", "Na hostování v jiném týmu");
        if (!m.negotiatingTeam.empty()) addStatus(m, "transfer", transferText(m.negotiatingTeam));
    }
    // Added last, so it is the first to go when five lines are already there.
    if (m.watched) addStatus(m, "shortlist", "Sledování");

    // Must be set before addButtons, which reads it for the cancelTalks button. A card opened with
    // preMatch gets no buttons at all.
    m.inUserTalks = !isNationalCoach() && viewMode != 0 && w.userTeamSlot >= 1 && inUserTalks(w, team, slot);
    if (!preMatch) addButtons(w, team, p, viewMode, m);
    return m;
}

ShirtNumberState shirtNumberState(const Ttym& team, int slot, const std::string& text) {
    const int current = slot >= 1 && slot <= kSquadSize ? team.players[size_t(slot)].shirtNumber : 0;
    // Two digits at most keep std::stoi within range, and leading zeros are allowed: 07 reads as
    // 7.
    const bool digits = !text.empty() && text.size() <= 2 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int v = digits ? std::stoi(text) : -1;
    // Tested before the range, so a player who still has number 0 can leave 0 in the box without
    // it counting as invalid.
    if (digits && v == current) return ShirtNumberState::unchanged;
    if (!digits || v < 1 || v > 99) return ShirtNumberState::invalid;
    for (int s = 1; s <= kSquadSize; ++s)
        if (s != slot && !team.players[size_t(s)].name.empty() && team.players[size_t(s)].shirtNumber == v)
            return ShirtNumberState::taken;
    return ShirtNumberState::free;
}

CardOutcome runCardAction(World& w, Ttym& team, int32_t slot, CardAction action, const Tliga& teamLeague) {
    switch (action) {
        case CardAction::contract:
            return offerNewContract(w, team, slot);
        case CardAction::list:
            return listPlayer(w, team, slot);
        case CardAction::withdraw:
            return withdrawPlayerListing(team, slot);
        case CardAction::release:
            return releasePlayer(w, team, slot);
        case CardAction::buy:
            return buyPlayer(w, team, slot, teamLeague);
        case CardAction::swap:
            return proposeSwap(w, team, slot, teamLeague);
        case CardAction::watch:
            return watchPlayer(w, team, slot);
        case CardAction::unwatch:
            return unwatchPlayer(w, team, slot);
        case CardAction::cancelTalks:
            return cancelTalks(w, team, slot);
        case CardAction::loanOut:
            return lendPlayer(w, team, slot);
        case CardAction::loanIn:
            return borrowPlayer(w, team, slot, teamLeague, clubMoneyLevel(teamLeague, team));
        case CardAction::sendBack:
            return sendBack(w, team, slot);
    }
    // Reached only by a value outside the enum; the cases above cover each action.
    return {};
}

std::vector<std::string> cardActionRefusals(const World& w, const Ttym& team, int32_t slot, CardAction action,
                                            const Tliga& teamLeague) {
    switch (action) {
        case CardAction::contract:
            return contractRefusals(w, team, slot);
        case CardAction::list:
            return listingRefusals(w, team, slot);
        case CardAction::release:
            return releaseRefusals(w, team, slot);
        case CardAction::buy:
            return purchaseChecks(w, team, slot).refusals;
        case CardAction::swap:
            return swapRefusals(w, team, slot);
        case CardAction::loanOut:
            return loanOutRefusals(w, team, slot);
        case CardAction::loanIn:
            return loanInRefusals(w, team, slot, teamLeague.code != w.currentLeague.code);
        default:
            return {};
    }
}

}  // namespace kvr
