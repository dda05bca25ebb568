#pragma once
// The player search over every league: the filters of the search screen, the rows it finds in
// their order, the marks of the page shown, and the watch list seen from the results.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/world_state.h"

namespace kvr {

inline constexpr int kSearchRowsPerPage = 23;
inline constexpr int kSearchMaxPages = 20;
inline constexpr int kSearchMaxRows = 500;

// 0 the search, 1 the market list, 3 the watched players.
enum SearchMode : int { searchAll = 0, searchMarket = 1, searchShortlist = 3 };
// The four lists of the filter.
enum SearchList : int { listMarket = 0, listWatched = 1, listInterest = 2, listLoan = 3 };

struct SearchResult {
    Text<40> name;
    int32_t fs = 0, ts = 0, age = 0;
    int32_t teamId = 0;
    int32_t price = 0;
    int32_t askingPrice = 0;  // 0 = not offered
    int32_t offer = 0;        // a negotiating club's offer, 0 = none
    Text<1> position;
    Text<3> nationality;
    bool negotiation = false, watched = false, onLoan = false, youth = false;
    std::string teamKey;
};

// A number box's text: empty, or a whole number.
bool validSearchNumber(const std::string& text);
// The countries the nationality text accepts: items of 3 letters by code, longer ones by name.
std::vector<int32_t> acceptedCountries(const World& w, const std::string& nationality);

// The name text (normalised) keeps a player whose display name or club name holds it, or the one
// player the nickname stands for.
bool searchTextMatches(const std::string& text, const std::string& playerName, const std::string& clubName);

// Progress of a search: the clubs looked at so far (a league the region leaves out counts at once)
// and the clubs of every league.
using SearchProgress = std::function<void(int32_t clubsDone, int32_t clubsTotal)>;

// Every player the filter keeps, strongest first. onClub runs after each club is looked at (the
// screen's gauge and event loop); a club the lookup cannot load is skipped.
std::vector<SearchResult> searchPlayers(World& w, const TsearchForm& filter,
                                        const SearchProgress& onClub = {});

// Pages of 23 rows, at most 20.
int32_t searchPageCount(size_t rows);
// The rows the pages reach.
size_t searchListedRows(size_t count);
// "Nalezen 1 hráč", "Nalezeni 3 hráči", "Nalezeno 5 hráčů", or "Žádný hráč nebyl nalezen.";
// beyond the rows the pages reach, how many of them are listed.
std::string foundText(size_t count);

// The negotiation marks of one page's rows, from the league's talks.
void markPageNegotiations(const World& w, std::vector<SearchResult>& rows, int page,
                          const std::unordered_map<std::string, std::string>& index);
// Ends the watch of every watched result; the emptied rows leave the watch list.
void cancelWatches(World& w, std::vector<SearchResult>& rows);
// After the club's team screen: its rows follow the club as a new search would show them (watches,
// asking prices, offers and talks, departures, loans).
void refreshClubRows(const World& w, std::vector<SearchResult>& rows, const Ttym& club);

// The cells of one result row (name, icons, position, age, flag, FS, TS, talent, price, -, crest,
// club, asking price).
std::vector<std::string> searchRowCells(const World& w, const SearchResult& r);

}  // namespace kvr
