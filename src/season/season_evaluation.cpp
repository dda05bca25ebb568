/*
 * Prepares what the season evaluation shows: the coach's targets against his results, the offers
 * he received, the texts and the positions of the blocks. describeSeasonEvaluation is the entry
 * that fills a SeasonEvaluation from the world, using the rating, dismissal, offers and scenario
 * team already stored in it. Its rows come from the ended season's record, by one path for
 * national teams and another for clubs. Row ratings run from 1, the best, to 5. The layout is
 * computed separately, from counts and flags alone.
 */
#include "season/season_evaluation.h"

#include <fmt/printf.h>

#include <algorithm>

#include "competitions/registry.h"
#include "core/strings.h"
#include "season/season_goals.h"
#include "season/season_rating.h"
#include "world/formatting.h"
#include "world/lookups.h"

namespace kvr {
namespace {

constexpr int32_t kNationalSlot = 25;

// The season index already points at the new season, so the ended one lies just before it. Null
// when no season has ended or the record is absent.
const Tsezona* endedSeason(const World& w) {
    return w.seasonIndex >= 1 && size_t(w.seasonIndex - 1) < w.seasons.size()
               ? &w.seasons[size_t(w.seasonIndex - 1)]
               : nullptr;
}

// The ended season is its team's, a national team's or a club's.
bool nationalSeason(const World& w) {
    // The record decides when there is one, because the user's slot may have changed since; the
    // slot serves only as a fallback.
    const Tsezona* season = endedSeason(w);
    return season ? isNationalTeamSeason(w, *season) : w.userTeamSlot == kNationalSlot;
}

// Slots 1 to 24 are clubs and 25 the national team; any other slot gives null.
const Ttym* coachedTeam(const World& w) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= kNationalSlot ? &w.leagueTeams[size_t(w.userTeamSlot)]
                                                                  : nullptr;
}

std::string placeText(int32_t place) {
    return fmt::sprintf("%d. %s", place, "místo");
}

// Rounds up, so a quarter of 10 teams is 3; zero or a negative count gives 0.
int32_t ceilDiv(int32_t a, int32_t b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

// Judged by the team's own key and name, so an unnamed key cannot stop the evaluation.
bool reserveTeam(const Ttym& team) {
    return hasReserveSuffix(team.key.str()) || isReserveTeamName(team.name.str());
}

// Target 1 is a required qualification, 2 a contest for it and 3 an attempt. Qualifying rates 3, 2
// or 1 for these, failing 5, 4 or 3: the less was asked, the better either outcome is rated.
EvaluationRow qualificationRow(const TSeasonCupEntry& e) {
    const int32_t t = e.targetStage;
    const bool qualified = e.reached == 1;
    EvaluationRow row;
    row.competition = "Kvalifikace";
    row.target = t == 1 ? "Povinný postup" : t == 2 ? "Boj o postup" : "Pokus o postup";
    row.result = qualified ? "Postup" : "Vyřazení";
    if (qualified)
        row.rating = t == 2 ? 2 : t == 3 ? 1 : 3;
    else
        row.rating = t == 2 ? 4 : t == 1 ? 5 : 3;
    return row;
}

EvaluationRow friendlyLeagueRow(const TSeasonCupEntry& e, const TCup& league) {
    const int32_t t = e.targetStage, r = e.reached;
    EvaluationRow row;
    row.competition = "Přípravný turnaj";
    row.target = t == 0 ? "Pokus o překvapení" : placeText(t);
    row.result = placeText(r);
    if (t > 0) {
        // With a target of 3rd place, places 1 to 3 rate 2, places 4 and 5 rate 3, and lower ones
        // 4.
        row.rating = r <= t ? 2 : r <= t + 2 ? 3 : 4;
    } else {
        // Without a target place the size of the field decides: of 10 teams, places 1 to 3 rate 1,
        // places 4 and 5 rate 2, the rest 3.
        const auto& stages = league.info.stages;
        const int32_t n = stages.empty() ? 0 : stages[0].teamCount;
        row.rating = r <= ceilDiv(n, 4) ? 1 : r <= ceilDiv(n, 2) ? 2 : 3;
    }
    return row;
}

// Takes stage indexes, where reaching `stages` means winning. With 5 stages and target 3, reaching
// 5 rates 1, 4 or 3 rates 2, 2 rates 3, 1 rates 4 and 0 rates 5. With target 0, going out at once
// rates 3, one stage further 2 and two further 1.
int32_t nationalTournamentRating(int32_t t, int32_t r, int32_t stages) {
    // Tested first, since a win that was itself the target would otherwise rate only 2.
    if (r == stages) return 1;
    if (r > t + 1) return 1;
    if ((t == 0 && r > 0) || (t > 0 && r >= t)) return 2;
    if (r < t - 2) return 5;
    if (r < t - 1) return 4;
    return 3;
}

EvaluationRow cupRow(const TCupInfo& info, const TSeasonCupEntry& e, int32_t rating) {
    EvaluationRow row;
    row.competition = info.name.str();
    row.target = cupRoundText(info, e.targetStage, true);
    row.result = cupRoundText(info, e.reached, false);
    row.rating = rating;
    return row;
}

std::vector<EvaluationRow> nationalRows(const World& w, const Tsezona& season) {
    std::vector<EvaluationRow> rows;
    for (const TSeasonCupEntry& e : season.cups) {
        // A competition for which no target was set is not judged and gets no row.
        if (!e.targetSet) continue;
        const std::string id = e.cupId.str();
        // Qualifications are recognised by their prefix before the other ids are tried; an entry
        // that fits no branch is left out.
        if (id.starts_with("q")) {
            rows.push_back(qualificationRow(e));
        } else if (id == "r") {
            if (w.nationalLeague) rows.push_back(friendlyLeagueRow(e, *w.nationalLeague));
        } else if (isNationalTeamCompetition(w, id)) {
            const TCupInfo& info = cupByCode(w, id)->info;
            rows.push_back(cupRow(
                info, e, nationalTournamentRating(e.targetStage, e.reached, int32_t(info.stages.size()))));
        }
    }
    return rows;
}

// The place is read from the team as it stands and the goal from the ended season's record, so the
// team's position must still be the one it finished in.
EvaluationRow leagueRow(const World& w, const Ttym& team, int32_t goal) {
    const Tliga& league = w.currentLeague;
    const int32_t p = team.position;
    const bool reserve = reserveTeam(team);
    EvaluationRow row;
    row.competition = "Liga";
    row.target = seasonGoalText(w, goal);
    row.rating = leagueGoalRating(w, p, goal, reserve);
    // In a league of 16 with 2 relegated, places 15 and 16 give 1 and 0 and count as relegation,
    // while 14 gives 2 and does not. A league with no relegation targets has no such places.
    if (!league.relegationTargets.empty() && league.clubCount - p < league.relegated) {
        row.result = fmt::sprintf("%s (%s)", "Sestup", placeText(p));
    } else {
        const int32_t f = leagueGoalReached(w, p, reserve);
        // When the place met no named goal the result is the bare place; otherwise the goal
        // reached is shown with the place in brackets.
        row.result =
            f == goalSurprise ? placeText(p) : fmt::sprintf("%s (%s)", seasonGoalText(w, f), placeText(p));
    }
    return row;
}

std::vector<EvaluationRow> clubRows(const World& w, const Ttym& team, const Tsezona& season) {
    std::vector<EvaluationRow> rows;
    rows.push_back(leagueRow(w, team, season.goal.code));
    const int32_t ended = w.seasonIndex - 1;
    // Looks an entry up by competition id within the ended season; the index found refers to that
    // season's own cup list.
    auto entryOf = [&](std::string_view id) -> const TSeasonCupEntry* {
        const int32_t i = seasonCupEntryIndex(w, id, ended);
        return i >= 0 ? &season.cups[size_t(i)] : nullptr;
    };
    // A reserve team gets no national cup row. Unlike the club competitions below, the national
    // cup is shown even when its entry has no target set.
    if (!reserveTeam(team) && w.nationalCup)
        if (const TSeasonCupEntry* n = entryOf("n")) {
            const TCupInfo& info = w.nationalCup->info;
            rows.push_back(
                cupRow(info, *n, nationalCupRating(n->targetStage, n->reached, int32_t(info.stages.size()))));
        }
    for (const auto& cup : w.clubCups) {
        if (!cup) continue;
        const TSeasonCupEntry* e = entryOf(cup->info.id.str());
        if (!e || !e->targetSet) continue;
        const TCupInfo& info = cup->info;
        rows.push_back(
            cupRow(info, *e, clubCompetitionRating(e->targetStage, e->reached, int32_t(info.stages.size()))));
    }
    return rows;
}

// An id outside the key list gives an empty key, so the offer keeps its row but may lack a name.
std::string keyOf(const World& w, int32_t id) {
    return id >= 0 && size_t(id) < w.teamKeys.size() ? w.teamKeys[size_t(id)].str() : std::string();
}

}  // namespace

// Index 0 means two things: as a target, that nothing definite was asked; as a result, that the
// team went out in the first stage. With 4 stages, 0 to 3 take the stage names and 4 or more reads
// as the winner. A negative index is raised to 0 only after the target test, so it names the first
// stage.
std::string cupRoundText(const TCupInfo& info, int32_t index, bool asTarget) {
    if (asTarget && index == 0) return "Pokus o překvapení";
    if (index < 0) index = 0;
    if (size_t(index) < info.stages.size()) return info.stages[size_t(index)].name.str();
    return "Vítěz";
}

std::vector<EvaluationRow> evaluationRows(const World& w) {
    const Tsezona* season = endedSeason(w);
    const Ttym* team = coachedTeam(w);
    // Without an ended season or a coached team there is nothing to judge, and the list is empty.
    if (!season || !team) return {};
    return nationalSeason(w) ? nationalRows(w, *season) : clubRows(w, *team, *season);
}

std::vector<EvaluationOfferRow> evaluationOfferRows(const World& w, const TnabidkaArray& offers) {
    std::vector<EvaluationOfferRow> rows;
    for (const Tnabidka& o : offers) {
        EvaluationOfferRow row;
        row.teamKey = keyOf(w, o.club);
        // The names are looked up by lower-case key, so the key's own case does not matter.
        const auto name = w.teamNames.find(toLower(row.teamKey));
        if (name != w.teamNames.end()) row.name = name->second;
        // Team ids from clubTeamCount upwards belong to national teams, whose key leads to a
        // country rather than a crest. Place and note are filled for clubs only.
        if (o.club >= w.clubTeamCount) {
            const int32_t ci = countryIndex(row.teamKey);
            if (ci >= 0 && size_t(ci) < w.countries.size()) {
                row.logo = "#" + std::to_string(ci);
                if (row.name.empty()) row.name = w.countries[size_t(ci)].name.str();
            }
            row.league = "Reprezentace";
        } else {
            row.logo = crestMarkup(o.club);
            // League 0 or a number past the list leaves the league blank.
            if (o.league >= 1 && o.league < w.leagueCount)
                row.league = w.leagues[size_t(o.league)].name.str();
            if (o.place > 0) row.place = placeText(o.place);
            row.note = o.note;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Stacks the blocks from top to bottom, with `bottom` carrying the lower edge of the last one
// placed. A block that is not shown takes no space, so those after it move up.
EvaluationLayout evaluationLayout(size_t resultRows, size_t offers, bool stayButton, bool note) {
    using L = EvaluationLayout;
    EvaluationLayout l;
    // The extra row is the grid's heading; the offers grid counts one too.
    l.resultsHeight = L::kRowHeight * int(resultRows + 1);
    int bottom = L::kResultsTop + l.resultsHeight;
    l.offersShown = offers > 0;
    if (l.offersShown) {
        l.offersTop = bottom + L::kGap;
        const int below = L::kGap + (stayButton ? L::kButtonHeight + L::kGap : 0);
        // Counts the offer rows that fit between the grid's top and the space kept under it, less
        // one for the heading.
        const int room = (L::kMaxHeight - below - l.offersTop) / L::kRowHeight - 1;
        size_t shown = offers;
        // With room for 8 rows, 8 offers stay on one page and 9 are paged. The floor of 1 means a
        // single offer is never paged, however little room is left.
        if (offers > size_t(std::max(room, 1))) {
            // Paged: the pager takes its own line under the grid.
            l.offersPerPage =
                std::max(1, (L::kMaxHeight - below - l.offersTop - L::kPagerHeight - 6) / L::kRowHeight - 1);
            shown = size_t(l.offersPerPage);
            // Ten offers at 4 a page give "1 - 4", "5 - 8" and "9 - 10". A page holds at least one
            // offer, so the loop always advances.
            for (size_t first = 0; first < offers; first += shown)
                l.pages.push_back(
                    fmt::sprintf("%d - %d", int(first + 1), int(std::min(first + shown, offers))));
        }
        // A paged grid has the height of a full page, so a shorter last page does not move the
        // blocks under it.
        l.offersHeight = L::kRowHeight * int(shown + 1);
        bottom = l.offersTop + l.offersHeight;
        if (!l.pages.empty()) {
            // The same 6 pixels are taken off when the page size is worked out above; change both
            // together.
            l.pagerTop = bottom + 6;
            bottom = l.pagerTop + L::kPagerHeight;
        }
    }
    l.noteShown = note;
    if (note) {
        l.noteTop = bottom + L::kGap;
        bottom = l.noteTop + L::kNoteHeight;
    }
    l.buttonShown = stayButton;
    if (stayButton) {
        l.buttonTop = bottom + L::kGap;
        bottom = l.buttonTop + L::kButtonHeight;
    }
    l.height = bottom + L::kGap;
    return l;
}

// A dismissed coach has to take one of his offers, so he cannot stay; with no offers the button
// remains as the way on.
bool stayButtonShown(const SeasonEvaluation& e) {
    return !e.dismissed || e.offers.empty();
}

std::string stayButtonCaption(const SeasonEvaluation& e) {
    // A transfer set by the scenario takes precedence over the offers in the caption.
    if (!e.scenarioTransferTeam.empty()) return "Přestoupit";
    return e.offers.empty() ? "Pokračovat" : "Zůstat u týmu";
}

// Overwrites the derived fields, so it can be called again after the inputs change. If the user's
// slot holds no team, the team name and logo keep their former values.
void describeSeasonEvaluation(const World& w, SeasonEvaluation& e) {
    e.national = nationalSeason(w);
    const std::string countryCode = w.currentLeague.country.str();
    const int32_t ci = countryIndex(countryCode);
    if (const Ttym* team = coachedTeam(w)) {
        if (e.national) {
            // A country that cannot be found is shown by its bare code, both here and in the logo
            // name.
            e.teamName =
                ci >= 0 && size_t(ci) < w.countries.size() ? w.countries[size_t(ci)].name.str() : countryCode;
            e.logoFolder = "vlajky14";
            e.logoSubfolder.clear();
            e.logoName =
                ci >= 0 && size_t(ci) < w.countries.size() ? w.countries[size_t(ci)].code.str() : countryCode;
        } else {
            e.teamName = team->name.str();
            e.logoFolder = "znaky22";
            e.logoSubfolder = team->country.str();
            e.logoName = team->key.str();
        }
    }
    // With base year 2010 and season index 3 the ended season reads "2012/2013".
    e.seasonText = fmt::sprintf("%d/%d", w.baseYear + w.seasonIndex - 1, w.baseYear + w.seasonIndex);
    e.ratingText = seasonRatingText(e.rating);
    // A rating outside 1 to 5 has no icon.
    e.ratingIcon = e.rating >= 1 && e.rating <= 5 ? fmt::sprintf("ico_forma_%d", e.rating) : std::string();
    e.rows = evaluationRows(w);
    // Emptied first, so that a coach who is not dismissed shows no text from an earlier call.
    e.dismissalTitle.clear();
    e.dismissalText.clear();
    if (e.dismissed) {
        if (e.national) {
            e.dismissalTitle = w.currentLeague.countryName.str();
            e.dismissalText =
                "Vedení svazu z důvodu nesplnění zadaných cílů ukončilo Vaše působení u národního týmu. "
                "Budete tedy "
                "nucen přijmout nabídku jiného týmu.";
        } else {
            e.dismissalTitle = e.teamName;
            e.dismissalText =
                "Vedení klubu z důvodu nespokojenosti s výsledky klubu ukončilo Vaše působení u týmu. Budete "
                "tedy "
                "nucen přijmout nabídku jiného týmu.";
        }
    }
    e.offerRows = evaluationOfferRows(w, e.offers);
    e.transferText = e.scenarioTransferTeam.empty()
                         ? std::string()
                         : fmt::sprintf("Podle scénáře přestupujete do týmu %s.", e.scenarioTransferTeam);
}

}  // namespace kvr
