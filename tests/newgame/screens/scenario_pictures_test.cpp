// A scenario's pictures as the player meets them, played from the title screen's world. A file of a
// picture folder that is no picture of its kind is refused at the start, in one sentence naming the
// folder and the file, and nothing starts; a picture that breaks after the start, or whose data is
// damaged though its header reads, shows the empty frame of a missing file, while the main screen's
// refresh and "POKRAČOVAT" go on.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>

#include "core/strings.h"
#include "mainscreen/main_panels.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/stadium_dialog.h"
#include "newgame/screens/scenario_start_screen.h"
#include "squad/screens/team_screen.h"
#include "support/damaged_pictures.h"
#include "support/grouped_numbers.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world_walk.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_formation.h"
#include "world/formatting.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/scenario.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBase = "zachrana";
const std::string kNotAPicture = "Tohle není obrázek, jen text s koncovkou obrázku.";

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

// The PNG with a byte of its header (the width) overwritten: the header's checksum fails.
std::string headerChecksumFails(std::string png) {
    png[16 + 3] = char(png[16 + 3] + 1);
    return png;
}

QImage pixels(const QPixmap& p) {
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The error output without the notes of the test's offscreen platform ("This plugin does not support
// raise()" when a dialog comes up).
std::string withoutPlatformNotes(const std::string& output) {
    std::string kept;
    for (size_t at = 0; at < output.size();) {
        const size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        if (!line.starts_with("This plugin does not support")) kept += line + "\n";
        at = end + 1;
    }
    return kept;
}

struct ScenarioPictures : SampleWorldWalk {
    ScenarioPictures() : SampleWorldWalk("scenario_pictures") {}
    QtUiPort port;
    fs::path root;
    std::string club, country;  // the scenario's club and its country code, as the world writes them
    int32_t teamId = 0;         // the club's

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261215u));
        root = userDir / "scenare";
        fs::create_directories(root);
        fs::copy(fs::path(world().scenarioFolder) / kBase, root / kBase, fs::copy_options::recursive);
        world().scenarioFolder = root.string() + "/";
        club = readScenarioFolder(root, kBase).teamKey.str();
        Ttym team;
        findTeam(club, team);
        country = team.country.str();
        teamId = team.id;
    }
    std::string filledIn(std::string text) const {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{club}", club},
                                          {"{country}", country},
                                          {"{lower}", toLower(country)}})
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), value);
        return text;
    }
    // The scenario's own copy of a picture of the world, as a scenario brings it.
    void bringWorldsPicture(const std::string& relative) {
        const fs::path to = root / kBase / relative;
        fs::create_directories(to.parent_path());
        fs::copy_file(sampleWorld() / "update" / "grafika" / relative, to);
    }
};

