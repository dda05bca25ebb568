/*
 * Turns the world's state into plain data for the main screen's boxes: the team, the season, news,
 * transfers, a league table excerpt, competition icons and the coming programme. Apart from
 * deleteNews, which removes an inbox entry, the functions take the world as const and return
 * texts, picture names and indexes. Whether the user coaches a national team is decided in one
 * place, nationalCoach, and changes the team box, the marked table row and the watch icons. Rows
 * for transfers, icons and calendar days carry the index of their source entry, so these indexes
 * hold only while the lists behind them stay unchanged.
 */
#include "mainscreen/main_panels.h"

#include <fmt/printf.h>

#include <algorithm>

#include "competitions/registry.h"
#include "core/cp1250.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {

namespace {

// The running season decides: it is the coached team's.
bool nationalCoach(const World& w) {
    if (w.seasonIndex >= 0 && size_t(w.seasonIndex) < w.seasons.size())
        return isNationalTeamSeason(w, w.seasons[size_t(w.seasonIndex)]);
    // Without a valid season the slot decides; 25 is the national team's.
    return w.userTeamSlot == 25;
}

std::string qualityText(int32_t strength) {
    // Dividing as double keeps the decimals: a strength of 1650 shows "75.00", 1661 shows "75.50".
    return fmt::sprintf("%.2f", double(strength) / 22.0);
}

// Goes from the id to the team's key and looks for that key among the league's club slots, so an
// id outside teamKeys is never a league club.
bool isLeagueClub(const World& w, int32_t teamId) {
    if (teamId <= 0 || size_t(teamId) >= w.teamKeys.size()) return false;
    const std::string key = w.teamKeys[size_t(teamId)].str();
    for (int32_t s = 1; s <= w.currentLeague.clubCount && s < 25; ++s)
        if (sameText(w.leagueTeams[size_t(s)].key.str(), key)) return true;
    return false;
}

}  // namespace

std::string moneyLabel(int64_t money) {
    return formatInt64(money) + std::string(kEuroSign);
}

TeamBox teamBox(const World& w) {
    TeamBox box;
    // Without a coached team the box keeps its defaults, and slot 0 is not read as a team.
    if (w.userTeamSlot <= 0) return box;
    const Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    const std::string country = w.currentLeague.country.str();
    box.countryCode = country;
    box.teamId = team.id;
    if (nationalCoach(w)) {
        box.national = true;
        const int32_t ci = countryIndex(country);
        // An unknown country falls back to the name in the team's slot.
        const std::string name = ci >= 0 ? w.countries[size_t(ci)].name.str() : team.name.str();
        const int32_t limit = nationalAgeLimitOfSeason(w, w.seasonIndex);
        // An age limit of 21 adds " U21"; a limit of 0 marks a team without one and adds nothing.
        box.title = toUpper(name) + (limit > 0 ? " U" + std::to_string(limit) : "");
        box.crestFolder = "vlajky123";
        box.crestName = toUpper(country);
        box.kitSubfolder = "repre";
        box.kitName = toLower(country);
        box.leagueText = "Reprezentace";
        // The strength comes from the national team looked up by its lower-case country code, not
        // from the league slot read above.
        Ttym national;
        findTeam(toLower(country), national);
        box.quality = qualityText(teamStrength(national));
        box.stadium = capacityText(w.cupFinalCapacity);
        // The early return also leaves the money text unset: a national team shows no account.
        box.showFriendly = false;
        return box;
    }
    box.title = toUpper(team.name.str());
    box.crestFolder = "znaky135";
    box.crestSubfolder = team.country.str();
    box.crestName = team.key.str();
    box.kitSubfolder = team.country.str();
    box.kitName = team.key.str();
    int32_t tier = 1;
    // The tier comes from the team directory, which can throw; the box must still be filled in
    // then.
    try {
        tier = teamSummary(team.id).tier;
    } catch (const std::exception&) {
        tier = 1;  // a directory fault is reported by the screen's own check
    }
    box.leagueText = std::to_string(tier) + ". Liga";
    box.quality = qualityText(teamStrength(team));
    box.stadium = capacityText(team.capacity);
    box.money = moneyLabel(team.money);
    return box;
}

