// A scenario's pictures as the player meets them, played from the title screen's world. A file of a
// picture folder that is no picture of its kind is refused at the start, in one sentence naming the
// folder and the file, and nothing starts.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "core/strings.h"
#include "newgame/screens/scenario_start_screen.h"
#include "support/gui_driver.h"
#include "support/sample_world_walk.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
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

struct ScenarioPictures : SampleWorldWalk {
    ScenarioPictures() : SampleWorldWalk("scenario_pictures") {}
    QtUiPort port;
    fs::path root;
    std::string club, country;  // the scenario's club and its country code, as the world writes them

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
    }
    std::string filledIn(std::string text) const {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{club}", club},
                                          {"{country}", country},
                                          {"{lower}", toLower(country)}})
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), value);
        return text;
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
         "obrázek má 1 × 4097 bodů, nejvýše 4096 × 4096"},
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
        EXPECT_FALSE(world().scenarioMode);
        EXPECT_EQ(world().userTeamSlot, 0);
    }
}

}  // namespace
}  // namespace kvr::test
