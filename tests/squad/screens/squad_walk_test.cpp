// The squad screens on a game in progress, walked as the player walks them from the main screen:
// a surname searched, a result's club and back; the recently viewed clubs; the own team's saved
// line-up, the stadium and a youth call-up; the market list. In a new game of the sample world, an
// offer made on another club's player card and the list behind the card.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "mainscreen/screens/main_screen.h"
#include "market/screens/stadium_dialog.h"
#include "market/screens/transfers_overview_screen.h"
#include "market/screens/youth_dialog.h"
#include "market/stadium_rules.h"
#include "newgame/screens/country_picker_screen.h"
#include "squad/card_deals.h"
#include "squad/screens/player_card.h"
#include "squad/screens/player_search_screen.h"
#include "squad/screens/recent_teams_screen.h"
#include "squad/screens/team_screen.h"
#include "squad/team_screen_rules.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "support/sample_world_walk.h"
#include "support/search_idle.h"
#include "support/test_game.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_grid.h"
#include "world/formatting.h"
#include "world/io/load_hook.h"
#include "world/lookups.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

struct SquadWalk : FrameScreens {
    ProgramFolders savedFolders;
    QtUiPort port;

    void SetUp() override {
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        setUnixTimeSource([] { return kTestClock; });
        installUiPort(&port);
        buildScreens();
        forms().hracF = new ThracF(frame->contentPanel());  // persistent, as the program makes it
        installScreenOpeners();
        setWorldLoader([](const WorldLoadProgress&) {
            setUpTestGame(sampleWorld());
            return WorldLoadResult{"Test", true};
        });
        startAndWait(10000);
        ASSERT_TRUE(title->loaded());
    }
    void TearDown() override {
        clearScreenOpeners();
        tearDownScreens();
        installUiPort(nullptr);
        setUnixTimeSource({});
        programFolders() = savedFolders;
        resetWorld();
    }
    static void press(QWidget* f, const char* name) {
        auto* b = f->findChild<TMenuButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible()) << name;
        sendClick(b, {10, 10});
    }
};

