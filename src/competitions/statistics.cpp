// A competition's statistics lists (scorers, goalkeepers, grades, home attendance) and the all-star
// team picked from them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <utility>

#include "competitions/cup.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/debug_log.h"
#include "world/formatting.h"

namespace kvr {
namespace {

// A side of a team without a real squad is never counted.
bool counts(const Tzps& m, int side) {
    return m.sides[size_t(side)].lineup[1].name.str() != ",1. Brankář";
}

// What identifies a row of a list: grades by name, nation and position, scorers by name,
// goalkeepers by name and nation.
enum class RowIdentity { grade, scorer, keeper };

// A hash of a text for the lookup tables below, eight bytes at a step; the length ends it, so "ab"
// then "c" differs from "a" then "bc".
uint64_t hashText(uint64_t h, std::string_view text) {
    constexpr uint64_t k = 0x9e3779b97f4a7c15ull;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        h = (h ^ word) * k;
        h ^= h >> 32;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    h = (h ^ tail ^ (uint64_t(text.size()) << 56)) * k;
    return h ^ (h >> 29);
}

// The bucket of a hash in a table of 2^bits slots: its top bits, which a multiplication spreads best.
size_t bucketOf(uint64_t h, int bits) {
    return size_t((h * 0x9e3779b97f4a7c15ull) >> (64 - bits));
}

// The part of a hash a slot keeps beside its row, to pass other rows without reading them.
uint32_t tagOf(uint64_t h) {
    return uint32_t(h);
}

uint64_t identityHash(RowIdentity id, std::string_view name, std::string_view nation,
                      std::string_view position) {
    uint64_t h = hashText(14695981039346656037ull, name);
    if (id != RowIdentity::scorer) h = hashText(h, nation);
    if (id == RowIdentity::grade) h = hashText(h, position);
    return h;
}

// Rows of a list by what identifies them: an open-addressing table of row indexes, built once for a
// round of matches.
class ListIndex {
  public:
    ListIndex(TBestArray& list, RowIdentity id, size_t expectedNew) : list_(list), id_(id) {
        while ((size_t(1) << bits_) < 2 * (list.size() + expectedNew)) ++bits_;
        slots_.assign(size_t(1) << bits_, Slot{});
        for (size_t i = 0; i < list.size(); ++i) place(i, hashOf(list[i]));
    }
    TBestRow* find(std::string_view name, std::string_view nation, std::string_view position) {
        const uint64_t h = identityHash(id_, name, nation, position);
        const size_t mask = slots_.size() - 1;
        for (size_t s = bucketOf(h, bits_); slots_[s].row >= 0; s = (s + 1) & mask) {
            if (slots_[s].tag != tagOf(h)) continue;
            TBestRow& row = list_[size_t(slots_[s].row)];
            if (row.name.str() == name && (id_ == RowIdentity::scorer || row.nation.str() == nation) &&
                (id_ != RowIdentity::grade || row.position.str() == position))
                return &row;
        }
        return nullptr;
    }
    void append(TBestRow row) {
        list_.push_back(std::move(row));
        if (2 * list_.size() > slots_.size()) {
            ++bits_;
            slots_.assign(size_t(1) << bits_, Slot{});
            for (size_t i = 0; i < list_.size(); ++i) place(i, hashOf(list_[i]));
        } else {
            place(list_.size() - 1, hashOf(list_.back()));
        }
    }

  private:
    struct Slot {
        uint32_t tag = 0;
        int32_t row = -1;
    };
    uint64_t hashOf(const TBestRow& row) const {
        return identityHash(id_, row.name.str(), row.nation.str(), row.position.str());
    }
    void place(size_t i, uint64_t h) {
        const size_t mask = slots_.size() - 1;
        size_t s = bucketOf(h, bits_);
        while (slots_[s].row >= 0) s = (s + 1) & mask;
        slots_[s] = {tagOf(h), int32_t(i)};
    }

