// The season's evaluation on screen: a season of a new career played headless to its last day,
// then continue on the main screen, where the season's end shows the evaluation over its wait
// screen; an offer is looked at, left, looked at again and accepted, and the next season starts at
// the new club. Then the dialog on evaluations built by hand: a dismissed user with offers and one
// without any.
//
// With KVR_README_PICTURES set to a folder (scripts/take_screenshots.sh, under a virtual display)
// the walk writes the README's picture of the evaluation there.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <optional>

#include "core/random.h"
#include "mainscreen/main_panels.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/contract_dialog.h"
#include "newgame/screens/country_picker_screen.h"
#include "season/headless_run.h"
#include "season/screens/season_evaluation_screen.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "support/sample_world_walk.h"
#include "support/team_screen_pixels.h"
#include "support/temp_folder.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/forms.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/pictures/picture_loaders.h"
#include "world/formatting.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

// The program's port; a test may answer the team screen itself.
struct EvaluationPort : QtUiPort {
    std::function<bool(Ttym&, const TeamScreenRequest&)> teamScreen;
    bool showTeamScreen(Ttym& team, const TeamScreenRequest& request) override {
        return teamScreen ? teamScreen(team, request) : QtUiPort::showTeamScreen(team, request);
    }
};

void clickGridRow(TMyGrid* grid, int visibleRow) {
    const QPoint at(60, grid->cellRect(1, visibleRow).center().y());
    sendMove(grid, at);
    sendClick(grid, at);
}

std::vector<std::string> gridRow(const TMyGrid* grid, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid->colCount(); ++c) cells.push_back(grid->cell(c, row));
    return cells;
}

struct SeasonEvaluationScreens : SampleWorldWalk {
    SeasonEvaluationScreens() : SampleWorldWalk("season_evaluation") {}
    EvaluationPort port;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261214u));
        ASSERT_TRUE(setUpChosenTeam(world().leagues[1].clubs[5].key.str()));
        ASSERT_TRUE(screen->isVisible());
    }
    // The README picture: the frame with the dialog where it stands over it.
    void picture(const char* name, QWidget* dialog) {
        if (pictures.empty()) return;
        QTest::qWait(300);
        QImage shot = frame->MakeScreenshot();
        {
            QPainter p(&shot);
            dialog->render(
                &p, dialog->mapToGlobal(QPoint(0, 0)) - frame->contentPanel()->mapToGlobal(QPoint(0, 0)));
        }
        EXPECT_TRUE(shot.save(QString::fromStdString(pictures + "/" + name), "JPG", 90)) << name;
    }
    // Inside the frame's 1280x720 and closed by nothing but a choice.
    void expectAFixedDialog(Tnabidkyf* d) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_LE(d->height(), 720);
        EXPECT_LE(d->width(), 1280);
        const QRect content(frame->contentPanel()->mapToGlobal(QPoint(0, 0)), QSize(1280, 720));
        EXPECT_TRUE(content.contains(QRect(d->mapToGlobal(QPoint(0, 0)), d->size())))
            << d->geometry().x() << "," << d->geometry().y();
        EXPECT_FALSE(d->close());
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d, Qt::RightButton, {}, QPoint(300, 20));
        EXPECT_TRUE(d->isVisible());
    }
    // An evaluation of the running game's user made by hand.
    SeasonEvaluation builtEvaluation(bool dismissed, const std::vector<int32_t>& offerRows) {
        World& w = world();
        SeasonEvaluation e;
        e.rating = dismissed ? 5 : 3;
        e.dismissed = dismissed;
        const Tliga& other = w.leagues[2];
        for (int32_t row : offerRows) e.offers.push_back({other.clubs[size_t(row)].teamId, 2, row, ""});
        describeSeasonEvaluation(w, e);
        e.rows = {{"Liga", "Střed ligové tabulky", 5, "Sestup (18. místo)"},
                  {"Pohár", "Kolo 2", 2, "Kolo 3"}};
        return e;
    }
};