TEST_F(SquadWalk, SearchRecentTeamsOwnTeamAndMarket) {
    World& w = world();
    GuiDriver gui;
    // A player of another club of the league, found by his surname.
    const int other = w.userTeamSlot == 1 ? 2 : 1;
    const Ttym& club = w.leagueTeams[size_t(other)];
    const std::string surname = playerSurname(club.players[5].name.str());
    std::string openedKey;
    gui.onForm("searchF", [&](QWidget* f) {
        auto* s = static_cast<TsearchF*>(f);
        whenSearchIdle(s, [&, s, f] {
            EXPECT_FALSE(s->results.empty());
            EXPECT_EQ(s->foundLbl->caption().toStdString(), foundText(s->foundCount));
            EXPECT_TRUE(s->grid->isVisible());
            if (!s->results.empty()) {
                openedKey = s->results[0].teamKey;
                s->resultClick(0);
            }
            press(f, "zpetBtn");
        });
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        EXPECT_EQ(t->request.openedFrom, "search");
        EXPECT_GE(t->teamGrid->markedRow, 0);
        t->zpetbClick();
    });
    mainScreenActions().search(surname);
    ASSERT_FALSE(openedKey.empty());
    ASSERT_FALSE(w.recentTeams.empty());
    EXPECT_EQ(w.recentTeams[0].str(), openedKey);

    // The club looked at is the first tile and opens again.
    bool reopened = false;
    gui.onForm("lastTeamsF", [&](QWidget* f) {
        auto* r = static_cast<TlastTeamsF*>(f);
        ASSERT_FALSE(r->tileKeys.empty());
        EXPECT_EQ(r->tileKeys[0], openedKey);
        sendClick(r->tiles[0], {20, 20});
        press(f, "zpetBtn");
    });
    gui.onForm("sestf", [&](QWidget* f) {
        reopened = static_cast<Tsestf*>(f)->team.key.str() == openedKey;
        static_cast<Tsestf*>(f)->zpetbClick();
    });
    mainScreenActions().recentTeams();
    EXPECT_TRUE(reopened);

    // The own team: slot A saved with its hint, two players swapped, slot A loaded again; the
    // stadium's "+500" and "-500"; a youth called up.
    w.savedLineups = {};
    w.onceMarkers.clear();
    const int64_t money = w.leagueTeams[size_t(w.userTeamSlot)].money;
    const int players = playerCount(w.leagueTeams[size_t(w.userTeamSlot)]);
    gui.answerBox("Nápověda", "OK");
    gui.answerBox("Uložené sestavy", "Ano");
    gui.answerBox("Dorost", "OK");
    gui.onForm("stadionf", [&](QWidget* f) {
        auto* s = static_cast<Tstadionf*>(f);
        const int32_t fund = s->team.stadiumFund;
        if (s->addBtn->isVisible() && !orderSeatsRefusal(s->team, +1)) {
            press(f, "addBtn");
            EXPECT_EQ(s->team.stadiumFund, fund + 40000);
            press(f, "removeBtn");
        }
        EXPECT_EQ(s->team.stadiumFund, fund);
        press(f, "zpetBtn");
    });
    gui.onForm("dorostf", [&](QWidget* f) {
        auto* d = static_cast<Tdorostf*>(f);
        sendClick(d->youthPositionBar, d->youthPositionBar->itemRect(1).center());
        if (d->youthMatchesBar->itemCount() >= 2)
            sendClick(d->youthMatchesBar, d->youthMatchesBar->itemRect(1).center());
        else
            sendClick(d->youthMatchesBar, d->youthMatchesBar->itemRect(0).center());
        press(f, "MenuButton1");
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        // A player's card beside the list, then back to the line-up.
        const QPoint row(100, t->teamGrid->rowOfSlot(5) * t->teamGrid->defaultRowHeight() + 10);
        sendMove(t->teamGrid, row);
        sendClick(t->teamGrid, row);
        ASSERT_TRUE(forms().hracF && forms().hracF->isVisible());
        EXPECT_EQ(forms().hracF->slot, 5);
        forms().hracF->playerCloseBtnClick();
        EXPECT_FALSE(forms().hracF->isVisible());
        const std::string second = t->team.players[2].name.str();
        sendClick(t->slotImgs[0], {5, 5});
        EXPECT_TRUE(w.savedLineups[0].active);
        t->swapPlayers(2, 3);
        sendClick(t->slotImgs[0], {5, 5});
        EXPECT_EQ(t->team.players[2].name.str(), second);
        sendClick(t->stadiumBtn, {10, 10});
        if (t->dorostBtn->isVisible() && firstFreeSlot(t->team) > 0) {
            sendClick(t->dorostBtn, {10, 10});
            EXPECT_EQ(playerCount(t->team), players + 1);
        }
        t->zpetbClick();
    });
    openTeamScreen(w, userTeamKey(w));
    EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].money, money);
    EXPECT_NE(w.onceMarkers.find("_slotsave_"), std::string::npos);

    // The transfers overview from the money label.
    bool overview = false;
    gui.onForm("obchodyf", [&](QWidget* f) {
        overview = true;
        static_cast<Tobchodyf*>(f)->zpetbClick();
    });
    mainScreenActions().transfersOverview();
    EXPECT_TRUE(overview);

    // The market list keeps "Hráči na trhu" on.
    bool market = false;
    gui.onForm("searchF", [&](QWidget* f) {
        auto* s = static_cast<TsearchF*>(f);
        whenSearchIdle(s, [&, s, f] {
            market = s->listToggle->isItemSelected(0);
            press(f, "zpetBtn");
        });
    });
    mainScreenActions().market();
    EXPECT_TRUE(market);
    EXPECT_TRUE(gui.idle());
}

