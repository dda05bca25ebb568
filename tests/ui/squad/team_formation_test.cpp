// The formation board: where the starters stand, dragging within a line, outside drop targets,
// the summary, and the kits of two boards whose teams look alike.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "match/kits.h"
#include "match/match_fixtures.h"
#include "support/gui_input.h"
#include "ui/squad/kit_pictures.h"
#include "ui/squad/team_formation.h"
#include "world/world_state.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;
using test::sendMove;
using test::sendPress;
using test::sendRelease;

// The last three numbers give skills 20 and 30 and age 24, which the summary test works out as an
// average of 25 and an age of 24. The id ends up in the player names, so the default 7 makes the
// man in slot 3 "Jan ,P7_3".
Ttym lettered(const std::string& letters, int id = 7) {
    return test::letteredTeam(letters, id, 20, 30, 24);
}

// Gives each test a fresh world and a parent widget that owns the boards made on it. The world is
// reset on both sides because a test may change it, as the kit test does with the graphics folder.
// TearDown destroys the owner first, so the boards are gone before the world they were made under
// is reset.
struct Board : ::testing::Test {
    std::unique_ptr<QWidget> owner;
    void SetUp() override {
        resetWorld();
        owner = std::make_unique<QWidget>();
        owner->resize(1280, 720);
    }
    void TearDown() override {
        owner.reset();
        resetWorld();
    }
    // The returned pointer must not be deleted by the test: the owner widget is the parent and
    // destroys the board. The width of 560 is the one the expected positions are worked out from.
    TTeamFormation* board(const Ttym& t) {
        auto* b = new TTeamFormation(owner.get(), t);
        b->setGeometry(0, 0, 560, 430);
        b->show();
        return b;
    }
    static QPoint centre(TTeamFormation* b, int slot) { return b->slotRect(slot).center(); }
};

// Slot 1 stands at the bottom and slot 11 at the top, both centred: (560 - 60) / 2 = 250.
TEST_F(Board, LinesStandWhereTheLayoutPutsThem) {
    TTeamFormation* b = board(lettered("BOOOOZZZZZU"));
    EXPECT_EQ(b->slotRect(1), QRect(250, 331, 60, 80));
    EXPECT_EQ(b->slotRect(11), QRect(250, 10, 60, 80));
    // Five in a line sit in the middle of equal shares: (k + 0.5) × 112 - 30 gives 26, 138 and so
    // on. Four do not follow that rule, they stand 133 apart, so their places are listed
    // separately.
    const int four[] = {50, 183, 316, 449}, five[] = {26, 138, 250, 362, 474};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b->slotRect(2 + k).topLeft(), QPoint(four[k], 224));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b->slotRect(6 + k).topLeft(), QPoint(five[k], 117));
    // The index within the line counts from 0, so this is the last of six: 5.5 × 560 / 6 - 30 =
    // 483.3, cut to 483.
    EXPECT_EQ(TTeamFormation::lineX(6, 5, 560), 483);
    // Seven in a line share the width evenly; an empty starter slot is neither drawn nor a target.
    Ttym seven = lettered("BOOOZZZZZZZ");
    // Slots 5 to 11 are the seven midfielders, so emptying slot 4 takes a man out of the line
    // behind them and must not shift them.
    seven.players[4] = Thrac{};
    b->updateTeam(seven);
    EXPECT_TRUE(b->slotRect(4).isNull());
    for (int k = 0; k < 7; ++k) EXPECT_EQ(b->slotRect(5 + k).x(), 40 + 80 * k - 30);
    b->trackDropTarget(b->slotRect(2).center().x(), b->slotRect(2).center().y());
    EXPECT_EQ(b->dropTarget(), 2);
    // No box covers this corner, and 0 is the answer for "no target", which works because slots
    // count from 1.
    b->trackDropTarget(1, 1);
    EXPECT_EQ(b->dropTarget(), 0);
}