TEST_F(SeasonEvaluationScreens, TheSeasonEndShowsTheEvaluationAndAnAcceptedOfferMovesTheUser) {
    World& w = world();
    const int32_t startTeam = w.leagueTeams[size_t(w.userTeamSlot)].id;
    {
        // The season's days without screens, up to its last day.
        ScriptedUiPort scripted;
        installUiPort(&scripted);
        HeadlessRunOptions run;
        run.simulation = true;
        runHeadless(w, run);
        installUiPort(&port);
    }
    ASSERT_EQ(w.dayIndex + 1, int32_t(w.calendar.size()));
    port.refreshMainGameScreen();

    GuiDriver gui(20000);
    gui.setDefaultBoxAnswer("OK");
    // Expiring contracts come first: each is renewed at the player's demand, as the dialog opens.
    gui.onForm(
        "smlouvaf", [](QWidget* f) { static_cast<Tsmlouvaf*>(f)->potbClick(); }, GuiDriver::kEveryTime);
    std::vector<std::vector<std::string>> firstLook;
    int32_t offered = 0;
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        // Over the season's wait screen, with what the season brought.
        EXPECT_TRUE(wait->isVisible());
        EXPECT_EQ(wait->waitMode, Tioform::SeasonWait);
        expectAFixedDialog(d);
        ASSERT_FALSE(d->evaluation.offers.empty());
        ASSERT_NE(d->offersGrid, nullptr);
        EXPECT_FALSE(d->evaluation.dismissed);
        EXPECT_FALSE(d->zustatb->isHidden());
        EXPECT_EQ(d->zustatb->caption().toStdString(), "Zůstat u týmu");
        EXPECT_EQ(d->resultsGrid->rowCount(), int(d->evaluation.rows.size()) + 1);
        EXPECT_EQ(d->resultsGrid->cell(0, 1), "Liga");
        EXPECT_EQ(d->offersGrid->rowCount(), int(d->evaluation.offers.size()) + 1);
        EXPECT_EQ(d->seasonLbl->caption().toStdString(), d->evaluation.seasonText);
        for (int r = 0; r < d->resultsGrid->rowCount(); ++r) firstLook.push_back(gridRow(d->resultsGrid, r));
        for (int r = 0; r < d->offersGrid->rowCount(); ++r) firstLook.push_back(gridRow(d->offersGrid, r));
        offered = d->evaluation.offers[0].club;
        picture("season_evaluation.jpg", d);
        clickGridRow(d->offersGrid, 1);
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* team = static_cast<Tsestf*>(f);
        EXPECT_EQ(team->team.id, offered);
        EXPECT_EQ(team->vybratBtn->caption().toStdString(), "Přijmout");
        EXPECT_TRUE(wait->isVisible());
        sendClick(team->zpetBtn, {5, 5});
    });
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        // Back from the team screen: the evaluation as it was.
        std::vector<std::vector<std::string>> again;
        for (int r = 0; r < d->resultsGrid->rowCount(); ++r) again.push_back(gridRow(d->resultsGrid, r));
        for (int r = 0; r < d->offersGrid->rowCount(); ++r) again.push_back(gridRow(d->offersGrid, r));
        EXPECT_EQ(again, firstLook);
        EXPECT_FALSE(d->decided());
        clickGridRow(d->offersGrid, 1);
    });
    gui.onForm("sestf", [&](QWidget* f) {
        // The question comes right after the button, before anything else.
        gui.onBox("", [](Tzpravaf* box) {
            EXPECT_EQ(box->text->caption().toStdString(),
                      "Opravdu chcete přijmout nabídku na trénování tohoto týmu?");
            QTest::keyClick(box, Qt::Key_A);
        });
        sendClick(static_cast<Tsestf*>(f)->vybratBtn, {5, 5});
    });
    sendClick(screen->pokrrb, {20, 10});

    // The season's end went on behind the wait screen; the main screen shows the new club.
    EXPECT_EQ(w.seasonIndex, 1);
    EXPECT_EQ(w.dayIndex, 0);
    ASSERT_NE(offered, 0);
    EXPECT_NE(offered, startTeam);
    EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].id, offered);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->tyml->caption().toStdString(), teamBox(w).title);
    EXPECT_EQ(screen->seasonLbl->caption().toStdString(), seasonBox(w).caption);
    EXPECT_EQ(modalCounter, 0);
    for (const GuiDriver::Seen& s : gui.seen()) EXPECT_FALSE(s.timedOut) << s.name.toStdString();
}

