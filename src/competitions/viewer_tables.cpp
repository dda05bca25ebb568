/*
 * Turns one stage of a competition into display rows, either its group tables or the sorted list
 * of entered teams, with page captions and the page to open first. groupTables asks
 * groupPlaceMarks for a picture key per place. Those keys come from markPlan, which adds up quota
 * rows of later stages, of a linked competition or of the finals; for the user's league they come
 * from its promotion and relegation numbers and then leagueContinentalPlaces. World and cup are
 * taken by const reference and every result is built afresh, so nothing is kept between calls.
 */
#include "competitions/viewer_tables.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <array>

#include "competitions/cup.h"
#include "competitions/fixtures.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Packs groups of k teams so that a page stays within 23 rows for k from 3 to 10: four groups of 4
// take 20 rows of headings and teams plus 3 spacers, and two groups of 10 take 22 plus 1. Other
// sizes get a page per group.
int groupsPerPageFor(size_t k) {
    if (k == 3 || k == 4) return 4;
    if (k == 5 || k == 6) return 3;
    if (k >= 7 && k <= 10) return 2;
    return 1;
}

// A lookup that throws counts as "not a reserve team", so a bad id cannot stop the whole table
// from being built.
bool reserveTeam(int32_t teamId) {
    try {
        return isReserveTeam(teamId);
    } catch (const std::exception&) {
        return false;
    }
}

// Counters and pictures of one table build.
struct MarkPlan {
    // Numbers of places summed over the whole stage, not per group; groupPlaceMarks divides them
    // by the number of groups.
    int32_t a = 0, b = 0, c = 0;
    std::string pictureA, pictureB, pictureC;
};

// Finds where the teams of this stage go by searching for quotas that name it: source must be this
// competition's id and kind this stage's id. A national qualification fills a from the first stage
// of its finals and b from its own next stage. Other competitions fill a from the next stage, c
// from stages after that and b from the linked competition. The league "l" gets an empty plan,
// because its marks do not come from quotas.
MarkPlan markPlan(const World& w, const TCup& cup, int32_t stage) {
    MarkPlan plan;
    const std::string id = cup.info.id.str();
    const std::string stageId = cup.info.stages[size_t(stage)].id.str();
    const size_t stages = cup.info.stages.size();
    // The return type is spelled out because a plain lambda would return the quota vector by
    // value.
    auto quotasOf = [](const TCup& c, size_t s) -> const std::vector<TQuota>& {
        return c.info.stages[s].quotas;
    };
    if (cup.info.national &&
        (id.starts_with("q") || (w.euroQualification && id == w.euroQualification->info.id.str()) ||
         (w.jeuroQualification && id == w.jeuroQualification->info.id.str()))) {
        // Whatever is neither of the two European qualifications got here by its "q" prefix and
        // leads to the world cup. The pointer may be null, and then a stays 0.
        const TCup* finals = w.euroQualification && id == w.euroQualification->info.id.str() ? w.euroCup.get()
                             : w.jeuroQualification && id == w.jeuroQualification->info.id.str()
                                 ? w.jeuroCup.get()
                                 : w.worldCup.get();
        if (finals && !finals->info.stages.empty())
            for (const TQuota& q : quotasOf(*finals, 0))
                if (q.source.str() == id && q.kind.str() == stageId) {
                    plan.a += q.count;
                    plan.pictureA = finals->info.id.str() + "_20";
                }
        if (size_t(stage) + 1 < stages)
            for (const TQuota& q : quotasOf(cup, size_t(stage) + 1))
                if (q.source.str() == id && q.kind.str() == stageId) {
                    plan.b += q.count;
                    plan.pictureB = "promotion";
                }
    } else if (id != "l") {
        // A quota found beyond the next stage means that teams skip a round, so it is counted
        // apart in c and gets its own picture.
        for (size_t k = size_t(stage) + 1; k < stages; ++k)
            for (const TQuota& q : quotasOf(cup, k)) {
                if (q.source.str() != id || q.kind.str() != stageId) continue;
                if (k == size_t(stage) + 1) {
                    plan.a += q.count;
                    plan.pictureA = "promotion";
                } else {
                    plan.c += q.count;
                    plan.pictureC = "promotion_extra";
                }
            }
        // Only the stage right after a "skupiny" stage of the linked competition is read, and its
        // quotas are matched by source alone, whichever stage of this cup they name.
        if (const TCup* linked = cup.firstLinkedCup())
            for (size_t s = 0; s + 1 < linked->info.stages.size(); ++s) {
                if (linked->info.stages[s].id.str() != "skupiny") continue;
                for (const TQuota& q : quotasOf(*linked, s + 1))
                    if (q.source.str() == id) {
                        plan.b += q.count;
                        plan.pictureB = linked->info.id.str() + "_20";
                    }
            }
    }
    return plan;
}

}  // namespace

