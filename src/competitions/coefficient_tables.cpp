/*
 * Turns stored coefficients and the running season's points into text cells for a country table
 * and a club table. Points are whole thousandths while they are summed and become decimal text
 * only for display. Both tables first fetch the three coefficient cups, then gather their running
 * points, rank, and format row by row. The club table is built in one step, while its heading and
 * season cells are made afterwards, one page of 20 seasons at a time, from the finished table and
 * the same world.
 */
#include "competitions/coefficient_tables.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <set>

#include "competitions/coefficients.h"
#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Slot i belongs to kCoefficientCupIds[i], and the country table's three-column groups follow that
// order. The callers test each slot for null.
std::array<const TCup*, 3> coefficientCups(const World& w) {
    std::array<const TCup*, 3> cups{};
    for (size_t i = 0; i < kCoefficientCupIds.size(); ++i)
        cups[i] = w.clubCups[size_t(clubCupIndex(w, kCoefficientCupIds[i]))].get();
    return cups;
}

// A season missing from the record reads as "0", so a short list still fills its columns.
std::string coefficientText(const Tcountry& c, size_t i) {
    return i < c.coefficients.size() ? c.coefficients[i].str() : std::string("0");
}

std::string withComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

std::string shortestDecimal(int32_t thousandths) {
    return formatThousandths(thousandths, false);
}

// A smaller rank is better, so a falling number is a rise: from 10 to 6 gives 1, from 10 to 7
// gives 2, and from 5 to 9 gives 5.
int32_t coefficientMovement(int32_t previousRank, int32_t rank) {
    if (previousRank == 0) return 0;
    if (previousRank < rank) return rank - previousRank >= 4 ? 5 : 4;
    if (previousRank > rank) return previousRank - rank >= 4 ? 1 : 2;
    return 3;
}

std::vector<std::string> coefficientPageLabels(int32_t rows) {
    return {"1 - 20", "21 - 40", fmt::format("41 - {}", rows)};
}

// Gives 18 widths, four fixed and fourteen from the loop. The heading, every row and the column
// numbers in countryCoefficientGroups() rely on the same 18 positions, so a new column has to be
// added in all four places.
const std::vector<int>& countryCoefficientColumnWidths() {
    static const std::vector<int> widths = [] {
        std::vector<int> list{16, 30, 30, 150};
        for (int c = 4; c <= 17; ++c) list.push_back(c == 13 ? 90 : c == 17 ? 76 : 69);
        return list;
    }();
    return widths;
}

const std::vector<ColumnGroupCaption>& countryCoefficientGroups() {
    static const std::vector<ColumnGroupCaption> groups{{"PĚTILETKA PRO AKTUÁLNÍ NASAZENÍ", 4, 9},
                                                        {"AKTUÁLNÍ NASAZENÍ", 10, 12},
                                                        {"MEZIROK", 13, 13},
                                                        {"PRŮBĚŽNÉ BODOVÁNÍ", 14, 17}};
    return groups;
}

