/*
 * Turns a competition and the world state into plain display data: buttons to related
 * competitions, header texts and picture names, prize lines, selectors and match rows. A button or
 * a row travels only as a kind, an index or a row number, and is looked up again in the live
 * objects when it is used. The stage and round from viewerStart are what the selectors,
 * viewerRound and clickViewerMatch work on. stageSelector also hands out the partOffset that
 * roundSelector needs after a league part is chosen. Out-of-range stages, rounds and rows end in
 * empty results, nullptr or RowClick::none.
 */
#include "competitions/viewer_layout.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "competitions/cup.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/national_pools.h"
#include "world/squad_tactics.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Distance between the tops of stacked buttons; with the default button height of 38 it leaves a
// gap of 10.
constexpr int kButtonStep = 48;

// The calendar year in which the season finishes: baseYear 2000 with seasonIndex 3 gives 2004.
// National tournaments are matched against this year.
int32_t seasonEndYear(const World& w) {
    return w.baseYear + w.seasonIndex + 1;
}

// Club competitions with a one-character id, such as "l", "n" and "p", count as domestic; "cwc"
// does not.
bool isDomestic(const TCup& cup) {
    return !cup.info.national && cup.info.id.str().size() == 1;
}

// Fixed short captions for four ids, matched exactly; a cup with another id shows its own name.
std::string continentalCaption(const TCup& cup) {
    const std::string id = cup.info.id.str();
    if (id == "cwc") return "MS Klubů";
    if (id == "esu") return "Superpohár";
    if (id == "rsu") return "Recopa";
    if (id == "nac") return "LM CONCACAF";
    return cup.info.name.str();
}