bool showsGroupTables(const TCup& cup, int32_t stage) {
    return stage >= 0 && size_t(stage) < cup.data.stages.size() &&
           !cup.data.stages[size_t(stage)].groups.empty() && cup.isStageFull(stage);
}

// The list is filled by repetition: if the first matching cup has index 0 and takes 3 teams and
// the next has index 1 and takes 2, the result is 0, 0, 0, 1, 1. The order of clubCups therefore
// decides which competition gets the higher places.
std::vector<int32_t> leagueContinentalPlaces(const World& w) {
    std::vector<int32_t> places;
    if (!w.leagueCup || !w.currentLeague.promotionTargets.empty()) return places;
    const std::string code = w.currentLeague.country.str();
    const int32_t ci = countryIndex(code);
    if (ci < 0 || size_t(ci) >= w.countries.size()) return places;
    const std::vector<int32_t> ranking = rankCountriesByNextCoefficient();
    // Ranks count from 1; 0 means the country is not in the ranking, and the test below then
    // accepts only quotas that name the country itself.
    int32_t rank = 0;
    for (size_t i = 0; i < ranking.size(); ++i)
        if (ranking[i] == ci) rank = int32_t(i) + 1;
    const int32_t region = w.countries[size_t(ci)].region;
    if (region < 0 || size_t(region) >= w.regions.size()) return places;
    const std::string regionCode = toLower(w.regions[size_t(region)].code.str());
    for (size_t i = 0; i < w.clubCups.size(); ++i) {
        const TCup* cup = w.clubCups[i].get();
        // Competitions of other organisers and those with a single stage give no league places.
        if (!cup || toLower(cup->info.organiser.str()) != regionCode || cup->info.stages.size() == 1)
            continue;
        for (const TStage& s : cup->info.stages)
            for (const TQuota& q : s.quotas) {
                if (q.source.str() != "liga") continue;
                const std::string kind = q.kind.str();
                const int32_t kindRank = coefficientRankOfKind(kind);
                // A quota applies either to a named country or to whichever country holds a given
                // coefficient rank. Codes are compared without regard to case.
                if (toLower(kind) == toLower(code) || (rank > 0 && kindRank == rank))
                    for (int32_t n = 0; n < q.count; ++n) places.push_back(int32_t(i));
            }
    }
    return places;
}

