/*
 * Finds players across the leagues that match a search form, and keeps the result rows current and
 * ready for display. searchPlayers reads the form once, walks leagues, clubs and squads, drops a
 * player at the first test he fails, and returns the rows strongest first. Sale slots in the
 * user's league are read during that walk, while markPageNegotiations adds further talks one page
 * at a time from an index the caller supplies. refreshClubRows and cancelWatches later correct
 * existing rows without a new search, and searchRowCells turns a row into table cells.
 */
#include "squad/player_search.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/cp1250.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/debug_log.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/nickname.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {

namespace {

// An empty or invalid box counts 0.
int64_t number(const std::string& text) {
    // An empty box passes validSearchNumber, so it is tested apart; 0 then stands for no limit in
    // the skill, age and price filters.
    if (!validSearchNumber(text) || text.empty()) return 0;
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

const Ttym* userClubOf(const World& w) {
    if (isNationalCoach() || w.userTeamSlot < 1 || w.userTeamSlot > 24) return nullptr;
    return &w.leagueTeams[size_t(w.userTeamSlot)];
}

bool onWatchList(const World& w, int32_t teamId, const Thrac& p) {
    for (const TShortlistRow& r : w.shortlist)
        if (r.teamId == teamId && r.playerName == p.name && r.position == p.position && r.age == p.age)
            return true;
    return false;
}

// markPageNegotiations looks its index up with this string, so whoever fills the index must join
// name and club key the same way.
std::string key(const SearchResult& r) {
    return r.name.str() + r.teamKey;
}

// A player of the user's league: his club's sale slot naming him gives the offer, the talks when a
// buyer has bid, and the asking price unless the bid came unasked from outside the league.
void readSaleSlots(const Ttym& club, SearchResult& r) {
    for (int i = 1; i <= kSaleSlots && !club.sales[size_t(i)].player.empty(); ++i) {
        const SaleSlot& sale = club.sales[size_t(i)];
        if (sale.player != r.name) continue;
        const bool buyer = !sale.club.empty();
        r.offer = sale.price;
        if (buyer) r.negotiation = true;
        if (!(buyer && sale.league.str().find('*') != std::string::npos)) r.askingPrice = sale.price;
    }
}

// The talks of the club that negotiates for the row's player: its purchase slot naming him gives
// the offer; without one the talks are a swap.
void readNegotiation(const World& w, SearchResult& r, const std::string& negotiatingKey) {
    r.negotiation = true;
    r.offer = 0;
    // Without an active slot there are no purchases to read here, and the offer stays 0, which
    // searchRowCells shows as a swap.
    const int32_t slot = activeSlotOfTeam(negotiatingKey);
    if (slot < 1) return;
    for (int k = 1; k <= kPurchaseSlots; ++k)
        if (w.leagueTeams[size_t(slot)].purchases[size_t(k)].player == r.name)
            r.offer = w.leagueTeams[size_t(slot)].purchases[size_t(k)].price;
}

}  // namespace

bool validSearchNumber(const std::string& text) {
    if (text.empty()) return true;
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (sign == text.size()) return false;
    for (size_t i = sign; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // Eighteen digits stay below the 64-bit limit of about 9.2 times 10 to the 18th, so std::stoll
    // cannot overflow in number().
    return text.size() - sign <= 18;  // any account fits
}

// The text must already be normalised, as searchPlayers does once for the whole search; only the
// stored names are normalised here.
bool searchTextMatches(const std::string& text, const std::string& playerName, const std::string& clubName) {
    if (text.empty()) return true;
    // A new game marks the stored names of other leagues' players with "*" and a running number:
    // the nicknamed player is known by the name before the mark.
    const std::string_view unmarked = std::string_view(playerName).substr(0, playerName.find('*'));
    if (unmarked == kNicknamedPlayer && text == normalizeForSearch(kNicknameText)) return true;
    return normalizeForSearch(playerDisplayName(playerName)).find(text) != std::string::npos ||
           normalizeForSearch(clubName).find(text) != std::string::npos;
}

std::vector<int32_t> acceptedCountries(const World& w, const std::string& nationality) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= nationality.size()) {
        const size_t comma = nationality.find(',', start);
        const std::string item =
            trim(nationality.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty()) items.push_back(normalizeForSearch(item));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::vector<int32_t> accepted;
    for (size_t c = 0; c < w.countries.size(); ++c) {
        const std::string code = normalizeForSearch(w.countries[c].code.str());
        const std::string name = normalizeForSearch(w.countries[c].name.str());
        for (const std::string& item : items) {
            // Length decides the meaning: three characters must equal a country code, more may
            // stand anywhere in a country name, and fewer match nothing.
            const size_t length = utf8Length(item);
            if ((length == 3 && item == code) || (length > 3 && name.find(item) != std::string::npos)) {
                accepted.push_back(int32_t(c));
                break;
            }
        }
    }
    return accepted;
}

std::vector<SearchResult> searchPlayers(World& w, const TsearchForm& f, const SearchProgress& onClub) {
    std::vector<SearchResult> found;
    const Ttym* user = userClubOf(w);
    const bool national = isNationalCoach();
    // Brings the team's strength to the scale of one player's skill average, with which the loan
    // rules compare it: 1320 gives 60.
    const double s = user ? teamStrength(*user) / 22.0 : 0.0;
    // Players the user already bids or swaps for; the watched filter lets them through as well.
    // The dash before each name marks where it starts.
    std::string ownTalks;
    if (user) {
        for (int i = 1; i <= kPurchaseSlots; ++i) ownTalks += "-" + user->purchases[size_t(i)].player.str();
        for (int i = 1; i <= kSwapSlots; ++i) ownTalks += "-" + user->swaps[size_t(i)].partnerPlayer.str();
    }
    // Kept apart from nations: text that fits no country leaves that list empty, and the search
    // must then find nobody, not everybody.
    const bool nationalityOn = !trim(f.nationality).empty();
    std::vector<std::string> nations;
    if (nationalityOn)
        for (int32_t c : acceptedCountries(w, f.nationality))
            nations.push_back(toLower(w.countries[size_t(c)].code.str()));
    const int64_t fsFrom = number(f.fsFrom), fsTo = number(f.fsTo), tsFrom = number(f.tsFrom),
                  tsTo = number(f.tsTo), ageFrom = number(f.ageFrom), ageTo = number(f.ageTo);
    int64_t priceLimit = number(f.priceUpTo);
    // A typed 0 must differ from an empty box, which means no limit. As -1 it lets through only
    // prices below zero, which in the user's league belong to borrowed players.
    if (trim(f.priceUpTo) == "0") priceLimit = -1;
    const std::string text = normalizeForSearch(f.nameText);
    const bool anyPosition = std::none_of(f.positions.begin(), f.positions.end(), [](bool b) { return b; });
    const std::string currentCountry = toLower(w.currentLeague.country.str());
    // A failed lookup leaves -1 here and -2 for a league below, so two unknown regions do not
    // count as equal.
    int32_t currentRegion = -1;
    try {
        currentRegion = leagueRegion(w.currentLeague);
    } catch (...) {
    }
    const int32_t userLevel = w.currentLeague.level;
    const int32_t lastLeague = std::min<int32_t>(w.leagueCount, int32_t(w.leagues.size()) - 1);
    int32_t clubsTotal = 0, clubsDone = 0;
    const auto clubsOf = [](const Tliga& l) { return std::max<int32_t>(0, int32_t(l.clubs.size()) - 1); };
    for (int32_t li = 1; li <= lastLeague; ++li) clubsTotal += clubsOf(w.leagues[size_t(li)]);
    const auto clubDone = [&] {
        ++clubsDone;
        if (onClub) onClub(clubsDone, clubsTotal);
    };

    for (int32_t li = 1; li <= lastLeague; ++li) {
        if (national && (f.lists[listInterest] || f.lists[listLoan])) break;
        const Tliga league = w.leagues[size_t(li)];
        const bool other = league.code == "jine";
        const bool own = league.code == w.currentLeague.code;
        // Region item 3 keeps the current league, 2 its country and 1 its region; other values
        // keep all. The league jine is not judged as a whole by region: its clubs are tested one
        // by one after loading.
        bool left = (f.regionItem == 3 && !own) ||
                    (f.regionItem == 2 && toLower(league.country.str()) != currentCountry);
        if (f.regionItem == 1 && !other) {
            int32_t r = -2;
            try {
                r = leagueRegion(league);
            } catch (...) {
            }
            left = left || r != currentRegion;
        }
        if (left) {
            // Skipped leagues are in the total as well, so their clubs must be counted as done or
            // the progress would stop short.
            clubsDone += clubsOf(league);
            if (onClub) onClub(clubsDone, clubsTotal);
            continue;
        }
        for (size_t row = 1; row < league.clubs.size(); ++row) {
            Ttym club;
            try {
                findTeam(league.clubs[row].key.str(), club);
            } catch (const std::exception& e) {
                debugLog({"Search skips", league.clubs[row].key.str(), e.what()});
                clubDone();
                continue;
            }
            clubDone();
            if (other && f.regionItem == 1) {
                const int32_t c = countryIndex(club.country.str());
                if (c < 0 || w.countries[size_t(c)].region != currentRegion) continue;
            }
            const bool r1 = user && isReserveTeamOf(*user, club);
            const bool r2 = user && isReserveTeamOf(club, *user);
            int32_t loanedOut = 0;
            const double t = teamStrength(club) / 22.0;
            // Counted in a pass of its own because the loan rule needs the club's total before the
            // first player is judged. A free slot ends the squad.
            for (int p = 1; p <= kSquadSize && !isFreeSlot(club.players[size_t(p)]); ++p)
                if (isLoanedOutInLeague(club.players[size_t(p)])) ++loanedOut;
            const bool isUser = user && club.key == user->key;
            for (int slot = 1; slot <= kSquadSize && !isFreeSlot(club.players[size_t(slot)]); ++slot) {
                const Thrac& p = club.players[size_t(slot)];
                if (!p.loanedTo.empty() || isLoanedOutInLeague(p)) continue;
                if (!anyPosition && !f.positions[size_t(std::clamp(playerPositionIndex(p), 0, 3))]) continue;
                if ((fsFrom > 0 && p.fs < fsFrom) || (fsTo > 0 && p.fs > fsTo)) continue;
                if ((tsFrom > 0 && p.ts < tsFrom) || (tsTo > 0 && p.ts > tsTo)) continue;
                if ((ageFrom > 0 && p.age < ageFrom) || (ageTo > 0 && p.age > ageTo)) continue;
                // In the user's league the stored value serves as price, though it may also mark a
                // loan or a youth; elsewhere the price is computed from the club's level and the
                // skills.
                int32_t level = userLevel, price = p.value;
                if (!own) {
                    level = clubMoneyLevel(league, club);
                    price = playerValue(level, p.fs, p.ts);
                }
                if (priceLimit != 0 && price > priceLimit) continue;
                if (nationalityOn &&
                    std::find(nations.begin(), nations.end(), toLower(p.nation.str())) == nations.end())
                    continue;
                if (!searchTextMatches(text, p.name.str(), club.name.str())) continue;
                if (f.lists[listInterest]) {
                    if (isUser || hasMovedThisSeason(p) || (user && veteranRefusesTransfer(p, *user)) ||
                        !playerAcceptsTeam(p, level, userLevel, s))
                        continue;
                }
                if (f.lists[listLoan]) {
                    if (toLower(club.country.str()) != currentCountry && level > userLevel) continue;
                    if (isUser) continue;
                    // With s at 60, a player averaging 64 is too good to come on loan (64 - 3 >
                    // 60) and one averaging 63 is not.
                    const double a = (p.fs + p.ts) / 2.0;
                    if (a - 3 > s && !r1) continue;
                    if (loanedOut >= 2 && !r1 && !r2) continue;
                    // Starters stay, and so do reserves close to the team's average t: with t at
                    // 60, an average of 59 keeps a man in slot 16 (59 > 58) but lets one in slot
                    // 20 go.
                    if (!r2 &&
                        (slot <= kLastStarterSlot || (slot <= 16 && a > t - 2) || (slot > 16 && a > t - 1)))
                        continue;
                }
                SearchResult r;
                r.name = p.name;
                r.fs = p.fs;
                r.ts = p.ts;
                r.age = p.age;
                r.teamId = club.id;
                r.price = price;
                r.position = p.position;
                r.nationality = p.nation;
                r.teamKey = club.key.str();
                if (own) {
                    readSaleSlots(club, r);
                } else {
                    for (int i = 1; i <= 25; ++i) {
                        const MarketEntry& m = w.marketList[size_t(i)];
                        // Name, league and row must all agree, because the name alone could fit a
                        // player of another club.
                        if (m.player == p.name && m.league == li && m.row == int32_t(row))
                            r.askingPrice = m.price;
                    }
                }
                if (f.lists[listMarket] && r.askingPrice <= 0) continue;
                r.watched = onWatchList(w, club.id, p);
                if (f.lists[listWatched] && !r.watched &&
                    ownTalks.find("-" + p.name.str()) == std::string::npos)
                    continue;
                r.onLoan = !p.loanClubName.empty() || p.value < 0;
                r.youth = own && p.value >= 1 && p.value <= 49;
                found.push_back(r);
            }
        }
    }
    std::vector<TsortItem> order;
    // Sorting is by text, so the sums are padded with zeros; unpadded, 95 would come after 120.
    // The result is then read backwards to put the strongest first.
    for (size_t i = 0; i < found.size(); ++i)
        order.push_back({int32_t(i), zeroPadInt(found[i].fs + found[i].ts)});
    sortPairsCollated(order);
    std::vector<SearchResult> sorted;
    sorted.reserve(found.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) sorted.push_back(found[size_t(it->key)]);
    return sorted;
}

int32_t searchPageCount(size_t rows) {
    // Rounds up, so one row beyond a full page opens another; no rows give 0 pages.
    return int32_t(std::min<size_t>(kSearchMaxPages, (rows + kSearchRowsPerPage - 1) / kSearchRowsPerPage));
}

size_t searchListedRows(size_t count) {
    return std::min<size_t>(count, size_t(kSearchMaxPages) * kSearchRowsPerPage);
}

std::string foundText(size_t count) {
    if (count == 0) return "Žádný hráč nebyl nalezen.";
    const int32_t n = int32_t(std::min<size_t>(count, INT32_MAX));
    std::string text = pluralForm(n, "Nalezen", "Nalezeni", "Nalezeno", false) + " " +
                       pluralForm(n, "hráč", "hráči", "hráčů", true);
    if (searchListedRows(count) < count)
        text += ", zobrazeno prvních " + std::to_string(searchListedRows(count));
    return text;
}

void markPageNegotiations(const World& w, std::vector<SearchResult>& rows, int page,
                          const std::unordered_map<std::string, std::string>& index) {
    const size_t first = size_t(std::max(0, page)) * kSearchRowsPerPage;
    for (size_t i = first; i < rows.size() && i < first + kSearchRowsPerPage; ++i) {
        SearchResult& r = rows[i];
        // Rows whose talks are known keep their offer, so showing a page again does not look them
        // up twice.
        if (r.negotiation) continue;
        const auto it = index.find(key(r));
        if (it != index.end()) readNegotiation(w, r, it->second);
    }
}

void cancelWatches(World& w, std::vector<SearchResult>& rows) {
    for (SearchResult& r : rows) {
        if (!r.watched) continue;
        // An emptied name marks an entry for removal; the loop below does the removing, after all
        // rows are done.
        for (TShortlistRow& s : w.shortlist)
            if (s.teamId == r.teamId && s.playerName == r.name && s.position == r.position && s.age == r.age)
                s.playerName.clear();
        r.watched = false;
    }
    for (size_t i = 0; i < w.shortlist.size();) {
        if (w.shortlist[i].playerName.empty()) {
            // The last entry fills the gap, so the order of the list is not kept, and i stays put
            // because the moved entry must be checked too.
            w.shortlist[i] = w.shortlist.back();
            w.shortlist.pop_back();
        } else {
            ++i;
        }
    }
}

void refreshClubRows(const World& w, std::vector<SearchResult>& rows, const Ttym& club) {
    const std::string clubKey = club.key.str();
    const bool active = activeSlotOfTeam(clubKey) >= 1;
    for (SearchResult& r : rows) {
        if (r.teamKey != clubKey) continue;
        // A player who has left the club gives slot 0 and a null p; he then counts as neither
        // watched nor on loan.
        const int32_t slot = playerSlotByName(club, r.name.str());
        const Thrac* p = slot > 0 ? &club.players[size_t(slot)] : nullptr;
        r.watched = p && onWatchList(w, club.id, *p);
        r.askingPrice = 0;
        r.offer = 0;
        r.negotiation = false;
        if (active) {
            readSaleSlots(club, r);
        } else {
            for (int i = 1; i <= 25; ++i)
                if (w.marketList[size_t(i)].player == r.name) r.askingPrice = w.marketList[size_t(i)].price;
        }
        const std::string negotiating = findNegotiatingTeam(r.name.str(), club);
        if (!negotiating.empty()) readNegotiation(w, r, negotiating);
        // The row of a departed player moves to the club noted for him, so a later refresh of the
        // old club passes it by.
        for (const TSearchNT& d : w.departedPlayers)
            if (d.name == r.name) {
                r.teamId = d.teamId;
                if (d.teamId >= 0 && size_t(d.teamId) < w.teamKeys.size())
                    r.teamKey = w.teamKeys[size_t(d.teamId)].str();
            }
        // searchPlayers leaves lent-out players out, but a row listed earlier may be of one lent
        // since, hence the extra loanedTo test.
        r.onLoan = p && (!p->loanClubName.empty() || p->value < 0 || !p->loanedTo.empty());
    }
}

std::vector<std::string> searchRowCells(const World& w, const SearchResult& r) {
    std::string icons;
    if (r.onLoan) icons += "&host_in;";
    if (r.youth) icons += "&dorost;";
    if (r.watched) icons += "&shortlist;";
    if (r.negotiation) icons += "&transfer;";
    if (r.askingPrice > 0) icons += "&market;";
    std::string price;
    // A youth is tested first because his value is not a price. A skill below 1 leaves the price
    // blank, as that skill itself is shown as a question mark.
    if (r.youth)
        price = "Dorostenec";
    else if (r.fs > 0 && r.ts > 0)
        price = r.price > 0 && !r.onLoan ? formatInt64(r.price) + "€" : "Hostování";
    std::string asking;
    // Talks win over a listing, and the leading exclamation mark sets them apart: an offer first,
    // then a swap, then the asking price.
    if (r.offer > 0)
        asking = fmt::format("!{}€", formatInt64(r.offer));
    else if (r.negotiation)
        asking = "!Výměna";  // talks without a fee: a swap
    else if (r.askingPrice > 0)
        asking = formatInt64(r.askingPrice) + "€";
    const auto name = w.teamNames.find(r.teamKey);
    return {fmt::format(" {}", playerDisplayName(r.name.str())),
            icons,
            r.position.str(),
            std::to_string(r.age),
            flagMarkup(r.nationality.str()),
            r.fs < 1 ? "?" : std::to_string(r.fs),
            r.ts < 1 ? "?" : std::to_string(r.ts),
            "",
            price,
            "",
            crestMarkup(r.teamId),
            name != w.teamNames.end() ? name->second : r.teamKey,
            asking};
}

}  // namespace kvr
