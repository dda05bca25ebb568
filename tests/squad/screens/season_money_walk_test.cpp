// "Můj tým" through two season ends of a sample world career, read as the player reads it: in every
// season the start, the season's lines and the continental share once paid come to the account
// with the stadium fund. On the way the user upgrades the pitch and orders seats on the stadium
// dialog, keeps a fund larger than the summer builds over the first season's end and takes it back
// at the second; each season's end books the sponsor's bonus and the competitions' money, and the
// fee of a player let go at the first end shows on the new season's "Odchody hráčů". The season
// report then reads its start and its end as the team screen showed them.
#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "competitions/registry.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/stadium_dialog.h"
#include "market/stadium_rules.h"
#include "newgame/screens/country_picker_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "season/day_helpers.h"
#include "season/expiring_contracts.h"
#include "season/headless_run.h"
#include "season/season_end_checks.h"
#include "squad/screens/player_card.h"
#include "squad/screens/team_screen.h"
#include "squad/squad_day.h"
#include "support/career_run.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world_walk.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/qt_ui_port.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

// "-1,234,567 €" is -1234567.
int64_t amountOf(const TSmoothLabel* label) {
    std::string digits;
    for (const char c : label->caption().toStdString())
        if (c == '-' || std::isdigit(uint8_t(c))) digits += c;
    return digits.empty() ? 0 : std::stoll(digits);
}

// What the team screen shows of the season's money.
struct ShownMoney {
    int64_t account = 0, start = 0, lines = 0, share = 0, fund = 0;
    int64_t departures = 0;    // "Odchody hráčů"
    bool shareLocked = false;  // "Vyplaceno na konci sezóny": not in the account yet
};

ShownMoney shownMoney(const Tsestf* f) {
    EXPECT_EQ(f->mateNaKonteLbl->caption().toStdString(), "Máte na kontě:");
    EXPECT_EQ(f->predchoziTxtLbl->caption().toStdString(), "Počátek sezóny:");
    ShownMoney m;
    m.account = amountOf(f->kontoLbl);
    m.start = amountOf(f->predchoziLbl);
    for (int i = 0; i < 8; ++i) m.lines += amountOf(f->financeValues[size_t(i)]);
    EXPECT_EQ(f->financeCaptions[financeDepartures]->caption().toStdString(), "Odchody hráčů:");
    m.departures = amountOf(f->financeValues[financeDepartures]);
    m.share = amountOf(f->financeValues[8]);
    m.fund = amountOf(f->financeValues[9]);
    m.shareLocked = f->lock->isVisibleTo(f);
    return m;
}

// The start and the lines come to the account and the fund beside it.
void expectAddsUp(const ShownMoney& m, const std::string& where) {
    EXPECT_EQ(m.start + m.lines + (m.shareLocked ? 0 : m.share), m.account + m.fund)
        << where << ": start " << m.start << ", lines " << m.lines << ", share " << m.share
        << (m.shareLocked ? " (locked)" : "") << ", account " << m.account << ", fund " << m.fund;
}