// Slots 2 to 5 are defenders and 10 is a forward. The first drag ends over the forward and must
// end quietly, the second ends over another defender and must reach the callback exactly once.
TEST_F(Board, ADefenderDropsOnlyOnADefender) {
    TTeamFormation* b = board(lettered("BOOOOZZZZUU"));
    std::vector<std::pair<int, int>> swaps;
    b->setSwapCallback([&](int a, int c) { swaps.emplace_back(a, c); });
    b->enableDragging();
    sendMove(b, centre(b, 3));
    EXPECT_EQ(b->hoverSlot(), 3);
    sendPress(b, centre(b, 3));
    ASSERT_TRUE(b->isDragging());
    sendMove(b, centre(b, 10));  // a forward
    EXPECT_EQ(b->dropTarget(), 0);
    sendRelease(b, centre(b, 10));
    EXPECT_TRUE(swaps.empty());
    sendMove(b, centre(b, 3));
    sendPress(b, centre(b, 3));
    sendMove(b, centre(b, 5));
    EXPECT_EQ(b->dropTarget(), 5);
    sendRelease(b, centre(b, 5));
    ASSERT_EQ(swaps.size(), 1u);
    // The dragged slot comes first and the slot it was dropped on second.
    EXPECT_EQ(swaps[0], std::make_pair(3, 5));
    EXPECT_EQ(b->team().players[3].name, "Jan ,P7_3");  // unchanged until the owner hands it back
    EXPECT_FALSE(b->isDragging());
    // The goalkeeper never starts a drag.
    sendMove(b, centre(b, 1));
    sendPress(b, centre(b, 1));
    EXPECT_FALSE(b->isDragging());
    sendRelease(b, centre(b, 1));
}

// A sent-off player can be neither hovered nor used as a target, even by a man of his own line:
// slots 6 and 7 are both midfielders.
TEST_F(Board, InAMatchTheSentOffAreLeftOut) {
    Ttym t = lettered("BOOOOZZZZUU");
    t.players[7].sentOffInMatch = true;
    TTeamFormation* b = board(t);
    b->matchMode = true;
    b->enableDragging();
    b->setSwapCallback([](int, int) { FAIL() << "no swap expected"; });
    sendMove(b, centre(b, 7));
    EXPECT_EQ(b->hoverSlot(), 0);
    sendPress(b, centre(b, 6));
    sendMove(b, centre(b, 7));
    EXPECT_EQ(b->dropTarget(), 0);
    sendRelease(b, centre(b, 7));
    // Skills 20 and 30 average 25; the ten counted players are 24 years old, worth 100K each.
    EXPECT_EQ(b->summaryText(t), "25,0 - 1,0M - 24,0 let");
    // The summary is worked out from the team passed in, not from the one the board holds. With
    // all eleven injured nobody is counted, and the averages must come out as zero instead of
    // dividing by zero.
    Ttym out = t;
    for (int s = 1; s <= 11; ++s) out.players[s].injury = 1;
    EXPECT_EQ(b->summaryText(out), "0,0 - 0 - 0,0 let");
}

// Blocking lasts until it is lifted, and the same point then finds slot 1 again. Taking the target
// also clears it, so one drop cannot be used twice.
TEST_F(Board, OutsideDropTargetsSkipBlockedSlots) {
    TTeamFormation* b = board(lettered("BOOOOZZZZUU"));
    b->blockDropTarget(1);
    b->trackDropTarget(centre(b, 1).x(), centre(b, 1).y());
    EXPECT_EQ(b->dropTarget(), 0);
    b->unblockDropTarget(1);
    b->trackDropTarget(centre(b, 1).x(), centre(b, 1).y());
    EXPECT_EQ(b->takeDropTarget(), 1);
    EXPECT_EQ(b->dropTarget(), 0);
}