// A search over every league without a filter: the gauge runs and goes, every row found is
// counted; each "SMAZAT" empties its own boxes; the money label sets the price limit.
TEST_F(SquadWalk, SearchCountClearButtonsAndMoneyLabel) {
    World& w = world();
    GuiDriver gui;
    w.searchFilter = {};
    const int64_t money = w.leagueTeams[size_t(w.userTeamSlot)].money;
    gui.onForm("searchF", [&](QWidget* f) {
        auto* s = static_cast<TsearchF*>(f);
        whenSearchIdle(s, [&, s, f] {
            EXPECT_GT(s->foundCount, size_t(kSearchMaxRows));
            EXPECT_EQ(s->results.size(), size_t(kSearchMaxRows));
            EXPECT_EQ(s->foundLbl->caption().toStdString(), foundText(s->foundCount));
            EXPECT_NE(s->foundLbl->caption().indexOf(QString::fromUtf8("zobrazeno prvních 460")), -1);
            EXPECT_FALSE(s->searchProg->isVisible());
            EXPECT_EQ(s->searchProg->position(), 100);

            const struct {
                const char* button;
                std::vector<TAlignEdit*> boxes;
            } clears[] = {{"textClear", {s->textE}},         {"fsClear", {s->fsFrom, s->fsTo}},
                          {"tsClear", {s->tsFrom, s->tsTo}}, {"ageClear", {s->ageFrom, s->ageTo}},
                          {"priceClear", {s->priceTo}},      {"nationClear", {s->nationality}}};
            const std::vector<TAlignEdit*> all = {s->textE,   s->fsFrom, s->fsTo,    s->tsFrom,     s->tsTo,
                                                  s->ageFrom, s->ageTo,  s->priceTo, s->nationality};
            for (const auto& c : clears) {
                SCOPED_TRACE(c.button);
                for (TAlignEdit* e : all) e->setText("1x");  // not a number: the number boxes turn red
                EXPECT_NE(s->fsFrom->palette().color(QPalette::Base), QColor(Qt::white));
                press(f, c.button);
                for (TAlignEdit* e : all) {
                    const bool cleared = std::find(c.boxes.begin(), c.boxes.end(), e) != c.boxes.end();
                    EXPECT_EQ(e->text().isEmpty(), cleared) << e->objectName().toStdString();
                    if (cleared) {
                        EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::white));
                    }
                }
            }
            s->clearAllClick();
            for (TAlignEdit* e : all) EXPECT_TRUE(e->text().isEmpty());
            sendClick(s->kontoLbl, {5, 5});
            EXPECT_EQ(s->priceTo->text().toStdString(), std::to_string(money));
            press(f, "zpetBtn");
        });
    });
    mainScreenActions().search("");
    EXPECT_EQ(w.searchFilter.priceUpTo, std::to_string(money));
    EXPECT_TRUE(gui.idle());
}

// --- A card's transaction on the list behind it, in a new game of the sample world ---

struct SquadCardWalk : SampleWorldWalk {
    SquadCardWalk() : SampleWorldWalk("squad_card_walk") {}
    QtUiPort port;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261216u));
        forms().hracF = new ThracF(frame->contentPanel());  // persistent, as the program makes it
        ASSERT_TRUE(setUpChosenTeam(world().leagues[1].clubs[4].key.str()));
    }
};

// Share of the picture's opaque pixels that the painted image shows at `at` as they are.
double paintedShare(const QImage& painted, const QPixmap& picture, QPoint at) {
    const QImage icon = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0, same = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            if (c.alpha() < 255) continue;
            ++opaque;
            same += painted.pixelColor(at.x() + x, at.y() + y).rgb() == c.rgb();
        }
    return opaque ? double(same) / opaque : 0;
}

// An offer for another club's player typed on his card: the list beside the card paints the
// transfer mark on his row at once, not only after the club is opened again.
TEST_F(SquadCardWalk, AnOfferFromACardMarksTheListsRowAtOnce) {
    World& w = world();
    const QPixmap mark = getIcon("transfer");
    ASSERT_FALSE(mark.isNull());
    GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    gui.onForm("castkaf", [](QWidget* k) {
        auto* edit = k->findChild<QLineEdit*>("suma");
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Return);  // the player's value as offered
    });
    gui.answerBox("Koupit hráče", "Ano");
    bool bought = false;
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        ThracF* card = forms().hracF;
        TTeamGrid* grid = t->teamGrid;
        // The first player without marks whom the card offers to buy by an offer of the user's own.
        int slot = 0;
        for (int s = 1; s <= playerCount(t->team) && slot == 0; ++s) {
            const PurchaseChecks checks = purchaseChecks(w, t->team, s);
            if (!grid->icons(s).empty() || !checks.refusals.empty() || checks.listedSlot > 0 ||
                checks.marketEntry > 0)
                continue;
            const QPoint row(100, grid->rowOfSlot(s) * grid->defaultRowHeight() + 10);
            sendMove(grid, row);
            sendClick(grid, row);
            if (card->isVisible() && card->actionButton(CardAction::buy)->isVisible()) slot = s;
        }
        ASSERT_GT(slot, 0);
        const QRect cell = grid->cellRect(1, grid->rowOfSlot(slot));
        const QPoint at(cell.right() + 1 - mark.width(), cell.top());
        EXPECT_LT(paintedShare(grabImage(grid), mark, at), 0.5);
        sendClick(card->actionButton(CardAction::buy), {10, 10});
        bought = card->statusLbls[0]->caption().startsWith(QString::fromUtf8("Přestup ("));
        EXPECT_GT(paintedShare(grabImage(grid), mark, at), 0.95);
        card->playerCloseBtnClick();
        EXPECT_GT(paintedShare(grabImage(grid), mark, at), 0.95);
        t->zpetbClick();
    });
    const int other = w.userTeamSlot == 1 ? 2 : 1;
    openTeamScreen(w, w.leagueTeams[size_t(other)].key.str());
    EXPECT_TRUE(bought);
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr::test
