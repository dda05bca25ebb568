// The country picker and the club chooser on the sample world, in the program's frame: what they
// show, the way to a club chosen on the team screen, the national team's question, the level toggle
// replaced from its own callback, and back navigation.
#include <gtest/gtest.h>

#include <QTest>

#include "newgame/club_chooser.h"
#include "newgame/country_picker.h"
#include "newgame/screens/club_chooser_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/qt_ui_port.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

// The fixture loads the sample world through the title screen, and each test then drives the
// picker or the chooser to its end. A test queues its form handlers and box answers on a GuiDriver
// first and only then calls runCountryPicker or runClubChooser, because the forms open and close
// inside that call. A click in one handler can open the next form, so handlers run nested within
// each other. The outcome comes back in chosenCountry of the shared world, as a club key or a
// country code, which is why tests clear it before a run that reads it.
struct NewGameScreens : FrameScreens {
    ProgramFolders savedFolders;
    QtUiPort port;

    void SetUp() override {
        // programFolders() hands out shared state by reference, so the copy taken here is what
        // TearDown puts back for later tests.
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        installUiPort(&port);
        buildScreens();
        // The loader must be in place before startAndWait, which runs the load. The graphics
        // folder is set before the database is read, and no test game is set up on top.
        setWorldLoader([](const WorldLoadProgress&) {
            initGraphicsFolder(world(), sampleWorld());
            loadWorldDatabase(sampleWorld());
            return WorldLoadResult{"Test", true};
        });
        startAndWait(10000);
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(title->loaded());
    }
    void TearDown() override {
        // The screens go before the port is uninstalled, and the port is uninstalled before the
        // fixture that owns it is destroyed, so no pointer to it outlives it.
        tearDownScreens();
        installUiPort(nullptr);
        programFolders() = savedFolders;
        resetWorld();
    }
    // Collects the links by their object name prefix. A Qt widget counts as visible only when its
    // parents are shown too, so the picker must be on screen or the list comes back empty.
    static std::vector<TLink*> countryLinks(QWidget* picker) {
        std::vector<TLink*> links;
        for (TLink* l : picker->findChildren<TLink*>())
            if (l->objectName().startsWith("country_") && l->isVisible()) links.push_back(l);
        return links;
    }
    // Returns the first country in world order with enough leagues, or -1 when there is none, so
    // callers check the index before using it.
    static int32_t countryWithLeaguesAtLeast(int leagues) {
        const World& w = world();
        for (size_t c = 0; c < w.countries.size(); ++c)
            if (int(w.countries[c].leagues.size()) >= leagues) return int32_t(c);
        return -1;
    }
};