// Shares the counts of markPlan out among the groups. With 6 groups, a = 12 and b = 4, every
// group's first two places get picture A, and the 4 left over go to the best teams of the third
// place with picture B. The league ignores those counts and uses its own rules. A stage without
// groups returns early, which also keeps the divisions by g from dividing by zero.
std::vector<std::vector<std::string>> groupPlaceMarks(const World& w, const TCup& cup, int32_t stage) {
    std::vector<std::vector<std::string>> marks;
    if (stage < 0 || size_t(stage) >= cup.data.stages.size() || size_t(stage) >= cup.info.stages.size())
        return marks;
    const std::vector<TGrp>& groups = cup.data.stages[size_t(stage)].groups;
    const int32_t g = int32_t(groups.size());
    if (g == 0) return marks;
    MarkPlan plan = markPlan(w, cup, stage);
    // The remainder and its picture must be worked out before the counts are divided below, as the
    // division loses the remainders.
    const int32_t extra = (plan.a + plan.b + plan.c) % g;
    // The best teams of the next place go where the places that did not divide by the groups go:
    // a play-off that takes fewer teams than there are groups takes them, not the target above it.
    const std::string& extraPicture = plan.a % g != 0   ? plan.pictureA
                                      : plan.b % g != 0 ? plan.pictureB
                                                        : plan.pictureC;
    plan.a /= g;
    plan.b /= g;
    plan.c /= g;
    // Number of places that are marked in every group, and so also the 0-based index of the place
    // from which the best teams are picked.
    const int32_t wholePlaces = plan.a + plan.b + (cup.info.national ? 0 : plan.c);
    TIntegerArray best;
    bestTeamsAtPlace(groups, wholePlaces, extra, best);

    const bool league = &cup == w.leagueCup.get();
    std::vector<int32_t> continental;
    if (league) continental = leagueContinentalPlaces(w);
    const Tliga& l = w.currentLeague;
    // In a league whose code contains a 2, reserve teams are passed over for promotion.
    const bool reserveRule = l.code.str().find('2') != std::string::npos;
    for (const TGrp& group : groups) {
        std::vector<std::string>& row = marks.emplace_back();
        // Counts marks given, not places, so a skipped reserve team hands its promotion down: with
        // 2 to promote and a reserve team on top, the second and third teams are marked.
        int32_t promotedSoFar = 0;
        for (size_t j = 0; j < group.rows.size(); ++j) {
            const int32_t t = group.rows[j].teamId;
            const int32_t place = int32_t(j);
            const bool inBest = containsInt(best, t);
            std::string mark;
            if (league) {
                // The order of the tests is the priority: promotion, then relegation, then
                // continental places. With 16 clubs and 2 relegated, places 15 and 16 get the
                // relegation mark even if the continental list were to reach that far.
                if (l.promoted > 0 && promotedSoFar < l.promoted && !(reserveRule && reserveTeam(t))) {
                    mark = "promotion";
                    ++promotedSoFar;
                } else if (l.relegated > 0 && place + 1 > l.clubCount - l.relegated) {
                    mark = "relegation";
                } else if (j < continental.size()) {
                    const TCup* target = w.clubCups[size_t(continental[j])].get();
                    mark = target ? target->info.id.str() + "_20" : "";
                }
            } else if (cup.info.national) {
                if (place < plan.a)
                    mark = plan.pictureA;
                else if (place < plan.a + plan.b)
                    mark = plan.pictureB;
                else if (inBest)
                    mark = extraPicture;
            } else {
                // Places that skip a round stand above those that lead to the next stage, and the
                // linked competition comes last. With c, a and b all 1, the first three places
                // take pictures C, A and B in that order.
                if (place < plan.c)
                    mark = plan.pictureC;
                else if (place < plan.c + plan.a)
                    mark = plan.pictureA;
                else if (place < plan.c + plan.a + plan.b)
                    mark = plan.pictureB;
                else if (inBest)
                    mark = extraPicture;
            }
            row.push_back(mark);
        }
    }
    return marks;
}