SeasonBox seasonBox(const World& w) {
    SeasonBox box;
    const int32_t year = w.baseYear + w.seasonIndex;
    box.caption = fmt::sprintf("SEZÓNA %d/%d", year, year + 1);
    const int32_t days = int32_t(w.calendar.size());
    // dayIndex counts from 0, so day 149 of 300 gives 150 * 100 / 300 = 50. The clamp holds an
    // index outside the calendar to 0..100, and an empty calendar gives 0 instead of dividing by
    // zero.
    box.completeness = days > 0 ? std::clamp((w.dayIndex + 1) * 100 / days, 0, 100) : 0;
    if (w.seasonIndex >= 0 && size_t(w.seasonIndex) < w.seasons.size())
        box.pointsPercent = std::clamp(int(w.seasons[size_t(w.seasonIndex)].pointsPercent), 0, 100);
    return box;
}

std::string moreNewsCaption(int hidden) {
    if (hidden <= 0) return {};
    if (hidden == 1) return "+1 další zpráva";
    // Czech uses one plural form for 2 to 4 and another from 5 up.
    if (hidden <= 4) return fmt::sprintf("+%d další zprávy", hidden);
    return fmt::sprintf("+%d dalších zpráv", hidden);
}

NewsPanel newsPanel(const World& w) {
    NewsPanel panel;
    const int n = int(w.inbox.size());
    panel.noNews = n == 0;
    panel.deleteAll = n > 0;
    // Lines keep the inbox order from its start, so a line's position is the index deleteNews
    // expects.
    for (int i = 0; i < std::min(n, kNewsLines); ++i) panel.lines.push_back(w.inbox[size_t(i)]);
    panel.moreLabel = moreNewsCaption(n - kNewsLines);
    return panel;
}

void deleteNews(World& w, int index) {
    // An index outside the inbox is ignored. After a deletion the later messages move up by one,
    // so indexes taken before it no longer fit.
    if (index < 0 || size_t(index) >= w.inbox.size()) return;
    w.inbox.erase(w.inbox.begin() + index);
}

std::string transferFeeText(int32_t fee) {
    if (fee >= 1) return formatInt64(fee) + std::string(kEuroSign);
    // A fee of 0 marks an exchange of players and a negative one a release.
    return fee == 0 ? "Výměna" : "Uvolnění";
}

std::vector<TransferRow> transferRows(const World& w, bool leagueOnly) {
    std::vector<TransferRow> rows;
    for (size_t i = 0; i < w.dailyTransfers.size(); ++i) {
        const TTransferRecord& t = w.dailyTransfers[i];
        // In these records the field age is read as the seller's team id, not as an age.
        const int32_t seller = t.age, buyer = t.otherTeamId;
        // One side in the league is enough to keep the transfer.
        if (leagueOnly && !isLeagueClub(w, seller) && !isLeagueClub(w, buyer)) continue;
        // The row keeps its index in dailyTransfers, because after filtering its position no
        // longer tells which record it shows; transferTeamToOpen takes that index.
        rows.push_back({{playerSurname(t.playerName.str()), crestMarkup(seller), ">", crestMarkup(buyer),
                         transferFeeText(t.fee)},
                        i});
    }
    return rows;
}

std::vector<std::string> transferPagerCaptions(int rows) {
    std::vector<std::string> captions;
    if (rows <= kTransfersPerPage) return captions;
    // Rounds up so that a part-filled page counts. If a page held 10, 23 rows would give "1-10",
    // "11-20" and "21-23"; rows beyond kTransferPages pages get no caption.
    const int pages = std::min(kTransferPages, (rows + kTransfersPerPage - 1) / kTransfersPerPage);
    for (int p = 0; p < pages; ++p)
        captions.push_back(fmt::sprintf("%d-%d", kTransfersPerPage * p + 1,
                                        std::min(kTransfersPerPage * p + kTransfersPerPage, rows)));
    return captions;
}

int32_t transferTeamToOpen(const World& w, size_t transfer) {
    if (transfer >= w.dailyTransfers.size()) return 0;
    const int32_t buyer = w.dailyTransfers[transfer].otherTeamId;
    // Only a buyer that is a club can be opened; 0 means there is nothing to open.
    return buyer > 0 && buyer < w.clubTeamCount ? buyer : 0;
}