struct SeasonMoneyWalk : SampleWorldWalk {
    SeasonMoneyWalk() : SampleWorldWalk("season_money_walk") {}
    QtUiPort port;
    ScriptedUiPort scripted;
    std::vector<std::string> dayProblems;
    std::vector<ShownMoney> shown;   // every reading of the screen
    std::string fundAnswer = "Ano";  // to the stadium fund's question at a season's end
    std::string leaving;             // a player whose contract the user lets run out
    std::set<std::string> asked;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20260518u, true));
        forms().hracF = new ThracF(frame->contentPanel());  // persistent, as the program makes it
        scripted.chooser = [this](const ScriptedUiPort::ShownBox& b) {
            if (b.text == "Nabídka smlouvy byla zrušena. Chcete hráči prodloužit smlouvu?")
                return std::string("Ne");
            return b.title == "Peníze na stadion" ? fundAnswer : b.button1;
        };
        scripted.contractChooser = [this](const ContractRequest& r) -> ContractAnswer {
            // Cancelled once; a player the squad has come to need by then is asked again and kept.
            if (r.playerName == leaving && asked.insert(leaving).second) return {0, 0};
            return {r.demandYears, r.demandSalary};
        };
    }
    Ttym& user() { return world().leagueTeams[size_t(world().userTeamSlot)]; }

    // Days (or the season's end) played without screens, the day's figures checked after each day
    // as the team screen would show them.
    HeadlessRunOptions headless(int32_t maxDays) {
        HeadlessRunOptions run;
        run.simulation = false;
        run.maxDays = maxDays;
        run.afterDay = [this](World& w) {
            const Ttym& t = w.leagueTeams[size_t(w.userTeamSlot)];
            int64_t lines = 0;
            for (const int64_t line : t.finance) lines += line;
            const int64_t share = cupShareLocked(w, t) ? 0 : t.cupShare;
            const int64_t start = w.seasons[size_t(w.seasonIndex)].moneyStart;
            if (start + lines + share != moneyWithStadiumFund(t))
                dayProblems.push_back(fmt::sprintf(
                    "season %d, day %d: %d + %d + %d, account with the fund %d", w.seasonIndex + 1,
                    w.dayIndex, start, lines, share, moneyWithStadiumFund(t)));
        };
        return run;
    }
    void play(int32_t maxDays) {
        installUiPort(&scripted);
        runHeadless(world(), headless(maxDays));
        installUiPort(&port);
        port.refreshMainGameScreen();
    }
    void endSeason() {
        installUiPort(&scripted);
        ASSERT_EQ(pressContinue(world(), {}).outcome, ContinueOutcome::seasonEnded);
        installUiPort(&port);
        port.refreshMainGameScreen();
    }

    // Days up to the last one of the club season, at whose end the season's end is taken.
    void playToTheClubSeasonsLastDay() {
        const World& w = world();
        const int32_t last = int32_t(w.calendar.size()) - 1;
        int32_t day = w.dayIndex;
        while (day + 1 < last &&
               (isTournamentDay(w, day) || (dayCodeAt(w, day + 1) != "k" && !isTournamentDay(w, day + 1))))
            ++day;
        play(day - w.dayIndex);
    }

    // The season report of a season: "Start:" and "Konec:" as the team screen showed them.
    void expectSeasonReport(GuiDriver& gui, int32_t season, int64_t start, int64_t end) {
        bool opened = false;
        gui.onForm("karSeasonf", [&](QWidget* f) {
            opened = true;
            auto caption = [f](const char* name) {
                const auto* label = f->findChild<TSmoothLabel*>(name);
                EXPECT_TRUE(label && label->isVisibleTo(f)) << name;
                return label ? label->caption().toStdString() : std::string();
            };
            EXPECT_EQ(caption("startLbl"), formatInt64(start) + "€") << "season " << season + 1;
            EXPECT_EQ(caption("endLbl"), formatInt64(end) + "€") << "season " << season + 1;
            sendClick(f, {600, 600}, Qt::RightButton);
        });
        runSeasonReport(season);
        EXPECT_TRUE(gui.idle());
        EXPECT_TRUE(opened) << season;
    }

    // "Můj tým" from the main screen's menu; `onScreen` runs on the shown screen before it closes.
    void openMyTeam(GuiDriver& gui, const std::string& where, std::function<void(Tsestf*)> onScreen = {}) {
        bool opened = false;
        gui.onForm("sestf", [&](QWidget* f) {
            auto* t = static_cast<Tsestf*>(f);
            opened = true;
            shown.push_back(shownMoney(t));
            expectAddsUp(shown.back(), where);
            if (onScreen) onScreen(t);
            t->zpetbClick();
        });
        sendClick(screen->findChild<TLink*>("mujTymLbl"), {10, 5});
        EXPECT_TRUE(gui.idle());
        EXPECT_TRUE(opened) << where;
    }
};

// The stadium dialog: the pitch and the facilities raised until the coefficient allows `steps`
// more steps of seats, then the steps ordered with "+500".
void orderOnTheDialog(GuiDriver& gui, int steps) {
    gui.answerBox("Kvalita trávníku", "Ano", GuiDriver::kEveryTime);
    gui.answerBox("Vybavení stadionu", "Ano", GuiDriver::kEveryTime);
    gui.onForm("stadionf", [steps](QWidget* f) {
        auto* d = static_cast<Tstadionf*>(f);
        const int32_t planned = plannedSeats(d->team);
        for (int i = 0; i < 10 && capacityLimit(qualityCoefficient(d->team)) <
                                      d->team.capacity + planned + steps * kSeatStep;
             ++i)
            sendClick(d->team.pitch <= d->team.facilities ? d->zlhr : d->zlvy, {10, 10});
        for (int i = 0; i < steps; ++i) {
            ASSERT_TRUE(d->addBtn->isVisible()) << i;
            sendClick(d->addBtn, {10, 10});
        }
        EXPECT_EQ(plannedSeats(d->team), planned + steps * kSeatStep);
        sendClick(d->zpetBtn, {10, 10});
    });
}