// One row per picture folder a scenario may bring, and its own picture and icon.
TEST_F(ScenarioPictures, ANonPictureInAnyPictureFolderIsRefusedAtTheStart) {
    QImage tall(1, kMaxPictureSide + 1, QImage::Format_Mono);
    tall.fill(0);
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    struct Row {
        std::string file;
        std::string bytes;
        std::string problem;
    };
    const Row rows[] = {
        {"znaky22/{country}/{club}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"znaky50/{country}/{club}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"znaky135/{country}/{club}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"dresy18/{country}/{club}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"dresy60/{country}/{club}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"dresy60/repre/{lower}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"vlajky10/{country}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"vlajky14/{country}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"vlajky24/{country}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"vlajky123/{country}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"asoc50/{country}.png", kNotAPicture, "nejde o obrázek PNG"},
        {"narodni/{lower}/{lower}pohar.png", kNotAPicture, "nejde o obrázek PNG"},
        {"cup20/l.png", kNotAPicture, "nejde o obrázek PNG"},
        {"stadiony/{country}/{club}.jpg", kNotAPicture, "nejde o obrázek JPEG"},
        {"repstadiony/{country}.jpg", kNotAPicture, "nejde o obrázek JPEG"},
        {"repmots/{country}.jpg", kNotAPicture, "nejde o obrázek JPEG"},
        {"motiv.jpg", kNotAPicture, "nejde o obrázek JPEG"},
        {"icon.png", kNotAPicture, "nejde o obrázek PNG"},
        // A picture of another kind than its name says, and one larger than the game shows.
        {"znaky135/{country}/{club}.png", encoded(photo, "JPG"), "nejde o obrázek PNG"},
        {"stadiony/{country}/{club}.jpg", encoded(photo, "PNG"), "nejde o obrázek JPEG"},
        {"znaky135/{country}/{club}.png", encoded(tall, "PNG"),
         "obrázek má 1 × 4,097 bodů, nejvýše 4,096 × 4,096"},
        // A PNG damaged before its picture data: its header's checksum fails, or it ends there.
        {"znaky135/{country}/{club}.png", headerChecksumFails(encoded(photo, "PNG")),
         "obrázek PNG je poškozený"},
        {"dresy60/{country}/{club}.png", damagedPicture(encoded(photo, "PNG"), PictureDamage::cutAfterHeader),
         "obrázek PNG je poškozený"},
        // Chunks before the picture data that libpng refuses on the error output, under right checksums.
        {"znaky50/{country}/{club}.png",
         pngWithChunkList(encoded(photo.convertToFormat(QImage::Format_Indexed8), "PNG"),
                          [](std::vector<PngChunk>& chunks) {
                              for (PngChunk& c : chunks)
                                  if (c.type == "PLTE") c.data += 'x';  // no whole entries
                          }),
         "obrázek PNG je poškozený"},
        {"vlajky24/{country}.png",
         pngWithChunkList(encoded(photo, "PNG"),
                          [](std::vector<PngChunk>& chunks) {
                              chunks.insert(chunks.begin() + 1, {"KVRx", "abc"});  // critical, unknown
                          }),
         "obrázek PNG je poškozený"},
    };
    GuiDriver gui;
    int index = 0;
    for (const Row& row : rows) {
        const std::string file = filledIn(row.file);
        SCOPED_TRACE(file);
        const std::string folder = "obrazek" + std::to_string(++index);
        fs::copy(root / kBase, root / folder, fs::copy_options::recursive);
        fs::create_directories((root / folder / file).parent_path());
        writeBytesToFile(root / folder / file, row.bytes);

        gui.answerBox("Scénář", "OK");
        EXPECT_FALSE(startScenario(readScenarioFolder(root, folder)));
        EXPECT_TRUE(gui.idle());
        ASSERT_FALSE(gui.seen().empty());
        EXPECT_EQ(gui.seen().back().text.toStdString(),
                  "Scénář " + folder + ", soubor " + file + ": " + row.problem);
        expectNumbersGrouped(row.problem);
        EXPECT_FALSE(world().scenarioMode);
        EXPECT_EQ(world().userTeamSlot, 0);
    }
}

// BMPs of every info header the format has pass the start, among them those of 52 and 56 bytes that
// hold their colour masks in the header, and a plain one of 24-bit pixels under the 56-byte header.
TEST_F(ScenarioPictures, ABmpOfEveryHeaderPassesTheStart) {
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const std::string bmp = encoded(photo, "BMP");
    for (const uint32_t size : {40u, 52u, 56u, 108u, 124u})
        writeBytesToFile(root / kBase / ("obrazek" + std::to_string(size) + ".bmp"),
                         bitfieldsBmp(bmp, {}, size));
    writeBytesToFile(root / kBase / "obrazek24.bmp", bmpWithInfoHeader(bmp, 56));
    GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    EXPECT_TRUE(startScenario(readScenarioFolder(root, kBase)));
    EXPECT_TRUE(gui.idle());
    EXPECT_TRUE(world().scenarioMode);
    for (const GuiDriver::Seen& seen : gui.seen())
        EXPECT_EQ(seen.text.indexOf("obrazek"), -1) << seen.text.toStdString();
}

