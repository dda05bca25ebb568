// The generated artwork: every picture the screens ask for is in the package and decodes at its size;
// the loose files of a country decode at the sizes their folders promise; the title menu map marks the
// buttons with the exact red values.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "../tools/worldgen/artwork_names.h"
#include "support/sample_world.h"
#include "ui/screens/title_screen_art.h"
#include "world/io/picture_package.h"

namespace fs = std::filesystem;
using namespace kvr::worldgen;

namespace kvr::test {

namespace {

const fs::path& kProgram = sampleWorld();

QImage decode(const std::string& bytes) {
    return QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

const std::map<std::string, std::string>& package() {
    static const std::map<std::string, std::string> entries = [] {
        std::map<std::string, std::string> m;
        kvr::readPicturePackage(kProgram / "data" / "grafika.kvr",
                                [&](kvr::PicturePackageEntry&& e) { m[e.name] = std::move(e.data); });
        return m;
    }();
    return entries;
}

}  // namespace

TEST(Artwork, EveryNamedPictureIsInThePackageAtItsSize) {
    const auto& entries = package();
    const auto items = expandArtworkNames();
    ASSERT_GT(items.size(), 300u);
    for (const ArtworkItem& it : items) {
        const std::string name = packageEntryName(it);
        SCOPED_TRACE(name);
        auto e = entries.find(name);
        ASSERT_NE(e, entries.end());
        const QImage img = decode(e->second);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), it.width);
        EXPECT_EQ(img.height(), it.height);
    }
    // Names are looked up lower-cased, so an entry with a capital could never be found.
    for (const auto& [name, data] : entries)
        EXPECT_EQ(name, QString::fromStdString(name).toLower().toStdString());
}

// The menu says the same with the package and without it (the title screen's own drawing).
TEST(Artwork, TitleMenuCaptionsAreOneWording) {
    using kvr::title_art::MenuItem;
    const std::pair<MenuItem, const char*> items[] = {{MenuItem::NewGame, "but_nova_hra"},
                                                      {MenuItem::Load, "but_nahrat"},
                                                      {MenuItem::Scenarios, "but_scenare"},
                                                      {MenuItem::About, "but_o_kvr"},
                                                      {MenuItem::Exit, "but_ukoncit"}};
    for (const auto& [item, icon] : items)
        EXPECT_EQ(kvr::title_art::menuItemCaption(item).toStdString(), titleMenuCaption(icon)) << icon;
    EXPECT_EQ(titleMenuCaption("but_ukoncit"), "UKONČIT");
    EXPECT_EQ(titleMenuCaption("but_nahrat"), "NAHRÁT");
}

// The title background carries nothing beside the logo and the menu: no floodlight head above the
// logo's shield, no mast under the exit button. Along a mast's line the picture would be lighter
// than the sky left and right of it all the way down; the sky's diagonal bands cross it only here
// and there, so the median tells them apart.
TEST(Artwork, TitleBackgroundHasNoFloodlightMasts) {
    const QImage start = decode(package().at("start.jpg"));
    ASSERT_EQ(start.size(), QSize(1280, 720));
    auto light = [&](int x, int y) { return qGray(start.pixel(x, y)); };
    struct Span {
        int x, fromY, toY;
    } spans[] = {{154, 72, 300}, {1126, 222, 300}};
    for (const Span& s : spans) {
        std::vector<int> rise;
        for (int y = s.fromY; y <= s.toY; ++y)
            rise.push_back(light(s.x, y) - (light(s.x - 12, y) + light(s.x + 12, y)) / 2);
        std::nth_element(rise.begin(), rise.begin() + long(rise.size() / 2), rise.end());
        EXPECT_LT(rise[rise.size() / 2], 5) << "x " << s.x;
    }
}