TEST_F(SeasonEvaluationScreens, ADismissedUserLeavesOnlyByAnOffer) {
    const SeasonEvaluation e = builtEvaluation(true, {3, 4});
    ASSERT_EQ(e.offers.size(), 2u);
    std::vector<std::string> opened;
    port.teamScreen = [&](Ttym& team, const TeamScreenRequest& request) {
        EXPECT_TRUE(request.offerMode);
        opened.push_back(team.key.str());
        return opened.size() == 2;  // the first look ends without a choice, the second accepts
    };
    GuiDriver gui;
    gui.setStrict(true);
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        expectAFixedDialog(d);
        EXPECT_TRUE(d->zustatb->isHidden());
        d->zustatbClick();  // hidden: nothing
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->offersGrid->cell(1, 2), e.offerRows[1].name);
        EXPECT_EQ(d->resultsGrid->cell(2, 1), "&ico_forma_5;");
        EXPECT_EQ(d->uspechLbl->caption().toStdString(), "Katastrofální");
        clickGridRow(d->offersGrid, 2);
    });
    gui.answerBox(e.dismissalTitle, "OK");
    gui.onForm("nabidkyf", [&](QWidget* f) { clickGridRow(static_cast<Tnabidkyf*>(f)->offersGrid, 1); });
    world().developerMode = world().consoleLog = true;
    testing::internal::CaptureStderr();
    const int answer = runSeasonEvaluation(e);
    const std::string log = testing::internal::GetCapturedStderr();
    world().developerMode = world().consoleLog = false;
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(opened, (std::vector<std::string>{e.offerRows[1].teamKey, e.offerRows[0].teamKey}));
    EXPECT_EQ(gui.boxTitles(), std::vector<std::string>{e.dismissalTitle});
    EXPECT_EQ(log.find("Not found icon"), std::string::npos) << log;
    EXPECT_EQ(modalCounter, 0);
}

TEST_F(SeasonEvaluationScreens, ADismissedUserWithoutOffersContinuesWhereHeIs) {
    SeasonEvaluation e = builtEvaluation(true, {});
    GuiDriver gui;
    gui.setStrict(true);
    gui.answerBox(e.dismissalTitle, "OK");
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        expectAFixedDialog(d);
        EXPECT_EQ(d->offersGrid, nullptr);
        ASSERT_FALSE(d->zustatb->isHidden());
        EXPECT_EQ(d->zustatb->caption().toStdString(), "Pokračovat");
        EXPECT_EQ(d->zustatb->y(), d->resultsGrid->geometry().bottom() + 1 + 20);
        sendClick(d->zustatb, {10, 10});
    });
    EXPECT_EQ(runSeasonEvaluation(e), kStayWithTeam);
    EXPECT_EQ(modalCounter, 0);

    // An offer whose team no longer resolves opens nothing: the dialog comes back as it was.
    e = builtEvaluation(false, {2});
    e.offerRows[0].teamKey = "zadny-takovy-klub";
    int opened = 0;
    port.teamScreen = [&](Ttym&, const TeamScreenRequest&) { return ++opened, true; };
    gui.onForm("nabidkyf", [&](QWidget* f) { clickGridRow(static_cast<Tnabidkyf*>(f)->offersGrid, 1); });
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        EXPECT_EQ(d->zustatb->caption().toStdString(), "Zůstat u týmu");
        sendClick(d->zustatb, {10, 10});
    });
    EXPECT_EQ(runSeasonEvaluation(e), kStayWithTeam);
    EXPECT_EQ(opened, 0);
}