TEST_F(NewGameScreens, AClubChosenOnTheTeamScreenClosesChooserAndPicker) {
    World& w = world();
    const int32_t cze = countryIndex("CZE");
    ASSERT_GE(cze, 0);
    const std::vector<ChooserLeague> page = levelPage(w, cze, 0);
    ASSERT_FALSE(page.empty());
    // The third club of the page's first league, so the sample world must list at least three
    // there. It is copied because the handlers below compare against it while the forms run.
    const ChooserClub club = page[0].clubs[2];

    GuiDriver gui;
    gui.onForm("countryPickerF", [&](QWidget* f) {
        auto* picker = static_cast<TcountryPickerF*>(f);
        EXPECT_EQ(picker->shownRegion(), 0);
        EXPECT_TRUE(picker->regionBtns[0]->isSelected());
        EXPECT_TRUE(picker->randomBtn->isVisible());
        EXPECT_TRUE(picker->zpetBtn->isVisible());
        EXPECT_EQ(picker->regionNameLbl->caption().toStdString(), regionFacts(w, 0).title);
        // The links stand where the logic places them; the 20th heads the second column.
        const std::vector<CountryLink> expected = regionCountryLinks(w, 0, false);
        const std::vector<TLink*> links = countryLinks(picker);
        // A failed ASSERT inside a handler returns from that lambda only; the test body goes on
        // after the run.
        ASSERT_EQ(links.size(), expected.size());
        for (const CountryLink& c : expected) {
            auto* link = picker->findChild<TLink*>("country_" + QString::fromStdString(c.code));
            ASSERT_NE(link, nullptr) << c.code;
            // Columns are 300 pixels apart and rows 32: column 0, row 0 stands at (86, 98), and
            // column 1, row 0 at (386, 98).
            EXPECT_EQ(link->pos(), QPoint(86 + 300 * c.column, 98 + 32 * c.row)) << c.code;
            EXPECT_EQ(link->isEnabled(), c.enabled) << c.code;
        }
        // Another confederation and back: the same button again does nothing.
        sendClick(picker->regionBtns[1], {5, 5});
        EXPECT_EQ(picker->shownRegion(), 1);
        sendClick(picker->regionBtns[0], {5, 5});
        sendClick(picker->regionBtns[0], {5, 5});
        EXPECT_EQ(picker->shownRegion(), 0);
        sendClick(picker->findChild<TLink*>("country_CZE"), {5, 5});
    });
    gui.onForm("teamPickerF", [&](QWidget* f) {
        auto* chooser = static_cast<TteamPickerF*>(f);
        EXPECT_EQ(chooser->countryNameLbl->caption().toStdString(), countryFacts(w, cze).title);
        EXPECT_EQ(chooser->populationLbl->caption().toStdString(), countryFacts(w, cze).population);
        // The countries file gives the association's abbreviation, and the line says so.
        EXPECT_EQ(chooser->foundedLbl->caption().toStdString(), "Fotbalový svaz: FAČR");
        const BestAndWorst ranks = bestAndWorst(countryRanking(w, cze));
        EXPECT_EQ(chooser->bestTeamLbl->caption().toStdString(), "Nejlepší: " + ranks.best);
        // A toggle only beyond three leagues.
        EXPECT_EQ(chooser->levelToggle() != nullptr, w.countries[size_t(cze)].leagues.size() > 3);
        auto* link = chooser->findChild<TLink*>("club_" + QString::fromStdString(club.key));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->fontColor(), kWhite);
        sendClick(link, {5, 5});
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* screen = static_cast<Tsestf*>(f);
        EXPECT_EQ(screen->team.key.str(), club.key);
        EXPECT_EQ(screen->teamViewMode, viewNewCareer);
        sendClick(screen->vybratBtn, {5, 5});
    });
    gui.answerBox("Nová kariéra", "Ano");
    w.chosenCountry.clear();
    runCountryPicker(0, false, false);
    EXPECT_EQ(w.chosenCountry, club.key);
    EXPECT_TRUE(gui.idle());
    // Each form takes back navigation while shown, so a zero count proves that all three gave it
    // up on closing.
    EXPECT_EQ(backHandlerCount(), 0);
}

TEST_F(NewGameScreens, NationalTeamAsksAndBackLeavesNothingChosen) {
    World& w = world();
    const int32_t cze = countryIndex("CZE");
    GuiDriver gui;
    // "Ne" keeps the chooser; right-click back closes it, and the picker stays.
    gui.onForm("teamPickerF", [&](QWidget* f) {
        auto* chooser = static_cast<TteamPickerF*>(f);
        sendClick(chooser->repreBtn, {5, 5});
        EXPECT_TRUE(chooser->isVisible());
        sendClick(chooser->pozadi, {600, 600}, Qt::RightButton);
    });
    gui.answerBox("Nová kariéra", "Ne");
    w.chosenCountry.clear();
    runClubChooser(cze, false);
    EXPECT_EQ(w.chosenCountry, "");
    // An empty choice alone would also result if the button did nothing; the recorded title proves
    // that the question was asked.
    ASSERT_EQ(gui.boxTitles(), (std::vector<std::string>{"Nová kariéra"}));

    gui.onForm("teamPickerF", [](QWidget* f) { sendClick(static_cast<TteamPickerF*>(f)->repreBtn, {5, 5}); });
    gui.answerBox("Nová kariéra", "Ano");
    runClubChooser(cze, false);
    // The national team is stored as the country's code, where a club is stored as its key.
    EXPECT_EQ(w.chosenCountry, "CZE");

    // Without a way back: no back button, no national team, right clicks do nothing.
    w.chosenCountry.clear();
    gui.onForm("teamPickerF", [](QWidget* f) {
        auto* chooser = static_cast<TteamPickerF*>(f);
        EXPECT_FALSE(chooser->zpetBtn->isVisible());
        EXPECT_FALSE(chooser->repreBtn->isVisible());
        sendClick(chooser->pozadi, {600, 600}, Qt::RightButton);
        EXPECT_TRUE(chooser->isVisible());
        // The button is hidden, so its handler is called directly; this ends the run without a
        // choice.
        chooser->zpetBtnClick();
    });
    runClubChooser(cze, true);
    EXPECT_EQ(w.chosenCountry, "");
}