// Lays all groups out in one flat row list, which the pager cuts every rowsPerPage rows. Headings,
// fillers and spacers all count as rows, so adding or dropping one shifts every later page.
GroupTables groupTables(const World& w, const TCup& cup, int32_t stage) {
    GroupTables t;
    if (stage < 0 || size_t(stage) >= cup.data.stages.size()) return t;
    const std::vector<TGrp>& groups = cup.data.stages[size_t(stage)].groups;
    if (groups.empty()) return t;
    const std::string id = cup.info.id.str();
    const bool national = cup.info.national;
    t.highlightIds = !national && id != "l" && id != "n";
    // The first group's size stands for all groups; a smaller group gets a filler row below.
    const size_t k = groups.front().rows.size();
    const int g = int(groups.size());
    if (k > 22) t.rowHeight = 24;
    t.groupsPerPage = groupsPerPageFor(k);
    // Each group takes k teams, a heading and a spacer, less the spacer after the page's last
    // group: for k = 4 that is 6 * 4 - 1 = 23.
    t.rowsPerPage = (int(k) + 2) * t.groupsPerPage - 1;
    const bool singleTable = id != "l" && g == 1;
    // One heading and 22 teams, matching the steps of 22 in the captions below. The league "l" is
    // exempt and keeps its whole table on one page, 19 rows for 18 teams.
    if (singleTable) t.rowsPerPage = std::min(t.rowsPerPage, 23);

    const std::vector<std::vector<std::string>> marks = groupPlaceMarks(w, cup, stage);
    const UserTeamIds users = userTeamIds(w);
    for (int gi = 0; gi < g; ++gi) {
        const TGrp& group = groups[size_t(gi)];
        TableRow heading;
        heading.kind = TableRowKind::heading;
        heading.group = gi;
        // Eight cells in the order of columnWidths; team rows fill the same columns and the blank
        // rows need eight cells too.
        heading.cells = {
            "",  g == 1 ? std::string("Tabulka") : fmt::sprintf("%s %s", "Skupina", group.letter.str()),
            "B", "Skóre",
            "V", "R",
            "P", ""};
        t.rows.push_back(std::move(heading));
        for (size_t j = 0; j < group.rows.size(); ++j) {
            const TGroupRow& r = group.rows[j];
            TableRow row;
            row.group = gi;
            row.place = int(j);
            row.teamId = r.teamId;
            // The marks are bounds-checked because groupPlaceMarks returns nothing for a stage
            // that cup.info lacks, while this method checks only cup.data.
            const std::string mark =
                size_t(gi) < marks.size() && j < marks[size_t(gi)].size() ? marks[size_t(gi)][j] : "";
            row.cells = {national ? teamFlagMarkup(r.teamId) : crestMarkup(r.teamId),
                         fmt::sprintf("%d. %s", int(j) + 1, teamNameById(w, r.teamId)),
                         std::to_string(r.points),
                         fmt::sprintf("%d:%d", r.goalsFor, r.goalsAgainst),
                         std::to_string(r.wins),
                         std::to_string(r.draws),
                         std::to_string(r.losses),
                         mark.empty() ? std::string() : pictureMarkup(mark)};
            if (users.isOwnOrCountry(r.teamId)) t.userGroup = gi;
            t.rows.push_back(std::move(row));
        }
        if (group.rows.size() < k) {
            TableRow filler;
            filler.kind = TableRowKind::filler;
            filler.group = gi;
            filler.cells.assign(8, "");
            t.rows.push_back(std::move(filler));
        }
        // No spacer after the last group of a page or of the stage, as rowsPerPage does not count
        // one there.
        if ((gi + 1) % t.groupsPerPage != 0 && gi + 1 < g) {
            TableRow spacer;
            spacer.kind = TableRowKind::spacer;
            spacer.group = gi;
            spacer.height = 16;
            spacer.cells.assign(8, "");
            t.rows.push_back(std::move(spacer));
        }
    }
    // With 4 groups to a page, group index 5 opens page 1. Without a user's group the index is -1
    // and page 0 stays.
    if (t.userGroup >= t.groupsPerPage) t.firstPage = t.userGroup / t.groupsPerPage;

    if (singleTable) {
        t.pageCaptions.clear();
        // Rounds up: 24 teams give (24 + 21) / 22 = 2 pages, "1 - 22" and "23 - 24".
        const int pages = (int(k) + 21) / 22;
        for (int i = 0; i < pages; ++i)
            t.pageCaptions.push_back(fmt::sprintf("%d - %d", i * 22 + 1, std::min(int(k), i * 22 + 22)));
    } else {
        const int pages = (g + t.groupsPerPage - 1) / t.groupsPerPage;
        for (int i = 0; i < pages; ++i) {
            const int first = i * t.groupsPerPage;
            const int last = std::min(g - 1, (i + 1) * t.groupsPerPage - 1);
            // Ten groups at four to a page give "A - D", "E - H" and "I - J". Letters are counted
            // from the group index and start again at A after 26.
            const std::string a(1, char('A' + first % 26)), b(1, char('A' + last % 26));
            t.pageCaptions.push_back(first == last ? a : a + " - " + b);
        }
    }
    if (t.pageCaptions.size() <= 1) {
        t.pageCaptions.clear();
    } else {
        const int pages = int(t.pageCaptions.size());
        // Up to five pages the pager stays centred on x = 800: three pages start at 665 and are
        // 270 wide.
        t.pagerLeft = 800 - 45 * pages;
        t.pagerWidth = pages > 5 ? 470 : 90 * pages;
    }
    return t;
}