// The main screen's 70-pixel heading covers the top of its backgrounds: no lamp may stand just below
// it, where it would show as a grey block.
TEST(Artwork, MainBackgroundsHaveNoLampsUnderTheHeading) {
    int checked = 0;
    for (const auto& [name, bytes] : package()) {
        if (name.rfind("main", 0) != 0 || name.size() < 9 || name.substr(name.size() - 4) != ".jpg") continue;
        const QImage picture = decode(bytes);
        ASSERT_EQ(picture.size(), QSize(1280, 720)) << name;
        auto light = [&](int x, int y) { return qGray(picture.pixel(x, y)); };
        for (int x : {154, 1126})
            for (int y = 72; y <= 84; y += 4)
                EXPECT_LT(light(x, y) - (light(x - 40, y) + light(x + 40, y)) / 2, 25)
                    << name << " x " << x << " y " << y;
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

TEST(Artwork, TitleMenuMapMarksEachButtonWithItsRed) {
    const QImage map = decode(package().at("startmap.png"));
    ASSERT_EQ(map.size(), QSize(780, 665));
    // Button centres in title-screen coordinates and the red value that shows each button.
    struct Case {
        int x, y, red;
    } cases[] = {{1036 + 109, 25 + 95, 0},
                 {695 + 109, 224 + 95, 50},
                 {524 + 109, 323 + 95, 100},
                 {865 + 109, 323 + 95, 150},
                 {695 + 109, 423 + 95, 200},
                 {510, 5, 255},
                 {1270, 650, 255}};
    for (const Case& c : cases) EXPECT_EQ(qRed(map.pixel(c.x - 500, c.y)), c.red) << c.x << "," << c.y;
}

TEST(Artwork, LooseFilesOfOneCountryDecodeAtTheirFolderSizes) {
    const fs::path graphics = kProgram / "update" / "grafika";
    const std::map<std::string, QSize> sizes = {
        {"znaky22", {22, 22}},  {"znaky50", {50, 50}},    {"znaky135", {135, 135}},    {"dresy18", {18, 18}},
        {"dresy60", {60, 60}},  {"stadiony", {284, 222}}, {"repstadiony", {284, 222}}, {"vlajky10", {15, 10}},
        {"vlajky14", {21, 14}}, {"vlajky24", {36, 24}},   {"vlajky123", {123, 82}},    {"asoc50", {50, 50}},
        {"narodni", {50, 50}},  {"cup20", {20, 20}},      {"repmots", {271, 200}}};
    int checked = 0;
    for (const auto& [folder, size] : sizes) {
        std::vector<fs::path> files;
        for (const fs::path& p : {graphics / folder / "CZE", graphics / folder / "cze"})
            if (fs::is_directory(p))
                for (const auto& f : fs::directory_iterator(p)) files.push_back(f.path());
        for (const char* ext : {".png", ".jpg"})
            if (fs::exists(graphics / folder / (std::string("CZE") + ext)))
                files.push_back(graphics / folder / (std::string("CZE") + ext));
        if (folder == "cup20")
            for (const auto& f : fs::directory_iterator(graphics / folder)) files.push_back(f.path());
        EXPECT_FALSE(files.empty()) << folder;
        for (const fs::path& f : files) {
            const QImage img(QString::fromStdString(f.string()));
            ASSERT_FALSE(img.isNull()) << f;
            EXPECT_EQ(img.size(), size) << f;
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
    // Default and clash shirts.
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(QImage(QString::fromStdString(
                             (graphics / "dresy18" / "default" / (std::to_string(n) + ".png")).string()))
                      .size(),
                  QSize(18, 18));
        EXPECT_EQ(QImage(QString::fromStdString(
                             (graphics / "dresy60" / "default" / (std::to_string(n) + ".png")).string()))
                      .size(),
                  QSize(60, 60));
    }
    for (const char* alt : {"zim.png", "fij.png", "cze.png"})
        EXPECT_EQ(QImage(QString::fromStdString((graphics / "dresy60" / "repre" / alt).string())).size(),
                  QSize(60, 60))
            << alt;
}

// A colour in CIE L*a*b* (D65), where distances follow what the eye tells apart.
std::array<double, 3> lab(QRgb c) {
    auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double r = linear(qRed(c)), g = linear(qGreen(c)), b = linear(qBlue(c));
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505,
                           0.2126 * r + 0.7152 * g + 0.0722 * b,
                           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089};
    double f[3];
    for (int i = 0; i < 3; ++i) f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116.0;
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// Every country flies a flag of its own: two flags that differ only in the shades of their colours
// (a darker green for a green) are one flag to the eye, so a share of the pixels must differ in
// colour clearly.
TEST(Artwork, NoTwoCountriesShareAFlag) {
    const fs::path folder = kProgram / "update" / "grafika" / "vlajky123";
    std::vector<std::pair<std::string, std::vector<std::array<double, 3>>>> flags;
    for (const auto& f : fs::directory_iterator(folder)) {
        const QImage img =
            QImage(QString::fromStdString(f.path().string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), QSize(123, 82)) << f.path();
        std::vector<std::array<double, 3>> pixels;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) pixels.push_back(lab(img.pixel(x, y)));
        flags.emplace_back(f.path().stem().string(), std::move(pixels));
    }
    ASSERT_GT(flags.size(), 30u);
    for (size_t i = 0; i < flags.size(); ++i)
        for (size_t j = i + 1; j < flags.size(); ++j) {
            const auto& a = flags[i].second;
            const auto& b = flags[j].second;
            size_t differing = 0;
            for (size_t k = 0; k < a.size(); ++k)
                differing += std::hypot(a[k][0] - b[k][0], a[k][1] - b[k][1], a[k][2] - b[k][2]) > 35;
            EXPECT_GT(differing * 50, a.size()) << flags[i].first << " " << flags[j].first;
        }
}

TEST(Artwork, ShirtChestsAreReadableByTheKitSampler) {
    // The kit routines sample x 30..39, y 35..54 and skip pure white, pure black and (49, 49, 49);
    // a shirt whose chest were all skipped would lose its colour.
    const fs::path kits = kProgram / "update" / "grafika" / "dresy60";
    int shirts = 0;
    for (const auto& dir : fs::directory_iterator(kits)) {
        for (const auto& f : fs::directory_iterator(dir.path())) {
            const QImage img(QString::fromStdString(f.path().string()));
            ASSERT_FALSE(img.isNull()) << f.path();
            int kept = 0;
            for (int x = 30; x <= 39; ++x)
                for (int y = 35; y <= 54; ++y) {
                    const QRgb c = img.pixel(x, y);
                    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
                    const bool skipped = (r == 49 && g == 49 && b == 49) || (r < 2 && g < 2 && b < 2) ||
                                         (r > 253 && g > 253 && b > 253);
                    if (!skipped && qAlpha(c) == 255) ++kept;
                }
            EXPECT_EQ(kept, 200) << f.path();
            ++shirts;
        }
    }
    EXPECT_GT(shirts, 50);
}

}  // namespace kvr::test