CountryCoefficientTable countryCoefficientTable(const World& w) {
    CountryCoefficientTable t;
    const std::array<const TCup*, 3> cups = coefficientCups(w);
    std::array<TCoeffInfo, 3> infos;
    for (size_t i = 0; i < cups.size(); ++i)
        if (cups[i]) cups[i]->collectCountryCoefficients(w, infos[i]);
    t.ranking = rankCountriesByCoefficient();

    // Label i stands for the season starting in y - 6 + i. With y = 2023 the labels run from
    // "17/18" to "23/24": the first five are the summed seasons, label 5 ("22/23") is the interim
    // one and label 6 the running one.
    const int32_t y = w.baseYear + w.seasonIndex;
    std::array<std::string, 7> labels;
    // Two-digit years ("23/24" for the season that starts in 2023).
    for (int i = 0; i < 7; ++i)
        labels[size_t(i)] = fmt::format("{:02d}/{:02d}", (y - 2006 + i) % 100, (y - 2005 + i) % 100);
    t.heading = {"", "", "", ""};
    for (int i = 0; i < 5; ++i) t.heading.push_back(labels[size_t(i)]);
    for (const char* s : {"Součet", "LM", "EL", "KL"}) t.heading.push_back(s);
    t.heading.push_back(labels[5]);
    for (const char* s : {"LM", "EL", "KL"}) t.heading.push_back(s);
    t.heading.push_back(labels[6]);

    for (size_t r = 0; r < t.ranking.size(); ++r) {
        const int32_t n = int32_t(r) + 1;
        const int32_t c = t.ranking[r];
        const Tcountry& country = w.countries[size_t(c)];
        std::vector<std::string> row{
            fmt::format("&ico_forma_{};", coefficientMovement(country.coefficientRank, n)),
            fmt::format("{}.", n), flagMarkup(country.code.str()), country.name.str()};
        // The sum is built from whole thousandths rather than from the displayed text, so no
        // rounding creeps in.
        int32_t sum = 0;
        for (size_t i = 0; i < 5; ++i) {
            const std::string text = coefficientText(country, i);
            row.push_back(withComma(padThreeDecimals(text)));
            sum += parseThousandths(text);
        }
        row.push_back(formatThousandths(sum, true));
        // Places are looked up by rank r, whereas the points and clubs further down are looked up
        // by country index c. Mixing up the two would credit another country.
        for (const TCoeffInfo& info : infos)
            row.push_back(std::to_string(r < info.rankPlaces.size() ? info.rankPlaces[r] : 0));
        row.push_back(withComma(padThreeDecimals(coefficientText(country, 5))));
        int32_t running = 0;
        // A set, so that a club listed under more than one cup counts once in the divisor.
        std::set<int32_t> clubs;
        for (const TCoeffInfo& info : infos) {
            const int32_t points = size_t(c) < info.countryPoints.size() ? info.countryPoints[size_t(c)] : 0;
            running += points;
            row.push_back(formatThousandths(points, false));
            if (size_t(c) < info.countryClubs.size())
                clubs.insert(info.countryClubs[size_t(c)].begin(), info.countryClubs[size_t(c)].end());
        }
        // Average per club, cut to whole thousandths: 9500 from 4 clubs gives 2375, and 10000 from
        // 3 gives 3333. A country without clubs gets 0 instead of a division by zero.
        row.push_back(formatThousandths(clubs.empty() ? 0 : running / int32_t(clubs.size()), true));
        t.rows.push_back(std::move(row));
    }
    t.pageCaptions = coefficientPageLabels(int32_t(t.ranking.size()));
    return t;
}