    TBestArray& list_;
    RowIdentity id_;
    int bits_ = 4;
    std::vector<Slot> slots_;
};

TBestRow bestRow(std::string_view name, std::string_view position, std::string_view nation, int32_t teamId,
                 int32_t value, int32_t count) {
    TBestRow row;
    row.name = std::string(name);
    row.position = std::string(position);
    row.nation = std::string(nation);
    row.teamId = teamId;
    row.value = value;
    row.count = count;
    return row;
}

// Adds the matches to the four lists.
void addStatistics(TCup& cup, int32_t s, const Tzps* matches, size_t n) {
    TCupData& data = cup.data;
    const std::string& id = cup.info.id.str();
    const bool attendance = s >= 0 && size_t(s) < cup.info.stages.size() &&
                            cup.info.stages[size_t(s)].rounds > 1 &&
                            (!cup.info.national || isQualificationId(id)) && id != "p" && !cup.isSuperCup();
    ListIndex grades(data.marks, RowIdentity::grade, 32 * n),
        scorers(data.scorers, RowIdentity::scorer, 20 * n),
        keepers(data.goalkeepers, RowIdentity::keeper, 2 * n);
    for (const Tzps* m = matches; m != matches + n; ++m) {
        if (attendance && counts(*m, 1)) {
            // A row belongs to the club whose name the match carries; names of teams are unique, so
            // the row of the home team is the one.
            const int32_t home = m->teams[1].teamId;
            const auto row = std::find_if(data.attendances.begin(), data.attendances.end(),
                                          [&](const TBestRow& r) { return r.teamId == home; });
            if (row != data.attendances.end()) {
                ++row->count;
                row->value += m->attendance;
            } else {
                data.attendances.push_back(
                    bestRow(m->venueName.str(), "_", m->teams[1].country.str(), home, m->attendance, 1));
            }
        }
        for (int side = 1; side <= 2; ++side) {
            if (!counts(*m, side)) continue;
            const TMatchTeam& team = m->teams[size_t(side)];
            const auto& lineup = m->sides[size_t(side)].lineup;
            for (int j = 1; j <= 16; ++j) {
                const TMatchLineupRow& p = lineup[size_t(j)];
                if (p.grade == 0) continue;
                if (TBestRow* row = grades.find(p.name.str(), p.nation.str(), p.position.str())) {
                    row->teamId = team.teamId;
                    ++row->count;
                    row->value += p.grade;
                } else {
                    grades.append(
                        bestRow(p.name.str(), p.position.str(), p.nation.str(), team.teamId, p.grade, 1));
                }
            }
            const int32_t goals = std::clamp<int32_t>(team.goals, 0, 10);
            for (int32_t d = 1; d <= goals; ++d) {
                if (team.scorerMinutes[size_t(d)] > 120) continue;
                const std::string& name = team.scorers[size_t(d)].str();
                if (TBestRow* row = scorers.find(name, "", "")) {
                    row->teamId = team.teamId;
                    ++row->value;
                    bool before = false;
                    for (int32_t e = 1; e < d; ++e) before = before || team.scorers[size_t(e)].str() == name;
                    if (!before) ++row->count;
                } else {
                    std::string position, nation;
                    for (int j = 1; j <= 16; ++j)
                        if (lineup[size_t(j)].name.str() == name) {
                            position = lineup[size_t(j)].position.str();
                            nation = lineup[size_t(j)].nation.str();
                            break;
                        }
                    scorers.append(bestRow(name, position, nation, team.teamId, 1, 1));
                }
            }
            const TMatchLineupRow& keeper = lineup[1];
            const int32_t conceded = m->teams[size_t(3 - side)].goals;
            if (TBestRow* row = keepers.find(keeper.name.str(), keeper.nation.str(), "")) {
                row->teamId = team.teamId;
                ++row->count;
                row->value += conceded;
            } else {
                keepers.append(
                    bestRow(keeper.name.str(), "B", keeper.nation.str(), team.teamId, conceded, 1));
            }
        }
    }
}

// The first eight bytes of a text as one number, zeros after its end: two texts whose numbers differ
// compare as the numbers do.
uint64_t leadingBytes(const std::string& text, size_t from = 0) {
    uint64_t v = 0;
    for (size_t i = from; i < from + 8; ++i)
        v = (v << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return v;
}

// A name's order under the collation, with its first sixteen bytes for the quick comparisons.
struct NameOrder {
    uint64_t start;  // leadingBytes of the order
    uint64_t next;   // the eight bytes after those
    std::string order;
};

// The order of a player's name under the collation, kept for the names the sorts meet: an
// open-addressing table by the name's hash, so that the lookups of a sort stay cheap. Players retire
// and youth comes in every season, so the names a season did not sort are dropped at its end.
class NameOrders {
  public:
    const NameOrder& of(const std::string& name) {
        const uint64_t h = hashText(14695981039346656037ull, name);
        if (2 * (entries_.size() + 1) > slots_.size()) rehash(std::max(bits_ + 1, 10));
        const size_t mask = slots_.size() - 1;
        size_t s = bucketOf(h, bits_);
        for (; slots_[s].entry >= 0; s = (s + 1) & mask) {
            if (slots_[s].tag != tagOf(h)) continue;
            Entry& e = entries_[size_t(slots_[s].entry)];
            if (e.name == name) {
                e.season = season_;
                return e.sortKey;
            }
        }
        slots_[s] = {tagOf(h), int32_t(entries_.size())};
        std::string order = primaryCollationKey(name);
        const uint64_t start = leadingBytes(order), next = leadingBytes(order, 8);
        entries_.push_back({h, season_, name, {start, next, std::move(order)}});
        return entries_.back().sortKey;
    }

    // Keeps the names met since the last call; no order handed out is held across it.
    void dropUnused() {
        std::deque<Entry> kept;
        for (Entry& e : entries_)
            if (e.season == season_) kept.push_back(std::move(e));
        entries_.swap(kept);
        ++season_;
        if (entries_.empty()) {
            std::vector<Slot>().swap(slots_);
            bits_ = 9;
            return;
        }
        int bits = 10;
        while (2 * (entries_.size() + 1) > (size_t(1) << bits)) ++bits;
        rehash(bits);
    }

    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        uint64_t hash;
        uint32_t season;  // the last season that met the name
        std::string name;
        NameOrder sortKey;
    };
    // The hash kept in the slot spares a visit to the entry for each slot passed.
    struct Slot {
        uint32_t tag = 0;
        int32_t entry = -1;
    };
    void rehash(int bits) {
        bits_ = bits;
        std::vector<Slot>(size_t(1) << bits_, Slot{}).swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < entries_.size(); ++i) {
            size_t s = bucketOf(entries_[i].hash, bits_);
            while (slots_[s].entry >= 0) s = (s + 1) & mask;
            slots_[s] = {tagOf(entries_[i].hash), int32_t(i)};
        }
    }
    std::deque<Entry> entries_;  // stable addresses for the orders handed out
    std::vector<Slot> slots_;
    int bits_ = 9;
    uint32_t season_ = 0;
};

NameOrders& nameOrders() {
    static NameOrders orders;
    return orders;
}

const NameOrder& nameOrder(const std::string& name) {
    return nameOrders().of(name);
}

// Sorts a list ascending by the key of each row, ties by the row's text under the collation ignoring
// case, as sortPairsByKey orders the pairs (text, key), or that order reversed (highest first). The
// keys of one list have one format, so they order as numbers; rows of equal keys are ordered by their
// names' letters first, and only names that differ in nothing but accents or case need the whole text
// compared.
void sortList(TBestArray& list, int64_t (*sortKey)(const TBestRow&), bool descending) {
    struct Item {
        int64_t key;
        size_t row;
        const NameOrder* name;
        uint64_t nameStart;  // kept beside the row for the quick comparisons
    };
    std::vector<Item> items;
    items.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) items.push_back({sortKey(list[i]), i, nullptr, 0});
    // Highest first is the ascending order reversed, ties included.
    auto before = [descending](auto a, auto b) { return descending ? b < a : a < b; };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return before(a.key, b.key); });
    for (auto run = items.begin(); run != items.end();) {
        auto end = run + 1;
        while (end != items.end() && end->key == run->key) ++end;
        if (end - run > 1) {
            for (auto it = run; it != end; ++it) {
                it->name = &nameOrder(list[it->row].name.str());
                it->nameStart = it->name->start;
            }
            std::sort(run, end, [&](const Item& a, const Item& b) {
                if (a.nameStart != b.nameStart) return before(a.nameStart, b.nameStart);
                if (a.name->next != b.name->next) return before(a.name->next, b.name->next);
                if (const int c = a.name->order.compare(b.name->order); c != 0) return before(c, 0);
                return before(compareCollatedIgnoreCase(bestRowText(list[a.row]), bestRowText(list[b.row])),
                              0);
            });
        }
        run = end;
    }
    // Rows that keep their places are left alone; only the stretch that changed is rewritten.
    size_t first = 0, last = items.size();
    while (first < last && items[first].row == first) ++first;
    while (last > first && items[last - 1].row == last - 1) --last;
    if (first == last) return;
    TBestArray moved;
    moved.reserve(last - first);
    for (size_t i = first; i < last; ++i) moved.push_back(std::move(list[items[i].row]));
    std::move(moved.begin(), moved.end(), list.begin() + std::ptrdiff_t(first));
}

