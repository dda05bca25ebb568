// The player search on a game of the sample world in progress, reached as the player reaches it:
// the main screen's search box opens it with the typed text, and its own "Jméno, klub" box searches
// again on Enter.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "mainscreen/screens/main_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "season/headless_run.h"
#include "squad/player_search.h"
#include "squad/screens/player_search_screen.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world_walk.h"
#include "support/search_idle.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/qt_ui_port.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/nickname.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

struct PlayerSearchGame : SampleWorldWalk {
    PlayerSearchGame() : SampleWorldWalk("player_search_game") {}
    QtUiPort port;

    // A club of the Czech first league, a few weeks played: the nicknamed player plays in the second
    // league, whose players carry the running marks the new game gives stored names.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261215u));
        const World& w = world();
        std::string key;
        for (int32_t l = 1; l < w.leagueCount && key.empty(); ++l)
            if (w.leagues[size_t(l)].code == "cze1") key = w.leagues[size_t(l)].clubs.at(3).key.str();
        ASSERT_FALSE(key.empty());
        ASSERT_TRUE(setUpChosenTeam(key));
        ScriptedUiPort scripted;
        installUiPort(&scripted);
        HeadlessRunOptions run;
        run.maxDays = 20;
        runHeadless(world(), run);
        installUiPort(&port);
        port.refreshMainGameScreen();
        ASSERT_TRUE(screen->isVisible());
    }

    // The names the result grid shows, as the player reads them.
    static std::vector<std::string> shownNames(const TsearchF* s) {
        std::vector<std::string> names;
        if (!s->grid->isVisible()) return names;
        for (int r = 0; r < s->grid->rowCount() && size_t(r) < s->results.size(); ++r)
            names.push_back(s->grid->cell(0, r));
        return names;
    }
};

// "Hromotluk" typed into the main screen's search box finds the one player it stands for, as his
// name does; so does the nickname typed into the search's own box in any letter case.
TEST_F(PlayerSearchGame, TheNicknameFindsItsPlayerInAGameInProgress) {
    const std::string shown = " " + playerDisplayName(kNicknamedPlayer);
    GuiDriver gui;
    std::vector<std::string> byNickname, byLowerCase, byName;
    std::string found;
    std::string openedPlayer, openedClub;
    gui.onForm("searchF", [&](QWidget* f) {
        auto* s = static_cast<TsearchF*>(f);
        auto searchFor = [s](const char* text) {
            s->textE->setText(QString::fromUtf8(text));
            QTest::keyClick(s->textE, Qt::Key_Return);
        };
        whenSearchIdle(s, [&, s, searchFor] {
            byNickname = shownNames(s);
            found = s->foundLbl->caption().toStdString();
            searchFor("hromotluk");
            whenSearchIdle(s, [&, s, searchFor] {
                byLowerCase = shownNames(s);
                searchFor("Hrom");
                whenSearchIdle(s, [&, s] {
                    byName = shownNames(s);
                    const auto it = std::find(byName.begin(), byName.end(), shown);
                    if (it != byName.end()) {
                        const QRect row = s->grid->cellRect(0, int(it - byName.begin()));
                        sendMove(s->grid, row.center());
                        sendClick(s->grid, row.center());
                    }
                    s->zpetBtnClick();
                });
            });
        });
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        openedPlayer = t->request.presetPlayer;
        openedClub = t->team.key.str();
        t->zpetbClick();
    });
    screen->searchE->setFocus();
    QTest::keyClicks(screen->searchE, "Hromotluk");
    QTest::keyClick(screen->searchE, Qt::Key_Return);

    EXPECT_EQ(byNickname, std::vector<std::string>{shown});
    EXPECT_EQ(found, "Nalezen 1 hráč");
    EXPECT_EQ(byLowerCase, std::vector<std::string>{shown});
    EXPECT_NE(std::find(byName.begin(), byName.end(), shown), byName.end());
    // The row opens his club with his card: the stored name carries the game's running mark.
    EXPECT_EQ(playerDisplayName(openedPlayer), playerDisplayName(kNicknamedPlayer));
    EXPECT_NE(openedPlayer, kNicknamedPlayer) << "the mark the new game gives stored names";
    Ttym club;
    findTeam(openedClub, club);
    EXPECT_GT(playerSlotByName(club, openedPlayer), 0);
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr::test