TEST_F(SeasonMoneyWalk, TheStartAndTheLinesComeToTheAccountInEverySeason) {
    World& w = world();
    // The strongest club of the first league plays the continental competitions.
    const Tliga& first = w.leagues[1];
    const auto strongest =
        std::max_element(first.clubs.begin() + 1, first.clubs.begin() + 1 + first.clubCount,
                         [](const TLeagueClub& a, const TLeagueClub& b) { return a.strength < b.strength; });
    ASSERT_TRUE(setUpChosenTeam(strongest->key.str()));
    test::installSeasonEndCheckingWinners();
    GuiDriver gui(20000);
    gui.setDefaultBoxAnswer("OK");
    const std::string key = user().key.str();
    const int32_t third = int32_t(w.calendar.size()) / 3;
    // What building costs, given by a sponsor on his line as every payment is booked.
    auto gift = [&] { bookMoney(user(), financeSponsorsTv, 30 * int64_t(seatStepMoney())); };

    // "stadion" on the team screen, and the figures again as the screen shows them after it.
    auto throughTheStadium = [&](const std::string& where) {
        openMyTeam(gui, where, [&](Tsestf* t) {
            sendClick(t->stadiumBtn, {10, 10});
            shown.push_back(shownMoney(t));
            expectAddsUp(shown.back(), where + ", after the stadium");
        });
    };

    // The first season: the stadium improved and three steps of seats ordered on the dialog.
    openMyTeam(gui, "season 1, first day");
    const int64_t firstStart = shown.back().start;
    play(third);
    gift();
    const int64_t stadiumLine = user().finance[financeStadium];
    orderOnTheDialog(gui, 3);
    throughTheStadium("season 1, a third");
    EXPECT_LT(user().finance[financeStadium], stadiumLine);
    EXPECT_GT(user().stadiumFund, 0);

    // Seats ordered on the club season's last day leave a fund when it ends: the season's end as
    // the team screen shows it then is the account and the fund.
    auto clubSeasonEnd = [&](const std::string& season) {
        playToTheClubSeasonsLastDay();
        gift();
        orderOnTheDialog(gui, 3);
        throughTheStadium(season + ", the club season's last day");
        play(1);
        openMyTeam(gui, season + ", the club season's end");
        EXPECT_GT(shown.back().fund, 0) << season;
        return shown.back().account + shown.back().fund;
    };
    const int64_t firstEnd = clubSeasonEnd("season 1");

    // On the last day the fund takes more than the summer builds.
    play(-1);
    gift();
    orderOnTheDialog(gui, 14);
    throughTheStadium("season 1, last day");
    // A grown reserve the squad can spare comes to his contract's end.
    for (int32_t s = 17; s <= playerCount(user()) && leaving.empty(); ++s) {
        Thrac& p = user().players[size_t(s)];
        if (p.value >= kFirstMarketValue && p.age >= 20 && p.age <= 30 && !mustRenewContract(user(), p)) {
            leaving = p.name.str();
            p.contractYears = 1;
        }
    }
    ASSERT_FALSE(leaving.empty());
    const size_t boxesBefore = scripted.boxes.size();
    ASSERT_NO_FATAL_FAILURE(endSeason());
    ASSERT_EQ(user().key.str(), key);
    EXPECT_GT(user().finance[financeSponsorsTv], 0);  // the sponsor's bonus
    EXPECT_LT(user().finance[financeStadium], 0);     // the summer's seats
    EXPECT_GT(user().stadiumFund, 0);
    int64_t fees = 0;
    for (const auto& [club, fee] : releaseFees(scripted, boxesBefore)) fees += fee;
    EXPECT_GT(fees, 0) << leaving;

    // The second season, its fund taken back at its end.
    openMyTeam(gui, "season 2, first day");
    EXPECT_EQ(shown.back().departures, fees);
    const int64_t secondStart = shown.back().start;
    play(third);
    openMyTeam(gui, "season 2, a third");
    const int64_t secondEnd = clubSeasonEnd("season 2");
    play(-1);
    openMyTeam(gui, "season 2, last day");
    fundAnswer = "Ne";
    ASSERT_NO_FATAL_FAILURE(endSeason());
    ASSERT_EQ(user().key.str(), key);
    EXPECT_EQ(user().stadiumFund, 0);

    // The report measures both ends as the team screen does, the fund counted in.
    expectSeasonReport(gui, 0, firstStart, firstEnd);
    expectSeasonReport(gui, 1, secondStart, secondEnd);

    openMyTeam(gui, "season 3, first day");
    play(third);
    openMyTeam(gui, "season 3, a third");
    // The continental share was seen waiting and paid.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const ShownMoney& m) { return m.share > 0 && m.shareLocked; }));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const ShownMoney& m) { return m.share > 0 && !m.shareLocked; }));
    EXPECT_TRUE(dayProblems.empty()) << dayProblems.size() << " days, first: " << dayProblems.front();
}

}  // namespace
}  // namespace kvr::test