// A country index out of range gives an empty table.
ClubCoefficientTable clubCoefficientTable(const World& w, int32_t countryIndex) {
    ClubCoefficientTable t;
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size()) return t;
    const std::array<const TCup*, 3> cups = coefficientCups(w);
    TteamCurrentCoeffArray running;
    listCountryClubs(w, countryIndex, running);
    for (const TCup* cup : cups)
        if (cup) cup->addClubCoefficientPoints(running);

    const int32_t season = std::max<int32_t>(0, w.seasonIndex);
    t.entries = w.countries[size_t(countryIndex)].clubCoefficients;
    for (const TteamCurrentCoeff& club : running) {
        // A club without running points gets no new entry, though one already in the record keeps
        // its row.
        if (club.points <= 0) continue;
        auto it = std::find_if(t.entries.begin(), t.entries.end(),
                               [&](const TteamCoeff& e) { return e.teamId == club.teamId; });
        if (it == t.entries.end()) {
            t.entries.push_back({club.teamId, {}});
            it = t.entries.end() - 1;
        }
        // Points are indexed by season, so gaps are filled with zeros first: in season 3 a record
        // of {500} becomes {500, 0, 0, p}. The running figure replaces whatever stood in that
        // slot.
        it->points.resize(size_t(season) + 1, 0);
        it->points[size_t(season)] = club.points;
    }

    std::vector<TsortItem> pairs;
    std::vector<int32_t> totals;
    for (size_t k = 0; k < t.entries.size(); ++k) {
        int32_t total = 0;
        for (int32_t p : t.entries[k].points) total += p;
        totals.push_back(total);
        // The pairs are sorted as text, so totals are padded to 7 digits to make text order agree
        // with number order: "0000950" comes before "0012000", while "950" would come after
        // "12000". The reverse walk below then puts the best first.
        pairs.push_back({int32_t(k), zeroPadIntWidth(total, 7)});
    }
    sortPairsCollated(pairs);
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) t.order.push_back(it->key);

    // A season nobody scored in keeps entry 0 here, which does no harm because
    // clubCoefficientSeasonCells tests for zero points before it looks at the best. On a tie the
    // earlier entry stays.
    t.seasonBest.assign(size_t(season) + 1, 0);
    for (int32_t s = 0; s <= season; ++s) {
        int32_t best = 0;
        for (size_t k = 0; k < t.entries.size(); ++k) {
            const auto& points = t.entries[k].points;
            if (size_t(s) < points.size() && points[size_t(s)] > best) {
                best = points[size_t(s)];
                t.seasonBest[size_t(s)] = int32_t(k);
            }
        }
    }
    for (int32_t k : t.order) {
        const int32_t id = t.entries[size_t(k)].teamId;
        t.rows.push_back({crestMarkup(id), teamNameById(w, id), shortestDecimal(totals[size_t(k)])});
    }
    // Seasons 0 to 19 fit on page 0 and get no captions. Season 20 opens a second page, with the
    // captions "1 - 20" and "21 - 21".
    t.lastPage = season / 20;
    if (t.lastPage > 0)
        for (int32_t j = 0; j <= t.lastPage; ++j)
            t.pageCaptions.push_back(fmt::format("{} - {}", j * 20 + 1, std::min(season + 1, j * 20 + 20)));
    return t;
}

std::vector<std::string> clubCoefficientHeading(const World& w, int32_t page) {
    std::vector<std::string> heading{"", "", "Součet"};
    for (int32_t i = 1; i <= 20; ++i) {
        // k counts seasons from 1, so with a base year of 2023 the first column reads "23/24".
        // Columns after the running season stay blank, which keeps the heading at 23 cells on
        // every page.
        const int32_t k = page * 20 + i;
        heading.push_back(k <= w.seasonIndex + 1
                              ? fmt::sprintf("%d/%d", w.baseYear - 2001 + k, w.baseYear - 2000 + k)
                              : std::string());
    }
    return heading;
}

std::vector<std::vector<std::string>> clubCoefficientSeasonCells(const World& w,
                                                                 const ClubCoefficientTable& t,
                                                                 int32_t page) {
    std::vector<std::vector<std::string>> cells;
    // Follows t.order, so line n here belongs to line n of t.rows. Each line has 20 cells: blank
    // for a season still to come, "-" for one without points, otherwise the points, with "!" in
    // front for the season's best entry.
    for (int32_t k : t.order) {
        const TteamCoeff& e = t.entries[size_t(k)];
        std::vector<std::string>& row = cells.emplace_back();
        for (int32_t i = 1; i <= 20; ++i) {
            const int32_t season = page * 20 + i - 1;
            if (season > w.seasonIndex) {
                row.emplace_back();
            } else if (size_t(season) >= e.points.size() || e.points[size_t(season)] == 0) {
                row.emplace_back("-");
            } else {
                const bool best = size_t(season) < t.seasonBest.size() && t.seasonBest[size_t(season)] == k;
                row.push_back(
                    fmt::format("{}{}", best ? "!" : "", shortestDecimal(e.points[size_t(season)])));
            }
        }
    }
    return cells;
}

// The row is a position in the sorted order, not an entry index, so it goes through t.order first.
int32_t clubCoefficientTeam(const ClubCoefficientTable& t, int row) {
    if (row < 0 || size_t(row) >= t.order.size()) return 0;
    return t.entries[size_t(t.order[size_t(row)])].teamId;
}

}  // namespace kvr