// The average with two decimals as the sort key's text shows it ("%.2f" of value / count, which
// rounds the exact double to nearest, halves to even), in hundredths.
int64_t averageKey(const TBestRow& r) {
    if (r.count <= 0) return 0;
    // Whole hundredths and the remainder: only an exact half needs the double's own rounding.
    const int64_t scaled = int64_t(r.value) * 100;
    int64_t whole = scaled / r.count, rest = scaled % r.count;
    if (rest < 0) {
        rest += r.count;
        --whole;
    }
    if (2 * rest != r.count) return 2 * rest > r.count ? whole + 1 : whole;
    // A double times 100 is exact in the 64-bit mantissa of long double.
    const long double x = (long double)(double(r.value) / double(r.count)) * 100;
    long double floor = std::floor(x);
    const long double fraction = x - floor;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(floor, 2.0L) != 0)) floor += 1;
    return int64_t(floor);
}

int64_t goalsKey(const TBestRow& r) {
    return r.value;
}

int32_t minimumMatches(const TCup& cup) {
    const std::string& id = cup.info.id.str();
    const int32_t stage = cup.currentStage();
    if (id == "l") {
        const int32_t round = cup.currentRound();
        return round >= 10 ? round / 2 : 0;
    }
    if (id == "n") return std::min(3, std::max(0, stage - cup.info.mainStage + 1));
    if (!isQualificationId(id) && cup.info.mainStage >= 0 && cup.info.mainStage < stage)
        return cup.info.stages[size_t(cup.info.mainStage)].rounds;
    return 0;
}

}  // namespace