TEST_F(Board, GoalkeeperShirtIsWhiteOnBlackAndNumberZeroLeavesThePatchEmpty) {
    QImage canvas(60, 60, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The painter lives in its own block because it has to finish before the image is read.
        QPainter p(&canvas);
        drawShirt(p, QImage(), 0x0000FF, 0x00FF00, 0, false, 0, 0);
    }
    for (int x = 22; x < 38; ++x)
        for (int y = 5; y < 35; ++y) ASSERT_EQ(test::pixelAt(canvas, x, y), 0x00FF00u) << x << "," << y;
    {
        // The canvas is not cleared, so the goalkeeper's patch must cover the green one left from
        // the first drawing. A leftover green pixel would fail the grey check below.
        QPainter p(&canvas);
        drawShirt(p, QImage(), 0x0000FF, 0x00FF00, 8, true, 0, 0);
    }
    bool white = false;
    for (int x = 22; x < 38; ++x)
        for (int y = 5; y < 35; ++y) {
            // Comparing the two low bytes is enough to catch both shirt colours, since each of
            // them has FF in one of these bytes and 00 in the other.
            const uint32_t c = test::pixelAt(canvas, x, y);
            ASSERT_TRUE(c == 0 || (c & 0xFF) == ((c >> 8) & 0xFF)) << "grey only";
            white = white || c == 0xFFFFFF;
        }
    EXPECT_TRUE(white);
}

// The generated world holds two clubs of one league whose kits classify alike: the away board,
// made against the home board's letters, wears the alternative kit and its colour.
TEST_F(Board, TheAwayBoardOfAClashingPairWearsTheAlternativeKit) {
    const fs::path graphics = fs::path(KVR_PROGRAM_DIR) / "update" / "grafika";
    world().graphicsFolder = graphics.string() + "/";
    std::map<std::string, std::vector<fs::path>> byLetters;
    std::string country;
    // The folder order is not fixed, so the test takes whichever country first offers a fitting
    // pair. The "repre" folder is passed over here but holds the zim.png expected below.
    for (const auto& dir : fs::directory_iterator(graphics / "dresy60")) {
        if (dir.path().filename() == "repre" || dir.path().filename() == "default") continue;
        byLetters.clear();
        for (const auto& kit : fs::directory_iterator(dir.path()))
            if (kit.path().stem().string().rfind("regio_", 0) != 0)
                byLetters[kitLettersOfFile(kit.path())].push_back(kit.path());
        for (const auto& [letters, kits] : byLetters)
            if (kits.size() >= 2 && letters.find('y') == std::string::npos)
                country = dir.path().filename().string();
        // Leaving the loop here keeps byLetters filled with the chosen country's kits, which the
        // search for the pair below relies on. Going on would clear it for the next folder.
        if (!country.empty()) break;
    }
    ASSERT_FALSE(country.empty());
    std::vector<fs::path> pair;
    for (const auto& [letters, kits] : byLetters)
        if (kits.size() >= 2 && letters.find('y') == std::string::npos) pair = kits;
    // The file's stem becomes the club key and its folder the country, which is how the board
    // finds its way back to the same picture.
    auto teamOf = [&](const fs::path& kit, int id) {
        Ttym t = lettered("BOOOOZZZZUU", id);
        t.key = kit.stem().string();
        t.country = country;
        return t;
    };
    TTeamFormation* home = board(teamOf(pair[0], 1));
    auto* away = TTeamFormation::CreateAgainstKit(owner.get(), home->kitLetters(), teamOf(pair[1], 2));
    away->setGeometry(660, 0, 560, 430);
    EXPECT_EQ(home->kitPath(), pair[0]);
    EXPECT_EQ(away->kitPath(), graphics / "dresy60" / "repre" / "zim.png");
    const QImage zim = loadKitPicture(away->kitPath());
    EXPECT_EQ(away->kitColour(), dominantKitColour(kitSampleOf(zim)));
    // A pixel of the chest below the number patch shows the alternative kit.
    const QImage shown = away->render();
    const QRect box = away->slotRect(3);
    // The point is 45 pixels down, past the patch that ends at 35. The same offset is read from
    // the box and from the picture, so the kit must be drawn unscaled at the box's corner.
    EXPECT_EQ(test::pixelAt(shown, box.x() + 35, box.y() + 45), test::pixelAt(zim, 35, 45));
    // A board made without an opponent keeps its kit.
    auto* plain = new TTeamFormation(owner.get(), teamOf(pair[1], 2));
    EXPECT_EQ(plain->kitPath(), pair[1]);
}

}  // namespace
}  // namespace kvr