TEST_F(NewGameScreens, LevelToggleIsReplacedFromItsOwnCallback) {
    World& w = world();
    const int32_t country = countryWithLeaguesAtLeast(3);
    ASSERT_GE(country, 0);
    // Seven leagues: the country's own, listed again in turn.
    std::vector<int32_t>& leagues = w.countries[size_t(country)].leagues;
    // A copy, since leagues refers to the world's own list, which is cleared next.
    const std::vector<int32_t> own = leagues;
    leagues.clear();
    // With three leagues of its own, the country gets indices 0, 1, 2, 0, 1, 2, 0.
    for (size_t i = 0; i < 7; ++i) leagues.push_back(own[i % own.size()]);
    GuiDriver gui;
    gui.onForm("teamPickerF", [&](QWidget* f) {
        auto* chooser = static_cast<TteamPickerF*>(f);
        TToggle* toggle = chooser->levelToggle();
        ASSERT_NE(toggle, nullptr);
        // Seven leagues at three a page give two full pages and a last one with a single league,
        // captioned by one number.
        EXPECT_EQ(toggle->captions(), (std::vector<std::string>{"1 - 3", "4 - 6", "7"}));
        // The left edge is 445, so the 270 pixels are centred on x = 580.
        EXPECT_EQ(toggle->geometry(), QRect(580 - 135, 24, 270, 25));
        sendClick(toggle, toggle->itemRect(2).center());
        QTest::qWait(10);  // the old controls go once control is back in the event loop
        EXPECT_EQ(chooser->shownPage(), 2);
        ASSERT_NE(chooser->levelToggle(), nullptr);
        // The old pointer is only compared here, not followed, since its toggle may already be
        // deleted.
        EXPECT_NE(chooser->levelToggle(), toggle);
        EXPECT_TRUE(chooser->levelToggle()->isItemSelected(2));
        chooser->zpetBtnClick();
    });
    runClubChooser(country, false);
    EXPECT_TRUE(gui.idle());
}

TEST_F(NewGameScreens, RandomTeamNeverInARunningCareerNorWithoutAWayBack) {
    World& w = world();
    GuiDriver gui;
    gui.onForm("countryPickerF", [](QWidget* f) {
        auto* picker = static_cast<TcountryPickerF*>(f);
        EXPECT_FALSE(picker->randomBtn->isVisible());
        EXPECT_FALSE(picker->zpetBtn->isVisible());
        sendClick(picker->pozadi, {600, 600}, Qt::RightButton);
        EXPECT_TRUE(picker->isVisible());
        picker->zpetLinkClick();
    });
    runCountryPicker(0, false, true);

    // The random team shown and declined: the picker stays; chosen: it closes with the team.
    gui.onForm("countryPickerF", [](QWidget* f) {
        auto* picker = static_cast<TcountryPickerF*>(f);
        sendClick(picker->randomBtn, {5, 5});
        EXPECT_TRUE(picker->isVisible());
        sendClick(picker->randomBtn, {5, 5});
    });
    // Two handlers wait for the same form and are used in the order queued: the first showing is
    // declined, the second accepted.
    gui.onForm("sestf", [](QWidget* f) { static_cast<Tsestf*>(f)->zpetbClick(); });
    // The draw is random, so the key is caught while the team screen is up and compared after the
    // run.
    std::string drawn;
    gui.onForm("sestf", [&](QWidget* f) {
        drawn = static_cast<Tsestf*>(f)->team.key.str();
        static_cast<Tsestf*>(f)->vybratBtnClick();
    });
    gui.answerBox("Nová kariéra", "Ano");
    w.chosenCountry.clear();
    runCountryPicker(0, false, false);
    // Without this check, an empty key would equal the cleared choice and the next line would pass
    // with no team drawn.
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(w.chosenCountry, drawn);
    EXPECT_NE(leagueOfTeam(drawn).code.str(), "jine");

    // The way back stays open in this run, so the random button is hidden for another reason than
    // in the first run.
    w.userTeamSlot = 1;
    gui.onForm("countryPickerF", [](QWidget* f) {
        auto* picker = static_cast<TcountryPickerF*>(f);
        EXPECT_FALSE(picker->randomBtn->isVisible());
        EXPECT_TRUE(picker->zpetBtn->isVisible());
        picker->zpetLinkClick();
    });
    runCountryPicker(2, true, false);
}

}  // namespace
}  // namespace kvr::test