LeagueExcerpt leagueExcerpt(const World& w) {
    LeagueExcerpt excerpt;
    // No table is shown until the league has a current round above 0.
    if (!w.leagueCup || w.leagueCup->currentRound() <= 0) return excerpt;
    const TCupData& data = w.leagueCup->data;
    if (data.stages.empty() || data.stages[0].groups.empty()) return excerpt;
    const std::vector<TGroupRow>& table = data.stages[0].groups[0].rows;
    const int count = int(table.size());
    // Stays -1 for a national coach or a team not in the table; the excerpt then starts at the top
    // and marks no row.
    int own = -1;
    if (!nationalCoach(w) && w.userTeamSlot > 0) {
        const int32_t id = w.leagueTeams[size_t(w.userTeamSlot)].id;
        for (int i = 0; i < count; ++i)
            if (table[size_t(i)].teamId == id) own = i;
    }
    excerpt.visible = true;
    // Puts two rows above the user's team where possible. With 5 rows shown of 16, index 8 starts
    // at 6, index 15 is held back to 11 so the window stays full, and index 0 starts at 0. A table
    // shorter than the window also starts at 0.
    excerpt.first = std::max(0, std::min(own >= 0 ? own - 2 : 0, count - kExcerptRows));
    for (int i = excerpt.first; i < std::min(count, excerpt.first + kExcerptRows); ++i) {
        const TGroupRow& row = table[size_t(i)];
        std::string name;
        if (row.teamId > 0 && size_t(row.teamId) < w.teamKeys.size()) {
            const int32_t slot = activeSlotOfTeam(w.teamKeys[size_t(row.teamId)].str());
            // Names come from the active league slots; a team without one keeps its row with a
            // blank name.
            name = slot > 0 ? w.leagueTeams[size_t(slot)].shortName.str() : "";
        }
        excerpt.rows.push_back(
            {std::to_string(i + 1) + ".", name, std::to_string(row.points) + "b", i == own});
        // Counted within the excerpt, not within the whole table.
        if (i == own) excerpt.markedRow = i - excerpt.first;
    }
    return excerpt;
}

std::vector<CompetitionIcon> competitionIcons(const World& w) {
    std::vector<CompetitionIcon> icons;
    const int total = int(w.clubCups.size());
    // When there are more cups than icon places, the first cup is the one left out.
    const int first = total > kCompetitionIcons ? 1 : 0;
    for (int k = 0; k < kCompetitionIcons && first + k < total; ++k) {
        const TCup* cup = w.clubCups[size_t(first + k)].get();
        // An empty entry still uses up its place, so fewer icons than places can result.
        if (!cup) continue;
        // The id is cut together with its prefix, and "_over" is added after the cut, so both
        // picture names share the same stem.
        const std::string icon = utf8Left("ico_" + cup->info.id.str(), 14);
        icons.push_back({first + k, icon, icon + "_over", cup->info.name.str()});
    }
    return icons;
}

namespace {

std::string teamNameOf(const World& w, int32_t id) {
    if (id <= 0 || size_t(id) >= w.teamKeys.size()) return {};
    // teamNames is looked up by lower-case key; an unknown team gives an empty name.
    const auto it = w.teamNames.find(toLower(w.teamKeys[size_t(id)].str()));
    return it == w.teamNames.end() ? std::string() : it->second;
}

std::string matchSideName(const World& w, const TMatchTeam& t) {
    // The name stored in the match wins; the id is used only when that is empty.
    return t.name.empty() ? teamNameOf(w, t.teamId) : t.name.str();
}

// The first match of a drawn last stage: "home vs. away".
const Tzps* drawnFinal(const TCup* cup, int32_t stage) {
    // Gives nullptr unless the stage is the cup's last, is drawn and has a match. The pointer
    // leads into the cup's own data and must not outlive a change to its rounds.
    if (!cup || !cup->isLastStage(stage) || stage < 0 || size_t(stage) >= cup->data.stages.size())
        return nullptr;
    const TStageData& data = cup->data.stages[size_t(stage)];
    if (!data.drawn || data.rounds.empty() || data.rounds.front().empty()) return nullptr;
    return &data.rounds.front().front();
}

}  // namespace