// The club's crests, shirt and stadium photo come with the scenario and pass the start; then their
// files are damaged, and once their pictures are dropped from the cache (as the least recently used
// are) they are read again: the team box, the team screen and the stadium dialog show the frames of
// missing files, and the refresh and the press go on.
TEST_F(ScenarioPictures, PicturesBrokenAfterTheStartAreEmptyFramesAndThePressGoesOn) {
    const std::string crest135 = filledIn("znaky135/{country}/{club}.png"),
                      crest50 = filledIn("znaky50/{country}/{club}.png"),
                      kit = filledIn("dresy60/{country}/{club}.png"),
                      stadium = filledIn("stadiony/{country}/{club}.jpg");
    for (const std::string& file : {crest135, crest50, kit, stadium}) bringWorldsPicture(file);
    GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    ASSERT_TRUE(startScenario(readScenarioFolder(root, kBase)));
    EXPECT_TRUE(gui.idle());
    ASSERT_TRUE(screen->isVisible());
    World& w = world();
    auto* znak = screen->findChild<TImage*>("znak");
    auto* logo = screen->findChild<TImage*>("logoImg");
    auto* shirt = screen->findChild<TImage*>("teamShirtImg");
    ASSERT_TRUE(znak && logo && shirt);
    const QImage worldsCrest(
        QString::fromStdString((sampleWorld() / "update" / "grafika" / crest135).string()));
    EXPECT_EQ(pixels(znak->picture()), worldsCrest.convertToFormat(QImage::Format_ARGB32));

    for (const std::string& file : {crest135, crest50, kit, stadium})
        writeBytesToFile(root / kBase / file, kNotAPicture);
    forgetWorldPictures();
    screen->refreshMainScreen();
    EXPECT_EQ(pixels(znak->picture()), pixels(getIcon("znak_135")));
    EXPECT_EQ(pixels(logo->picture()), pixels(getIcon("znak_50")));
    const QImage defaultShirt(QString::fromStdString(
        (sampleWorld() / "update" / "grafika" / defaultKitPath(teamBox(w).teamId, 60)).string()));
    EXPECT_EQ(pixels(shirt->picture()), defaultShirt.convertToFormat(QImage::Format_ARGB32));

    const int32_t day = w.dayIndex;
    const size_t seen = gui.seen().size();
    sendClick(screen->pokrrb, {20, 10});
    EXPECT_TRUE(gui.idle());
    EXPECT_GT(w.dayIndex, day);
    for (size_t i = seen; i < gui.seen().size(); ++i)
        EXPECT_EQ(gui.seen()[i].text.indexOf("nelze posunout"), -1) << gui.seen()[i].text.toStdString();
    EXPECT_EQ(pixels(znak->picture()), pixels(getIcon("znak_135")));

    const QImage genericStadium = pixels(getIcon("default_stadium"));
    bool dialogShown = false;
    gui.onForm("stadionf", [&](QWidget* f) {
        dialogShown = true;
        auto* d = static_cast<Tstadionf*>(f);
        EXPECT_EQ(pixels(d->stadionImg->picture()), genericStadium);
        sendClick(d->zpetBtn, {10, 10});
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        EXPECT_EQ(pixels(t->stadiumImg->picture()), genericStadium);
        sendClick(t->stadiumBtn, {10, 10});
        t->zpetbClick();
    });
    sendClick(screen->findChild<TLink*>("mujTymLbl"), {10, 5});
    EXPECT_TRUE(gui.idle());
    EXPECT_TRUE(dialogShown);
}