// teamSummary may throw; 0 then stands in, so that one unresolved team does not stop the whole
// round from being built.
int tierOf(int32_t teamId) {
    try {
        return teamSummary(teamId).tier;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string euroAmount(int64_t amount) {
    return formatInt64(amount) + " " + std::string(kEuroSign);
}

}  // namespace

// Picks one of three button sets by the shown competition: national, domestic or other club cups.
// The selected flags are filled in at the end, once the list is complete.
ViewerButtons viewerButtons(const World& w, const TCup& shown, bool fromProgramme) {
    ViewerButtons b;
    auto& list = b.competitions;
    const std::string shownId = shown.info.id.str();
    if (shown.info.national) {
        const int32_t year = seasonEndYear(w);
        // National buttons are stacked from the bottom up: the first one added gets top 550, the
        // next 502, then 454. The order of the add calls is therefore the reverse of the order on
        // screen.
        int top = 550;
        auto add = [&](std::string caption, std::string kind, int32_t index = -1) {
            CompetitionButton button;
            button.caption = std::move(caption);
            button.kind = std::move(kind);
            button.index = index;
            button.top = top;
            top -= kButtonStep;
            list.push_back(std::move(button));
        };
        // A tournament object can outlive or precede its season, so its year is compared as well
        // as its presence.
        auto inSeason = [&](const std::unique_ptr<TCup>& cup) { return cup && cup->info.year == year; };
        if (inSeason(w.worldCup)) {
            // Counts down so that index 0 ends up highest among the qualifications. With three of
            // them, index 2 is at 550, 1 at 502, 0 at 454 and the final tournament at 406. A null
            // entry takes no place, because top moves only inside add. The test before the
            // decrement keeps the unsigned counter from wrapping.
            for (size_t i = w.worldCupQualifications.size(); i-- > 0;)
                if (const TCup* q = w.worldCupQualifications[i].get())
                    add("Kval. " + q->info.organiser.str(), "c", int32_t(i));
            add(fmt::format("MS {}", year), "wc");
        } else if (inSeason(w.euroCup)) {
            if (w.euroQualification) add("Kvalifikace", "qeuro");
            add(fmt::format("EURO {}", year), "euro");
        } else if (inSeason(w.jeuroCup)) {
            if (w.jeuroQualification) add("Kvalifikace", "qjeuro");
            add(fmt::format("EURO U{} {}", nationalAgeLimit(), year), "jeuro");
        } else if (inSeason(w.caCup)) {
            add(fmt::format("{} {}", w.caCup->info.name.str(), year), "ca");
        }
        if (w.nationalLeagueActive && w.nationalLeague) add("Příprava", "r");
    } else if (isDomestic(shown)) {
        auto add = [&](const char* caption, const char* kind, int top) {
            CompetitionButton button;
            button.caption = caption;
            button.kind = kind;
            button.top = top;
            list.push_back(std::move(button));
        };
        // The tops are fixed here, so a missing competition leaves its place free and the others
        // do not move.
        if (w.preseasonCup) add("Příprava", "p", 550);
        if (w.nationalCup) add("Pohár", "n", 502);
        if (w.leagueCup) add("Liga", "l", 454);
    } else {
        const std::string organiser = toLower(shown.info.organiser.str());
        std::vector<int32_t> indexes;
        for (size_t i = 0; i < w.clubCups.size(); ++i) {
            const TCup* cup = w.clubCups[i].get();
            if (!cup) continue;
            const std::string o = toLower(cup->info.organiser.str());
            // Keeps the position in clubCups, not the position among the matches, because
            // competitionOfButton indexes clubCups with it. Cups organised by "fifa" are listed
            // beside those of the shown cup's organiser.
            if (o == "fifa" || o == organiser) indexes.push_back(int32_t(i));
        }
        const int n = int(indexes.size());
        for (int k = 0; k < n; ++k) {
            CompetitionButton button;
            button.caption = continentalCaption(*w.clubCups[size_t(indexes[size_t(k)])]);
            button.kind = "c";
            button.index = indexes[size_t(k)];
            button.left = 1045;
            button.width = 210;
            // Anchors the last button at 540 and counts upwards from it: three buttons get tops
            // 444, 492 and 540.
            button.top = 540 - (n - k - 1) * kButtonStep;
            list.push_back(std::move(button));
        }
        b.backLeft = 1045;
        b.backWidth = 210;
        b.coefficients = !fromProgramme && organiser == "uefa";
    }
    World& mutableWorld = const_cast<World&>(w);  // looked up only, never changed
    // Resolves each button through the same lookup a click uses, then compares ids, so the
    // highlight and the click agree on which competition a button names.
    for (CompetitionButton& button : list) {
        const TCup* cup = competitionOfButton(mutableWorld, shown, button);
        button.selected = cup && cup->info.id.str() == shownId;
    }
    return b;
}

// The shown competition decides which list an index refers to, so pass the one the buttons were
// built for, or at least one with the same national flag. With the other kind, a "c" button would
// index the wrong list.
TCup* competitionOfButton(World& w, const TCup& shown, const CompetitionButton& button) {
    const std::string& kind = button.kind;
    // The sign is tested before the cast to size_t. An index beyond a list that has become shorter
    // gives nullptr, as does an empty entry.
    auto at = [](std::vector<CupPtr>& list, int32_t i) -> TCup* {
        return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
    };
    if (shown.info.national) {
        if (kind == "wc") return w.worldCup.get();
        if (kind == "euro") return w.euroCup.get();
        if (kind == "jeuro") return w.jeuroCup.get();
        if (kind == "ca") return w.caCup.get();
        if (kind == "r") return w.nationalLeague.get();
        if (kind == "qeuro") return w.euroQualification.get();
        if (kind == "qjeuro") return w.jeuroQualification.get();
        // Reached by "c" and by an unknown kind; the latter gives nullptr as long as its index is
        // the default -1.
        return at(w.worldCupQualifications, button.index);
    }
    // For clubs the index takes precedence over kind, so domestic buttons must keep the default -1
    // to reach the tests below.
    if (button.index >= 0) return at(w.clubCups, button.index);
    if (kind == "l") return w.leagueCup.get();
    if (kind == "n") return w.nationalCup.get();
    if (kind == "p") return w.preseasonCup.get();
    return nullptr;
}

// Ids decide the pictures. The branches go from special to general, and the last one builds the
// icon name from the id itself, so a new competition id needs a picture of that name: "cwc" asks
// for "cwc_50" and "cup_cwc".
ViewerHeader viewerHeader(const World& w, const TCup& cup) {
    ViewerHeader h;
    const std::string id = cup.info.id.str();
    const std::string organiser = cup.info.organiser.str();
    const std::string countryCode = w.currentLeague.country.str();
    if (id == "l") {
        h.logoSubfolder = countryCode;
        h.logoName = w.currentLeague.code.str();
        h.logoIcon = "ico_league";
    } else if (id == "n" && !cup.info.national) {
        h.logoSubfolder = countryCode;
        h.logoName = countryCode + "pohar";
        h.logoIcon = "ico_cup";
    } else if (id == "p" || (cup.info.national && id == "r")) {
        h.logoIcon = "ico_friendly";
    } else if (cup.info.national && id.starts_with("q")) {
        h.logoIcon = "reg_" + organiser;
    } else {
        h.logoIcon = id + "_50";
    }
    // Qualifications share one background per organiser, and "r" borrows that of "p".
    h.background = id == "r" ? "cup_p" : id.starts_with("q") ? "cup_" + organiser : "cup_" + id;

    const std::string host = cup.info.hostCountry.str();
    // hostCountry has two meanings: a country code for national and super cups, but a team key for
    // "p", which has to be resolved to a country first.
    if ((cup.info.national || cup.isSuperCup()) && !host.empty()) {
        h.hostCountry = host;
        h.hostLine = nationalityName(host, false);
    } else if (id == "p" && !host.empty()) {
        const int32_t hostId = teamIndexByKey(host);
        if (hostId > 0) {
            try {
                // The team's second country is preferred, with the one in its summary as fallback.
                // If either call throws, h.hostCountry stays empty, but the text of hostLine is
                // still built below.
                h.hostCountry = secondCountryOfTeam(w, hostId);
                if (h.hostCountry.empty()) h.hostCountry = teamSummary(hostId).country.str();
            } catch (const std::exception&) {
            }
        }
        // The name table is keyed in lower case; a host that is not in it appears under its raw
        // key.
        const auto name = w.teamNames.find(toLower(host));
        h.hostLine = fmt::sprintf("%s, pořadatel: %s", nationalityName(h.hostCountry, false),
                                  name == w.teamNames.end() ? host : name->second);
    }
    h.title = toUpper(cup.info.name.str());
    if (cup.info.national && !host.empty()) h.title += " " + std::to_string(cup.info.year);
    return h;
}

// Centres the title and host line as one block on the logo. Heights 30 and 20 fill the 50 exactly:
// title at 14, host line at 44, flag at 47. A block too tall for the space, such as 50 and 40,
// would start at -6 and is held at 0. Without a host line the struct's defaults apply.
HeaderPlaces headerPlaces(bool hostLine, int titleHeight, int hostHeight) {
    constexpr int kLogoTop = 14, kLogoHeight = 50, kFlagHeight = 14;
    HeaderPlaces p;
    if (!hostLine) return p;
    p.titleTop = std::max(0, kLogoTop + (kLogoHeight - titleHeight - hostHeight) / 2);
    p.hostTop = p.titleTop + titleHeight;
    p.flagTop = p.hostTop + (hostHeight - kFlagHeight) / 2;
    return p;
}

int captionTopAbove(int contentTop, int captionHeight) {
    return std::max(0, contentTop - captionHeight);
}

// The league's prizes depend on the final place, so stage is ignored for "l"; other competitions
// read the amounts of the given stage.
std::vector<PrizeLine> prizeLines(const World& w, const TCup& cup, int32_t stage) {
    std::vector<PrizeLine> lines;
    auto add = [&](const char* caption, std::string amount) {
        // The top follows from the number of lines already present (73, 103, 133 and so on), so a
        // skipped prize leaves no gap.
        lines.push_back({caption, std::move(amount), 73 + 30 * int(lines.size())});
    };
    if (cup.info.id.str() == "l") {
        // The last place is looked up by club count, so without clubs there is nothing to show.
        if (w.currentLeague.clubCount < 1) return lines;
        const int32_t first = leaguePrizeMoney(1);
        add("Mistr ligy:", euroAmount(first));
        // Shows the step from first to second place, not a full prize: 1000 and 900 give -100. It
        // is widened to 64 bits before the subtraction.
        add("Každý další:", euroAmount(int64_t(leaguePrizeMoney(2)) - first));
        add("Poslední místo:", euroAmount(leaguePrizeMoney(w.currentLeague.clubCount)));
        return lines;
    }
    if (stage < 0 || size_t(stage) >= cup.info.stages.size()) return lines;
    const TStage& s = cup.info.stages[size_t(stage)];
    const auto& money = s.money;
    if (money[0] >= 1) add("Kvalifikace:", euroAmount(money[0]));
    if (money[1] >= 1) add("Výhra:", euroAmount(money[1]));
    if (money[2] >= 1) add("Remíza:", euroAmount(money[2]));
    if (money[3] >= 1) add("Vyřazení:", euroAmount(money[3]));
    if (money[4] >= 1) add("Sdílené prémie:", formatMoneyShort(money[4]) + " " + std::string(kEuroSign));
    // The front and back of groupMoney are shown as highest and lowest without sorting, so the
    // list has to run from best place to worst.
    if (cup.info.hasGroupMoney && s.groups > 0 && !cup.info.groupMoney.empty()) {
        add("Max za umístění:", formatMoneyShort(cup.info.groupMoney.front()) + " " + std::string(kEuroSign));
        add("Min za umístění:", formatMoneyShort(cup.info.groupMoney.back()) + " " + std::string(kEuroSign));
    }
    return lines;
}

// A league of 30 rounds in 2 cycles has 15 per part. The lower bound of 1 matters to both
// selectors, which divide by this result.
int32_t roundsPerLeaguePart(const World& w, const TCup& cup) {
    const int32_t rounds = cup.info.stages.empty() ? 0 : cup.info.stages[0].rounds;
    const int32_t cycles = std::max<int32_t>(1, w.currentLeague.cycles);
    return std::max<int32_t>(1, rounds / cycles);
}

int32_t stageStartRound(const TCup& cup, int32_t stage) {
    return stage == cup.currentStage() ? std::max<int32_t>(0, cup.currentRound()) : 0;
}

// Without stages the position stays 0, 0. The round in the result is an index from 0.
ViewerPosition viewerStart(const TCup& cup, const ViewerRequest& request) {
    ViewerPosition p;
    const int32_t stages = int32_t(cup.info.stages.size());
    if (stages == 0) return p;
    if (!request.useGivenRound) {
        p.stage = std::clamp<int32_t>(cup.currentStage(), 0, stages - 1);
        // Gets the clamped stage on purpose: if the current stage lies outside the list, the two
        // differ and the round becomes 0.
        p.round = stageStartRound(cup, p.stage);
        return p;
    }
    p.stage = std::clamp<int32_t>(request.stage, 0, stages - 1);
    // At least 1, because std::clamp requires its upper bound not to be below the lower one.
    const int32_t rounds = std::max<int32_t>(1, cup.info.stages[size_t(p.stage)].rounds);
    p.round = std::clamp<int32_t>(request.round, 0, rounds - 1);
    return p;
}

StageSelector stageSelector(const World& w, const TCup& cup, int32_t stage, int32_t round) {
    StageSelector s;
    const size_t stages = cup.info.stages.size();
    // Compares the object's address, not its id, so only the world's own league cup is split into
    // parts, and only when it has a single stage.
    if (stages == 1 && &cup == w.leagueCup.get()) {
        const int32_t perPart = roundsPerLeaguePart(w, cup);
        const int32_t parts = std::max<int32_t>(1, w.currentLeague.cycles);
        for (int32_t i = 1; i <= parts; ++i) s.items.push_back(fmt::format("{}.část", i));
        // A finished league's round lies beyond its last part: it opens on the last.
        s.selected = std::clamp<int32_t>(round / perPart, 0, parts - 1);
        s.leagueParts = true;
        // With 15 rounds per part, round index 17 selects the second part and gives an offset of
        // 15.
        s.partOffset = s.selected * perPart;
    } else if (stages >= 2) {
        for (const TStage& st : cup.info.stages) s.items.push_back(st.shortName.str());
        s.selected = std::clamp<int32_t>(stage, 0, int32_t(stages) - 1);
    }
    return s;
}

// League labels carry the absolute round number: the second part of 15 rounds runs from 16 to 30.
// Other competitions count from 1 within the stage.
Selector roundSelector(const World& w, const TCup& cup, int32_t stage, int32_t round, int32_t partOffset,
                       bool afterPartChange) {
    Selector s;
    if (stage < 0 || size_t(stage) >= cup.info.stages.size()) return s;
    const int32_t rounds = cup.info.stages[size_t(stage)].rounds;
    if (&cup == w.leagueCup.get()) {
        const int32_t perPart = roundsPerLeaguePart(w, cup);
        const int32_t parts = std::max<int32_t>(1, w.currentLeague.cycles);
        // After a part change the offset names the wanted part; otherwise the part is worked out
        // from the round, as in stageSelector.
        const int32_t first =
            afterPartChange ? partOffset : std::clamp<int32_t>(round / perPart, 0, parts - 1) * perPart;
        const bool dot = perPart <= (afterPartChange ? 30 : 15);
        for (int32_t r = first + 1; r <= first + perPart; ++r)
            s.items.push_back(std::to_string(r) + (dot ? "." : ""));
    } else if (rounds <= 1) {
        return s;
    } else if (rounds == 2) {
        s.items = {"Úvodní kolo", "Odvety"};
    } else {
        for (int32_t r = 1; r <= rounds; ++r) s.items.push_back(fmt::format("{}.kolo", r));
    }
    // Turns the absolute round into a position in the list: index 17 with 15 items gives 2, the
    // entry labelled 18. This works because each part starts at a multiple of perPart.
    s.selected = s.items.empty() ? 0 : round % int32_t(s.items.size());
    return s;
}

// Bounds come from the match data, not from info.stages. The pointer refers into the cup's own
// vectors, so it must not be kept while they change.
const TMatchArray* stageRound(const TCup& cup, int32_t stage, int32_t round) {
    if (stage < 0 || size_t(stage) >= cup.data.stages.size()) return nullptr;
    const TRounds& rounds = cup.data.stages[size_t(stage)].rounds;
    if (round < 0 || size_t(round) >= rounds.size()) return nullptr;
    return &rounds[size_t(round)];
}

// Builds one row per match in stored order, so a row number is also the match's index, which
// clickViewerMatch relies on.
ViewerRound viewerRound(const World& w, const TCup& cup, int32_t stage, int32_t round) {
    ViewerRound v;
    const std::string id = cup.info.id.str();
    const bool national = cup.info.national;
    const bool clubCup = !national && id != "l" && id != "n";
    v.highlightIds = clubCup;
    v.smallFlags = clubCup;
    const TMatchArray* list = stageRound(cup, stage, round);
    // The stage's first round sets the page size for all its rounds, so the grid stays put while
    // browsing. Eighteen rows of 25 take 450, nearly the same as the default sixteen of 28, so a
    // round of 17 or 18 fits on one page.
    const TMatchArray* first = stageRound(cup, stage, 0);
    if (first && (first->size() == 17 || first->size() == 18)) {
        v.rowsPerPage = 18;
        v.rowHeight = 25;
        v.gridTop = 162;
    }
    static const TMatchArray kNone;
    const TMatchArray& matches = list ? *list : kNone;
    // The first match decides the column layout for the whole round: seven columns before play,
    // nine after.
    v.played = !matches.empty() && isPlayed(matches.front());
    using A = CellAlign;
    if (!v.played) {
        v.columnWidths = {18, 190, 27, 90, 27, 190, 18};
        v.alignments = {A::right, A::right, A::right, A::centre, A::left, A::left, A::left};
    } else {
        // With attendance switched off the column shrinks to 2 instead of disappearing, so the
        // cells after it keep their positions.
        v.columnWidths = {18, 190, 27, 44, w.showCupAttendance ? 100 : 2, 44, 27, 190, 18};
        v.alignments = {A::right, A::right, A::right, A::right, A::centre,
                        A::left,  A::left,  A::left,  A::left};
    }
    const UserTeamIds users = userTeamIds(w);
    for (size_t i = 0; i < matches.size(); ++i) {
        const Tzps& m = matches[i];
        const TMatchTeam& home = m.teams[1];
        const TMatchTeam& away = m.teams[2];
        auto side = [&](const TMatchTeam& t) -> std::string {
            if (clubCup) return flagMarkup(shownCountry(w, t));
            if (id == "n" && !national)
                return pictureMarkup(fmt::format("ico_uroven_{}_small", tierOf(t.teamId)));
            return "";
        };
        auto mark = [&](const TMatchTeam& t) {
            return national ? teamFlagMarkup(t.teamId) : crestMarkup(t.teamId);
        };
        // A leading "!" marks the winner. Other names that begin with one of the listed signs get
        // \x1F in front, so "#1 Team" is not taken for a command.
        auto name = [&](const TMatchTeam& t, bool winner) {
            const std::string& text = t.name.str();
            if (winner) return "!" + text;
            // A name from data never reads as markup.
            const bool looksLikeMarkup =
                !text.empty() && std::string_view("=~&*#@^!").find(text.front()) != std::string_view::npos;
            return looksLikeMarkup ? "\x1F" + text : text;
        };
        // Winners are marked only in a second leg, and home is tested first, so at most one side
        // is marked.
        const bool homeWins = m.secondLeg && home.marked;
        const bool awayWins = m.secondLeg && !homeWins && away.marked;
        std::vector<std::string> row{side(home), name(home, homeWins), mark(home)};
        if (isPlayed(m)) {
            row.push_back(pictureMarkup(fmt::format("skore_24_{}", home.goals)));
            // Multiplying in long double avoids integer overflow and lost fractions: 4500 of 6000
            // gives "75% (4500)". A capacity of 0 yields an empty cell and no division.
            row.push_back(w.showCupAttendance && m.capacity > 0
                              ? fmt::sprintf("%d%% (%d)",
                                             roundToInt((long double)m.attendance * 100 / m.capacity),
                                             m.attendance)
                              : std::string());
            row.push_back(pictureMarkup(fmt::format("skore_24_{}", away.goals)));
        } else {
            const bool watched = m.userMatch != 0 || users.isOwn(home.teamId) || users.isOwn(away.teamId);
            row.push_back(watched ? pictureMarkup("tv_30") : "vs");
        }
        row.push_back(mark(away));
        row.push_back(name(away, awayWins));
        row.push_back(side(away));
        v.rows.push_back(std::move(row));
        // Later matches overwrite earlier ones, so userRow ends on the last match involving the
        // user's team or country.
        if (users.isOwnOrCountry(home.teamId) || users.isOwnOrCountry(away.teamId)) v.userRow = int(i);
    }
    if (int(matches.size()) > v.rowsPerPage)
        v.pageCaptions = pageLabels(int32_t(matches.size()), v.rowsPerPage);
    return v;
}

// A negative keptPage means that no page is kept. A kept page is limited to the last one, since
// another round may have fewer. Otherwise row 20 with 16 per page opens page 1, counted from 0.
int viewerRoundPage(const ViewerRound& round, int keptPage) {
    const int pages = std::max<int>(1, int(round.pageCaptions.size()));
    if (keptPage >= 0) return std::min(keptPage, pages - 1);
    if (round.userRow >= round.rowsPerPage) return round.userRow / round.rowsPerPage;
    return 0;
}

// The row counts through the whole round, not within the visible page.
RowClick clickViewerMatch(World& w, TCup& cup, int32_t stage, int32_t round, int row) {
    if (!stageRound(cup, stage, round)) return RowClick::none;
    // The check above used cup.data, so indexing here relies on getData() having the same stages
    // and rounds.
    TMatchArray& matches = cup.getData().stages[size_t(stage)].rounds[size_t(round)];
    if (row < 0 || size_t(row) >= matches.size()) return RowClick::none;
    return toggleWatchMark(w, matches[size_t(row)]);
}

}  // namespace kvr