std::vector<ProgrammeRow> programmeRows(const World& w, const std::function<bool(int32_t)>& skippable) {
    std::vector<ProgrammeRow> rows;
    if (w.userTeamSlot <= 0) return rows;
    const bool national = nationalCoach(w);
    const int32_t userId = w.leagueTeams[size_t(w.userTeamSlot)].id;
    const int32_t ci = countryIndex(w.currentLeague.country.str());
    const int32_t nationalId = ci >= 0 ? w.countries[size_t(ci)].nationalTeamId : 0;
    const TCup* friendly = cupByCode(w, "r");
    // Starts at the current day, or at day 0 when dayIndex is still negative. Skipped days do not
    // count towards kProgrammeRows, so the search runs on until the rows are full or the calendar
    // ends.
    for (int32_t b = std::max(0, w.dayIndex);
         b < int32_t(w.calendar.size()) && int(rows.size()) < kProgrammeRows; ++b) {
        const TCalendarDay& day = w.calendar[size_t(b)];
        const bool nationalDay = isNationalTeamDay(w, b);
        TOpposition fixture;
        // On a national team day the country's fixture is looked up even when the user coaches a
        // club.
        teamFixtureOnDay(w, b, nationalDay ? nationalId : userId, fixture);
        std::string caption;
        calendarDayCaption(w, day, caption);
        // Days the caller can skip and days captioned as having no match get no row.
        if ((skippable && skippable(b)) || caption.find("Žádné utkání") != std::string::npos) continue;

        ProgrammeRow row;
        row.day = b;
        row.code = day.code.str();
        // Stage 2, round 3 becomes 203.
        row.tag = day.stageIndex * 100 + day.roundIndex;
        // Friendlies with fewer than 12 rounds are tagged one round lower; round 0 is exempt, as
        // it would slip into the previous stage's numbers.
        if (row.code == "r" && day.roundIndex > 0 && friendly && friendly->totalRounds() < 12) --row.tag;
        // Splits at the first separator only: "A - B - C" gives "A" and "B - C".
        const size_t dash = caption.find(" - ");
        row.line1 = dash == std::string::npos ? caption : caption.substr(0, dash);
        row.line2 = dash == std::string::npos ? "" : caption.substr(dash + 3);
        row.endOfSeason = row.code == "k";
        row.pictureName = "program_cup_" + row.code;
        // No opponent: a drawn final is named by its two teams instead, if this day belongs to
        // one.
        if (fixture.opponent < 1) {
            if (!row.endOfSeason) {
                row.opponentText = "Žádný soupeř";
                const TCup* cup = nullptr;
                if (row.code == "n")
                    cup = w.nationalCup.get();
                else if (day.cupIndex >= 0 && size_t(day.cupIndex) < w.clubCups.size())
                    cup = w.clubCups[size_t(day.cupIndex)].get();
                if (const Tzps* final = drawnFinal(cup, day.stageIndex)) {
                    // Sides are numbered from 1, home first. The home part is cut to 25 with its "
                    // vs. " included, and the whole text to 45, which leaves room for the away
                    // name.
                    const std::string home = utf8Left(matchSideName(w, final->teams[1]) + " vs. ", 25);
                    row.opponentText = utf8Left(home + matchSideName(w, final->teams[2]), 45);
                    if (row.code != "n") {
                        row.homeFlag = shownCountry(w, final->teams[1]);
                        row.awayFlag = shownCountry(w, final->teams[2]);
                    }
                }
            }
        } else {
            row.opponent = fixture.opponent;
            const std::string name = teamNameOf(w, fixture.opponent);
            row.opponentText =
                fixture.homeAway.empty() ? name : fmt::sprintf("%s (%s)", name, fixture.homeAway.str());
            const std::string key = size_t(fixture.opponent) < w.teamKeys.size()
                                        ? w.teamKeys[size_t(fixture.opponent)].str()
                                        : std::string();
            // The order matters: club ids are settled first, then keys that are country codes, and
            // only then regional teams of the "n" cup, recognised by an underscore in the key. An
            // opponent matching none of these keeps the default picture kind.
            if (fixture.opponent < w.clubTeamCount) {
                row.picture = ProgrammeRow::Picture::Crest;
            } else if (countryIndex(key) >= 0) {
                row.picture = ProgrammeRow::Picture::Flag;
                row.pictureName = toUpper(key);
            } else if (row.code == "n" && key.find('_') != std::string::npos) {
                row.picture = ProgrammeRow::Picture::RegionalCrest;
                row.pictureFolder = w.currentLeague.country.str();
                row.pictureName = pictureKeyRegio(name);
            }
        }
        // Offered on days the user's own team does not play: those without an opponent and, for a
        // club coach, national team days. The season's last day never has it.
        row.watchIcon = !row.endOfSeason && (fixture.opponent < 1 || (!national && nationalDay));
        row.watched = day.watch;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kvr