// A national team's offer opened from the evaluation shows the team in its country's look: the
// country's own ground in the stadium's place, painted as its file gives it, and no finance panel,
// so none of its separator lines either.
TEST_F(SeasonEvaluationScreens, ANationalTeamsOfferShowsItsCountrysStadium) {
    World& w = world();
    SeasonEvaluation e = builtEvaluation(false, {});
    const Tcountry& country = w.countries[size_t(countryIndex(w.leagues[2].country.str()))];
    e.offers.push_back({country.nationalTeamId, 2, 0, ""});
    describeSeasonEvaluation(w, e);
    GuiDriver gui;
    gui.setStrict(true);
    gui.onForm("nabidkyf", [&](QWidget* f) { clickGridRow(static_cast<Tnabidkyf*>(f)->offersGrid, 1); });
    bool seen = false;
    gui.onForm("sestf", [&](QWidget* f) {
        auto* team = static_cast<Tsestf*>(f);
        seen = true;
        EXPECT_EQ(team->teamViewMode, viewOffer);
        EXPECT_EQ(team->team.id, country.nationalTeamId);
        Picture ground;
        loadFolderJpeg(ground, "repstadiony", team->team.country.str(), team->stadiumImg->size());
        ASSERT_EQ(ground.format, PictureFormat::Jpeg) << "the sample world has every country's ground";
        EXPECT_EQ(shownPictureFormat(team->stadiumImg), PictureFormat::Jpeg);
        EXPECT_EQ(team->stadiumImg->picture().toImage(), ground.pixmap().toImage());
        // On the painted screen: the ground stretched over the photo's place.
        const QRect place = team->stadiumImg->geometry();
        QImage drawn(place.size(), QImage::Format_RGB32);
        {
            QPainter p(&drawn);
            p.drawPixmap(drawn.rect(), ground.pixmap());
        }
        EXPECT_EQ(team->grab(place).toImage().convertToFormat(QImage::Format_RGB32), drawn);
        EXPECT_EQ(paintedFinanceSeparators(team), 0);
        sendClick(team->zpetBtn, {5, 5});
    });
    gui.onForm("nabidkyf", [&](QWidget* f) { sendClick(static_cast<Tnabidkyf*>(f)->zustatb, {10, 10}); });
    EXPECT_EQ(runSeasonEvaluation(e), kStayWithTeam);
    EXPECT_TRUE(seen);
    EXPECT_EQ(modalCounter, 0);
}

// The scenario's own transfer follows the season: the dialog says where the user goes, and its one
// button, under that line, reads what it does.
TEST_F(SeasonEvaluationScreens, TheScenariosTransferIsAnnouncedAndItsButtonSaysSo) {
    SeasonEvaluation e = builtEvaluation(false, {});
    e.scenarioTransferTeam = "FC Altental";
    describeSeasonEvaluation(world(), e);
    GuiDriver gui;
    gui.setStrict(true);
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        expectAFixedDialog(d);
        EXPECT_EQ(d->offersGrid, nullptr);
        ASSERT_TRUE(d->transferLbl->isVisible());
        EXPECT_EQ(d->transferLbl->caption().toStdString(), "Podle scénáře přestupujete do týmu FC Altental.");
        EXPECT_GT(d->transferLbl->y(), d->resultsGrid->geometry().bottom());
        ASSERT_TRUE(d->zustatb->isVisible());
        EXPECT_EQ(d->zustatb->caption().toStdString(), "Přestoupit");
        EXPECT_GT(d->zustatb->y(), d->transferLbl->geometry().bottom());
        sendClick(d->zustatb, {10, 10});
    });
    EXPECT_EQ(runSeasonEvaluation(e), kStayWithTeam);
    EXPECT_EQ(modalCounter, 0);
}

}  // namespace
}  // namespace kvr::test