std::string bestRowText(const TBestRow& row) {
    return fmt::sprintf("%s;%s;%d;%d;%d;%s", row.name.str(), row.position.str(), row.teamId, row.value,
                        row.count, row.nation.str());
}

TBestRow parseBestRowText(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() != 6) raise("Chybný řádek statistiky: %s", quotedValue(text));
    return bestRow(parts[0], parts[1], parts[5], strToInt(parts[2]), strToInt(parts[3]), strToInt(parts[4]));
}

void forgetUnsortedNameOrders() {
    nameOrders().dropUnused();
}

size_t sortedNameOrderCount() {
    return nameOrders().size();
}

void indexOfOrAppend(TIntegerArray& values, int32_t value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

void TCup::addMatchStatistics(const World& /*w*/, int32_t stage, const Tzps& match) {
    addStatistics(*this, stage, &match, 1);
}

void addRoundStatistics(TCup& cup, const World& /*w*/, int32_t stage, const TMatchArray& round) {
    addStatistics(cup, stage, round.data(), round.size());
}

void TCup::sortStatistics() {
    sortList(data.attendances, averageKey, true);
    sortList(data.marks, averageKey, true);
    sortList(data.scorers, goalsKey, true);
    sortList(data.goalkeepers, averageKey, false);
}

void TCup::collectAllStarCandidates() {
    if (data.marks.empty() && data.goalkeepers.empty()) return;
    const int32_t m = minimumMatches(*this);
    // Rows are assigned over the old ones, so their texts keep their storage from round to round.
    auto copy = [m](const TBestArray& from, TBestArray& to) {
        size_t n = 0;
        for (const TBestRow& row : from) n += row.count >= m ? 1 : 0;
        to.resize(n);
        size_t k = 0;
        for (const TBestRow& row : from)
            if (row.count >= m) to[k++] = row;
    };
    copy(data.marks, data.allStarPlayers);
    copy(data.goalkeepers, data.allStarKeepers);
}

void TCup::announceAllStarTeam(const World& w) {
    Ttym& team = data.allStars;
    // The first rows of a position, as many as the team can use (a place may be taken by a scorer).
    auto inPosition = [](const TBestArray& list, const char* position, size_t most) {
        std::vector<const TBestRow*> rows;
        for (const TBestRow& row : list) {
            if (rows.size() >= most) break;
            if (row.position == position) rows.push_back(&row);
        }
        return rows;
    };
    const auto defenders = inPosition(data.allStarPlayers, "O", 3);
    const auto midfielders = inPosition(data.allStarPlayers, "Z", 5);
    const auto forwards = inPosition(data.allStarPlayers, "U", 5);
    if (data.allStarKeepers.empty() || defenders.size() < 3 || midfielders.size() < 4 ||
        forwards.size() < 3) {
        team.players[1].name = "";
        return;
    }
    team.key = "all-stars";
    auto put = [&](int slot, const TBestRow& row) {
        Thrac& p = team.players[size_t(slot)];
        p = Thrac{};
        p.name = row.name.str();
        p.nation = row.nation.str();
        p.position = row.position.str();
        p.value = row.teamId;
    };
    put(1, data.allStarKeepers[0]);
    team.players[1].position = "B";
    for (int k = 0; k < 3; ++k) put(2 + k, *defenders[size_t(k)]);

    std::vector<std::string> chosen;
    int slot = 5;
    const auto scoringMidfielders = inPosition(data.scorers, "Z", 1);
    if (!scoringMidfielders.empty()) {
        put(slot++, *scoringMidfielders[0]);
        chosen.push_back(scoringMidfielders[0]->name.str());
    }
    for (const TBestRow* row : midfielders) {
        if (slot > 8) break;
        if (std::find(chosen.begin(), chosen.end(), row->name.str()) != chosen.end()) continue;
        put(slot++, *row);
    }
    chosen.clear();
    slot = 9;
    const auto scoringForwards = inPosition(data.scorers, "U", 2);
    for (size_t k = 0; k < 2 && k < scoringForwards.size(); ++k) {
        put(slot++, *scoringForwards[k]);
        chosen.push_back(scoringForwards[k]->name.str());
    }
    for (const TBestRow* row : forwards) {
        if (slot > 11) break;
        if (std::find(chosen.begin(), chosen.end(), row->name.str()) != chosen.end()) continue;
        put(slot++, *row);
    }

    if (!messagesOn || !messageCallback || !isLastStage(currentStage())) return;
    const int32_t last = currentStage();
    const TRounds& rounds = data.stages[size_t(last)].rounds;
    const int32_t lastRound = info.stages[size_t(last)].rounds - 1;
    if (lastRound < 0 || size_t(lastRound) >= rounds.size() || rounds[size_t(lastRound)].empty() ||
        !isPlayed(rounds[size_t(lastRound)].front()))
        return;
    debugLog({"Finished", info.name.str()});
    std::vector<std::string> names;
    const std::string country = toLower(w.currentLeague.country.str());
    const int32_t user = userTeamId(w);
    for (int k = 1; k <= 11; ++k) {
        const Thrac& p = team.players[size_t(k)];
        if (info.national ? toLower(p.nation.str()) == country : (user > 0 && p.value == user))
            names.push_back(playerDisplayName(p.name.str()));
    }
    if (names.empty()) return;
    const char* text =
        info.national ? (names.size() == 1 ? "Reprezentant %s figuruje ve finálním All-star týmu soutěže %s"
                                           : "Reprezentanti %s figurují ve finálním All-star týmu soutěže %s")
                      : (names.size() == 1 ? "Váš hráč %s figuruje ve finálním All-star týmu soutěže %s"
                                           : "Váši hráči %s figurují ve finálním All-star týmu soutěže %s");
    messageCallback(fmt::sprintf(text, joinNames(names), info.name.str()));
}

TCup* TCup::firstLinkedCup() const {
    return linkedCups.empty() ? nullptr : linkedCups.front();
}

}  // namespace kvr