// The club's stadium photo, crest and kit damaged after the start (cut short, cut right after the
// header, overwritten in the middle), the scenario's own copies and then the world's: their headers
// read, and a JPEG decoder would show the photo grey where its data failed, yet the team screen and the
// stadium dialog show "default_stadium", the crest its empty frame and the formation board the club's
// default kit, and nothing reaches the error output. In developer mode the decoder's words are in the
// developer log, each picture named by its path from the picture folder.
TEST_F(ScenarioPictures, DamagedPicturesShowTheirFallbackAndTheDecoderSpeaksOnlyInTheDeveloperLog) {
    const std::string stadium = filledIn("stadiony/{country}/{club}.jpg"),
                      crest = filledIn("znaky50/{country}/{club}.png"),
                      kit = filledIn("dresy60/{country}/{club}.png");
    for (const std::string& file : {stadium, crest, kit}) bringWorldsPicture(file);
    GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    ASSERT_TRUE(startScenario(readScenarioFolder(root, kBase)));
    EXPECT_TRUE(gui.idle());
    // The world's pictures come from a graphics folder of the test's own, which it may damage.
    const fs::path worldCopy = userDir.path() / "program";
    const fs::path worldsGraphics = worldCopy / "update" / "grafika";
    for (const std::string& file : {stadium, crest, kit}) {
        fs::create_directories((worldsGraphics / file).parent_path());
        fs::copy_file(sampleWorld() / "update" / "grafika" / file, worldsGraphics / file);
    }
    fs::copy(sampleWorld() / "update" / "grafika" / "dresy60" / "default",
             worldsGraphics / "dresy60" / "default");
    initGraphicsFolder(world(), worldCopy);

    struct Shown {
        QImage stadium, crest, dialogStadium, board;
        fs::path kit;
        QRect defender;  // a defender's shirt on the board
    };
    auto showTeamScreen = [&] {
        Shown shown;
        gui.onForm("stadionf", [&](QWidget* f) {
            auto* d = static_cast<Tstadionf*>(f);
            shown.dialogStadium = pixels(d->stadionImg->picture());
            sendClick(d->zpetBtn, {10, 10});
        });
        gui.onForm("sestf", [&](QWidget* f) {
            auto* t = static_cast<Tsestf*>(f);
            shown.stadium = pixels(t->stadiumImg->picture());
            shown.crest = pixels(t->crestImg->picture());
            shown.kit = t->formationBoard->kitPath().lexically_normal();
            shown.board = t->formationBoard->render().convertToFormat(QImage::Format_ARGB32);
            shown.defender = t->formationBoard->slotRect(2);
            sendClick(t->stadiumBtn, {10, 10});
            t->zpetbClick();
        });
        sendClick(screen->findChild<TLink*>("mujTymLbl"), {10, 5});
        EXPECT_TRUE(gui.idle());
        return shown;
    };
    // The board wears the kit: every opaque pixel of the shirt below its number patch (and left of the
    // marks drawn over its corner) is the kit's own.
    auto wears = [](const Shown& shown, const fs::path& file) {
        const QImage kit =
            QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
        if (kit.isNull() || shown.defender.isNull()) return false;
        for (int y = 36; y < kit.height(); ++y)
            for (int x = 0; x < 36; ++x)
                if (qAlpha(kit.pixel(x, y)) == 255 &&
                    shown.board.pixel(shown.defender.x() + x, shown.defender.y() + y) != kit.pixel(x, y))
                    return false;
        return true;
    };
    const fs::path defaultKit = worldsGraphics / defaultKitPath(std::abs(teamId % 10), 60);
    const Shown whole = showTeamScreen();
    const QImage genericStadium = pixels(getIcon("default_stadium")), emptyCrest = pixels(getIcon("znak_50"));
    EXPECT_NE(whole.stadium, genericStadium);
    EXPECT_NE(whole.dialogStadium, genericStadium);
    EXPECT_NE(whole.crest, emptyCrest);
    EXPECT_EQ(whole.kit, (root / kBase / kit).lexically_normal());
    EXPECT_TRUE(wears(whole, root / kBase / kit));
    EXPECT_FALSE(wears(whole, defaultKit));

    for (const bool scenarios : {true, false}) {
        const fs::path folder = scenarios ? root / kBase : worldsGraphics;
        for (const PictureDamage damage : {PictureDamage::cutTo40Percent, PictureDamage::cutAfterHeader,
                                           PictureDamage::overwrittenInTheMiddle}) {
            SCOPED_TRACE(std::string(scenarios ? "the scenario's " : "the world's ") + damageName(damage));
            for (const std::string& file : {stadium, crest, kit}) {
                const std::string original = readBytesFromFile(sampleWorld() / "update" / "grafika" / file);
                writeBytesToFile(folder / file, damagedPicture(original, damage));
            }
            EXPECT_EQ(scenarioPictureProblem(readBytesFromFile(folder / stadium), ".jpg"), "");
            forgetWorldPictures();
            testing::internal::CaptureStderr();
            const Shown shown = showTeamScreen();
            EXPECT_EQ(withoutPlatformNotes(testing::internal::GetCapturedStderr()), "");
            EXPECT_EQ(shown.stadium, genericStadium);
            EXPECT_EQ(shown.dialogStadium, genericStadium);
            EXPECT_EQ(shown.crest, emptyCrest);
            EXPECT_EQ(shown.kit, defaultKit.lexically_normal());
            EXPECT_TRUE(wears(shown, defaultKit));
        }
        // The world's own copies are what shows once the scenario's are gone.
        for (const std::string& file : {stadium, crest, kit}) fs::remove(root / kBase / file);
    }

    World& w = world();
    w.developerMode = w.consoleLog = true;
    forgetWorldPictures();
    testing::internal::CaptureStderr();
    const Shown shown = showTeamScreen();
    const std::string log = testing::internal::GetCapturedStderr();
    w.developerMode = w.consoleLog = false;
    EXPECT_EQ(shown.stadium, genericStadium);
    EXPECT_NE(log.find("Obrázek \"" + stadium + "\" nelze přečíst: qt.gui.imageio.jpeg: "), std::string::npos)
        << log;
    EXPECT_NE(log.find("Obrázek \"" + crest + "\" nelze přečíst: blok IDAT PNG je poškozený"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Obrázek \"" + kit + "\" nelze přečíst: blok IDAT PNG je poškozený"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace kvr::test