int32_t groupTableTeam(const GroupTables& tables, int row) {
    if (row < 0 || size_t(row) >= tables.rows.size()) return 0;
    const TableRow& r = tables.rows[size_t(row)];
    return r.kind == TableRowKind::team ? r.teamId : 0;
}

// Sorts texts of the form "front|name", then splits them again for display, so one collated sort
// orders by country or level first and by name second.
QualifiedTeams qualifiedTeams(const World& w, const TCup& cup, int32_t stage) {
    QualifiedTeams q;
    if (stage < 0 || size_t(stage) >= cup.data.stages.size()) return q;
    const TTeamAndPathArray& teams = cup.data.stages[size_t(stage)].teams;
    if (teams.empty()) return q;
    const bool cupOfCountry = cup.info.id.str() == "n" && !cup.info.national;
    std::vector<TsortItem> order;
    for (size_t i = 0; i < teams.size(); ++i) {
        std::string country, level;
        // A failed summary leaves the front part empty, and the team is still listed under its
        // name.
        try {
            const TteamSummary s = teamSummary(teams[i].teamId);
            country = secondCountryOfTeam(w, teams[i].teamId);
            if (country.empty()) country = s.country.str();
            // The small badge: the list's rows are 20 pixels high.
            level = pictureMarkup("ico_uroven_" + std::to_string(s.tier) + "_small");
        } catch (const std::exception&) {
        }
        const std::string name = teamNameById(w, teams[i].teamId);
        // The key is the index into teams, which leads back to the team id after sorting.
        order.push_back({int32_t(i), (cupOfCountry ? level : country) + "|" + name});
    }
    sortPairsCollated(order);
    const UserTeamIds users = userTeamIds(w);
    int userRow = -1;
    for (const TsortItem& item : order) {
        const int32_t id = teams[size_t(item.key)].teamId;
        // The first bar is the separator, so a bar inside the team name would stay in the name.
        const size_t bar = item.text.find('|');
        const std::string front = item.text.substr(0, bar);
        q.teamIds.push_back(id);
        q.rows.push_back({cupOfCountry ? front : flagMarkup(front), item.text.substr(bar + 1)});
        if (users.isOwnOrCountry(id)) userRow = int(q.rows.size()) - 1;
    }
    if (q.rows.size() > 26) {
        q.pageCaptions = pageLabels(int32_t(q.rows.size()), 26);
        const int pages = int(q.pageCaptions.size());
        q.smallPagerFont = pages > 5;
        q.pagerWidth = pages > 5 ? 370 : 70 * pages;
    }
    // Pages hold 26 rows, so a user's team at row index 30 opens page 1.
    if (userRow >= 26) q.firstPage = userRow / 26;
    return q;
}

}  // namespace kvr
