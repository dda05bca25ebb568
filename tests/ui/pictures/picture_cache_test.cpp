// The picture package's caches, the loose-file loaders and the pictures of the world's arrays.
#include "ui/pictures/picture_cache.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <QBuffer>
#include <QDirIterator>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "support/damaged_pictures.h"
#include "support/grouped_numbers.h"
#include "support/temp_folder.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/picture_box.h"
#include "ui/pictures/frame_pictures.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/kit_pictures.h"
#include "world/io/picture_package.h"
#include "world/world_state.h"

namespace kvr::test {

namespace fs = std::filesystem;

namespace {

std::string encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string solidPicture(int w, int h, QRgb color, const char* format) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return encode(image, format);
}

std::string png(int w, int h, QRgb color) {
    return solidPicture(w, h, color, "PNG");
}
std::string jpg(int w, int h, QRgb color) {
    return solidPicture(w, h, color, "JPG");
}

// A 1 x 1 GIF (Qt reads GIF but cannot write it).
std::string gif() {
    const unsigned char bytes[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,    1,    0,    0x80, 0,
                                   0,   0xFF, 0xFF, 0xFF, 0,   0,   0, 0x2C, 0,    0,    0,    0,
                                   1,   0,    1,    0,    0,   2,   2, 0x44, 0x01, 0x00, 0x3B};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

QRgb pixel(const QPixmap& p, int x = 0, int y = 0) {
    return p.toImage().pixel(x, y) | 0xFF000000u;
}

bool near(QRgb a, QRgb b) {  // JPEG is lossy
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF808080;

// The lines of a log.
size_t lineCount(const std::string& log) {
    return size_t(std::count(log.begin(), log.end(), '\n'));
}

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        clearPictureCache();
        initGraphicsFolder(world(), root);
        world().scenarioFolder = (root / "scenare").string() + "/";
        world().scenario.folder = "jaro";
    }
    void TearDown() override {
        clearPictureCache();
        resetWorld();
    }
    fs::path package(const std::vector<std::pair<std::string, std::string>>& entries) {
        const fs::path file = root / "grafika.kvr";
        writePicturePackage(file, entries);
        return file;
    }
    void put(const fs::path& relative, const std::string& bytes) {
        const fs::path file = relative.is_absolute() ? relative : root / "update" / "grafika" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // An entry of the picture arrays whose file holds these bytes.
    PictureRef entry(const std::string& name, const std::string& bytes) {
        put(root / "entries" / name, bytes);
        return std::make_shared<const PictureSource>(PictureSource{(root / "entries" / name).string()});
    }
    // The interface pictures the loaders fall back on.
    void loadStandardPackage() {
        ASSERT_EQ(loadPicturePackage(package({{"empty.png", png(1, 1, kGrey)},
                                              {"znak_50.png", png(50, 50, kGreen)},
                                              {"znak_22.png", png(22, 22, kGreen)},
                                              {"default.jpg", jpg(40, 30, kBlue)},
                                              {"start.jpg", jpg(40, 30, kRed)}})),
                  "");
    }
    std::string captureLog(const std::function<void()>& f) {
        world().developerMode = world().consoleLog = true;
        testing::internal::CaptureStderr();
        f();
        const std::string log = testing::internal::GetCapturedStderr();
        world().developerMode = world().consoleLog = false;
        return log;
    }
    // A crest that cannot be shown: the fallback ("znak_50"), and decoded afresh, one line in the
    // developer log naming its file and what is wrong with it.
    void expectCrestFallbackLoggedOnce(Picture& crest, const std::string& name, const std::string& logged) {
        EXPECT_EQ(crest.image.pixel(0, 0), kGreen);  // "znak_50"
        forgetWorldPictures();
        const std::string log = captureLog([&] { loadCrest(crest, "znaky50", "CZE", name, QSize(50, 50)); });
        EXPECT_EQ(lineCount(log), 1u) << log;
        EXPECT_NE(log.find("Obrázek \"znaky50/CZE/" + name + ".png\" nelze přečíst: " + logged),
                  std::string::npos)
            << log;
    }
    TempFolder temp{"pictures"};
    fs::path root = temp.path();
};

}  // namespace

TEST_F(PictureCacheTest, EmptyPackageLeavesTheCachesEmptyAndTheLookupFailsAtTheEmptyIcon) {
    EXPECT_EQ(loadPicturePackage(package({})), "");
    EXPECT_EQ(iconCacheSize(), 0);
    EXPECT_EQ(backgroundCacheSize(), 0);
    QPixmap icon;
    const std::string log = captureLog([&] { icon = getIcon("dialog_info"); });
    EXPECT_TRUE(icon.isNull());
    EXPECT_NE(log.find("Not found icon, dialog_info.png"), std::string::npos) << log;
    EXPECT_NE(log.find("Key \"empty.png\" not found"), std::string::npos) << log;
    EXPECT_TRUE(getBackground("start").isNull());
}

TEST_F(PictureCacheTest, EntriesGoToTheirCachesUnderTheStoredName) {
    const std::string error = loadPicturePackage(package({
        {"empty.png", png(1, 1, kGrey)},
        {"dialog_info.png", png(32, 32, kRed)},
        {"Upper.png", png(8, 8, kBlue)},       // can never be asked for
        {"readme.txt", "not a picture"},       // skipped
        {"hidden.bmp", "BM not read either"},  // skipped
        {"after_skip.png", png(4, 4, kGreen)},
        {"zero.png", ""},  // an empty entry holds nothing to show
        {"default.jpg", jpg(40, 30, kBlue)},
        {"start.jpg", jpg(40, 30, kRed)},
        {"spinner.gif", gif()},
        {"dialog_info.png", png(16, 16, kGreen)},  // a later entry replaces an earlier one
    }));
    EXPECT_EQ(error, "");
    EXPECT_EQ(iconCacheSize(), 5);  // empty, dialog_info, Upper, after_skip, spinner
    EXPECT_EQ(backgroundCacheSize(), 2);
    EXPECT_TRUE(iconCacheContains("Upper.png"));
    EXPECT_FALSE(iconCacheContains("zero.png"));

    // Requests are lower-cased: any case of a lower-case entry is found ...
    for (const char* name : {"dialog_info", "DIALOG_INFO", "Dialog_Info"}) {
        const QPixmap icon = getIcon(name);
        EXPECT_EQ(icon.width(), 16) << name;
        EXPECT_EQ(pixel(icon), kGreen) << name;
    }
    // ... while the upper-case entry answers the empty icon with a log line.
    QPixmap upper;
    const std::string log = captureLog([&] { upper = getIcon("Upper"); });
    EXPECT_EQ(upper.width(), 1);
    EXPECT_NE(log.find("Not found icon, upper.png"), std::string::npos) << log;
    EXPECT_EQ(getIcon("after_skip").width(), 4);

    EXPECT_TRUE(near(pixel(getBackground("START")), kRed));
    EXPECT_TRUE(near(pixel(getBackground("no_such_background")), kBlue));  // "default.jpg"
    EXPECT_EQ(getGif("Spinner").firstFrame.width(), 1);
    EXPECT_FALSE(getGif("spinner").data.isEmpty());
    try {
        getGif("missing");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Key \"missing.gif\" not found");
    }
    // The frame's screens get their backgrounds from the package too; the empty icon's bytes are
    // the arrays' placeholder.
    EXPECT_TRUE(world().pictures.emptyIcon && !world().pictures.emptyIcon->empty());
}

TEST_F(PictureCacheTest, BrokenPackageKeepsThePicturesReadBeforeTheFault) {
    const fs::path file = package(
        {{"empty.png", png(1, 1, kGrey)}, {"first.png", png(2, 2, kRed)}, {"second.png", png(3, 3, kGreen)}});
    const auto size = fs::file_size(file);
    fs::resize_file(file, size - 10);
    EXPECT_NE(loadPicturePackage(file), "");
    EXPECT_TRUE(iconCacheContains("first.png"));
    EXPECT_FALSE(iconCacheContains("second.png"));
    EXPECT_EQ(getIcon("nothing").width(), 1);  // the empty icon was read before the fault

    // An entry that is no picture stops the reading too.
    EXPECT_NE(loadPicturePackage(package(
                  {{"good.png", png(2, 2, kRed)}, {"bad.png", "garbage"}, {"late.png", png(2, 2, kRed)}})),
              "");
    EXPECT_TRUE(iconCacheContains("good.png"));
    EXPECT_FALSE(iconCacheContains("late.png"));

    EXPECT_NE(loadPicturePackage(root / "missing.kvr"), "");
    EXPECT_EQ(iconCacheSize(), 0);
}

// The main screen shows another background every day: only the last few stay decoded, so memory
// stays flat, and an evicted one decodes again when it comes back.
TEST_F(PictureCacheTest, OnlyTheBackgroundsUsedLastStayDecoded) {
    std::vector<std::pair<std::string, std::string>> entries{{"default.jpg", jpg(40, 30, kBlue)}};
    for (int i = 1; i <= 20; ++i) entries.push_back({"main" + std::to_string(i) + ".jpg", jpg(40, 30, kRed)});
    ASSERT_EQ(loadPicturePackage(package(entries)), "");
    for (int i = 1; i <= 20; ++i) {
        EXPECT_TRUE(near(pixel(getBackground("main" + std::to_string(i))), kRed)) << i;
        EXPECT_LE(decodedBackgroundCount(), 6) << i;
    }
    EXPECT_TRUE(backgroundDecoded("main20.jpg"));
    EXPECT_FALSE(backgroundDecoded("main1.jpg"));
    const QPixmap again = getBackground("main1");
    EXPECT_TRUE(near(pixel(again), kRed));
    EXPECT_EQ(again.size(), QSize(40, 30));
    EXPECT_EQ(getBackground("main1").cacheKey(), again.cacheKey());  // kept while in use
}

TEST_F(PictureCacheTest, BackgroundIsDecodedOnFirstUseAndSharedAfterwards) {
    // Without its quantisation tables a JPEG still tells its size but cannot be decoded.
    const std::string whole = jpg(40, 30, kGreen);
    std::string noTables = whole.substr(0, 2);
    for (size_t at = 2; at + 4 <= whole.size();) {
        const size_t length =
            2 + (static_cast<uint8_t>(whole[at + 2]) << 8 | static_cast<uint8_t>(whole[at + 3]));
        if (static_cast<uint8_t>(whole[at + 1]) == 0xDA) {
            noTables += whole.substr(at);
            break;
        }
        if (static_cast<uint8_t>(whole[at + 1]) != 0xDB) noTables += whole.substr(at, length);
        at += length;
    }
    EXPECT_EQ(
        loadPicturePackage(package(
            {{"default.jpg", jpg(40, 30, kBlue)}, {"start.jpg", jpg(40, 30, kRed)}, {"cut.jpg", noTables}})),
        "");
    for (const char* key : {"default.jpg", "start.jpg", "cut.jpg"})
        EXPECT_FALSE(backgroundDecoded(key)) << key;

    const QPixmap first = getBackground("start");
    EXPECT_TRUE(backgroundDecoded("start.jpg"));
    EXPECT_FALSE(backgroundDecoded("default.jpg"));
    EXPECT_TRUE(near(pixel(first), kRed));
    EXPECT_EQ(getBackground("Start").cacheKey(), first.cacheKey());
    EXPECT_EQ(loadBackgroundPicture("start").cacheKey(), first.cacheKey());

    // Data that fails only when decoded is logged once and answers the default background.
    QPixmap cut;
    const std::string log = captureLog([&] { cut = getBackground("cut"); });
    EXPECT_NE(log.find("\"cut.jpg\" je poškozený"), std::string::npos) << log;
    EXPECT_TRUE(near(pixel(cut), kBlue));
    EXPECT_EQ(captureLog([&] { cut = getBackground("cut"); }), "");
    EXPECT_EQ(cut.cacheKey(), getBackground("default").cacheKey());

    // A JPEG entry without a readable header stops the reading, as any undecodable picture does.
    EXPECT_NE(loadPicturePackage(package(
                  {{"good.jpg", jpg(4, 4, kRed)}, {"bad.jpg", "garbage"}, {"late.jpg", jpg(4, 4, kRed)}})),
              "");
    EXPECT_TRUE(backgroundCacheContains("good.jpg"));
    EXPECT_FALSE(backgroundCacheContains("late.jpg"));
}

TEST_F(PictureCacheTest, CrestLoadersFallBackByFolder) {
    loadStandardPackage();
    put("znaky50/CZE/sparta.png", png(50, 50, kRed));
    struct Case {
        const char* folder;
        const char* name;
        bool found;
        int width;
        QRgb color;
    };
    const Case cases[] = {
        {"znaky50", "sparta", true, 50, kRed},    {"znaky50", "slavia", false, 50, kGreen},
        {"znaky22", "slavia", false, 22, kGreen}, {"dresy18", "slavia", false, 1, kGrey},
        {"znaky135", "slavia", false, 1, kGrey},  // no "znak_135" in this package: the empty icon
    };
    for (const auto& c : cases) {
        Picture p;
        EXPECT_EQ(loadCrest(p, c.folder, "CZE", c.name, QSize(50, 50)), c.found) << c.folder << c.name;
        EXPECT_EQ(p.image.width(), c.width) << c.folder << c.name;
        EXPECT_EQ(p.image.pixel(0, 0) | 0xFF000000u, c.color) << c.folder << c.name;
    }
    EXPECT_EQ(crestPlaceholder("znaky135"), "znak_135");
    // A key that would climb out of the folder is never looked up.
    put(root / "update" / "secret.png", png(5, 5, kRed));
    Picture p;
    EXPECT_FALSE(loadCrest(p, "znaky50", "..", "../secret", QSize(50, 50)));
}

// A file that is no picture shows what a missing one shows, with one line in the developer log; a
// picture larger than its place comes at the place, and showing it again reads and decodes nothing.
TEST_F(PictureCacheTest, LoadersShowTheirFallbackForAFileTheyCannotDecodeAndKeepWhatTheyDecoded) {
    loadStandardPackage();
    put("znaky50/CZE/broken.png", "not a png");
    put("stadiony/CZE/broken.jpg", png(30, 30, kRed).substr(0, 40));  // cut short in its data
    Picture p;
    const std::string log =
        captureLog([&] { EXPECT_FALSE(loadCrest(p, "znaky50", "CZE", "broken", QSize(50, 50))); });
    EXPECT_EQ(p.image.size(), QSize(50, 50));
    EXPECT_EQ(p.image.pixel(0, 0), kGreen);  // "znak_50"
    const size_t named = log.find("znaky50/CZE/broken.png");
    EXPECT_NE(named, std::string::npos) << log;
    EXPECT_EQ(log.find("znaky50/CZE/broken.png", named + 1), std::string::npos) << log;  // one line
    EXPECT_EQ(captureLog([&] { loadCrest(p, "znaky50", "CZE", "broken", QSize(50, 50)); }), "");
    loadSubfolderJpeg(p, "stadiony", "CZE", "broken", QSize(284, 222));
    EXPECT_EQ(p.image.width(), 1);  // "empty"
    EXPECT_NE(p.format, PictureFormat::Jpeg);

    put("znaky135/CZE/velky.png", png(540, 540, kRed));
    ASSERT_TRUE(loadCrest(p, "znaky135", "CZE", "velky", QSize(135, 135)));
    EXPECT_EQ(p.image.size(), QSize(135, 135));
    EXPECT_EQ(p.image.pixel(60, 60), kRed);
    put("znaky135/CZE/velky.png", png(540, 540, kBlue));
    ASSERT_TRUE(loadCrest(p, "znaky135", "CZE", "velky", QSize(135, 135)));
    EXPECT_EQ(p.image.pixel(60, 60), kRed);  // kept: not read again
    ASSERT_TRUE(loadCrest(p, "znaky135", "CZE", "velky", QSize(50, 50)));
    EXPECT_EQ(p.image.size(), QSize(50, 50));  // another place is another picture
    EXPECT_EQ(p.image.pixel(20, 20), kBlue);
    // Once dropped, the file is read again; broken now, it shows the placeholder.
    put("znaky135/CZE/velky.png", "no longer a picture");
    forgetWorldPictures();
    EXPECT_FALSE(loadCrest(p, "znaky135", "CZE", "velky", QSize(135, 135)));
    EXPECT_EQ(p.image.width(), 1);  // no "znak_135" in this package: the empty icon
}

namespace {

// A picture with something to lose in the middle of its data: a photo's worth of detail.
std::string photo(const char* format) {
    QImage image(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, (x * y) & 0xFF, (x ^ y) * 5 & 0xFF));
    return encode(image, format);
}

}  // namespace

// A stadium photo or a crest damaged after the start (cut short, cut right after its header,
// overwritten) is no picture, though its header reads and the JPEG decoder would answer it grey where
// its data failed: the loaders show their fallback, and what the decoder said is one line of the
// developer log naming the file, never the error output.
TEST_F(PictureCacheTest, ADamagedPictureShowsTheFallbackAndItsDecoderSpeaksOnlyInTheDeveloperLog) {
    loadStandardPackage();
    QPixmap genericStadium(24, 18);
    genericStadium.fill(Qt::magenta);
    registerIcon("default_stadium", genericStadium);
    const std::string jpeg = photo("JPG"), png = photo("PNG");
    int n = 0;
    for (const PictureDamage damage : {PictureDamage::cutTo40Percent, PictureDamage::cutAfterHeader,
                                       PictureDamage::overwrittenInTheMiddle}) {
        SCOPED_TRACE(damageName(damage));
        const std::string name = "poskozeny" + std::to_string(++n);
        put("stadiony/CZE/" + name + ".jpg", damagedPicture(jpeg, damage));
        put("znaky50/CZE/" + name + ".png", damagedPicture(png, damage));
        EXPECT_EQ(scenarioPictureProblem(damagedPicture(jpeg, damage), ".jpg"), "");  // the header reads
        Picture stadium, crest;
        testing::internal::CaptureStderr();
        loadStadiumPhoto(stadium, "CZE", name, QSize(244, 191));
        EXPECT_FALSE(loadCrest(crest, "znaky50", "CZE", name, QSize(50, 50)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(stadium.image, genericStadium.toImage());
        EXPECT_EQ(crest.image.pixel(0, 0), kGreen);  // "znak_50"

        forgetWorldPictures();
        const std::string jpegLog =
            captureLog([&] { loadStadiumPhoto(stadium, "CZE", name, QSize(244, 191)); });
        EXPECT_EQ(lineCount(jpegLog), 1u) << jpegLog;
        EXPECT_NE(jpegLog.find("stadiony/CZE/" + name + ".jpg"), std::string::npos) << jpegLog;
        EXPECT_TRUE(jpegLog.find("qt.gui.imageio.jpeg: Corrupt JPEG data") != std::string::npos ||
                    jpegLog.find("qt.gui.imageio.jpeg: Premature end of JPEG file") != std::string::npos)
            << jpegLog;
        const std::string pngLog =
            captureLog([&] { loadCrest(crest, "znaky50", "CZE", name, QSize(50, 50)); });
        EXPECT_EQ(lineCount(pngLog), 1u) << pngLog;
        EXPECT_NE(pngLog.find("znaky50/CZE/" + name + ".png"), std::string::npos) << pngLog;
    }
    // The whole pictures show.
    put("stadiony/CZE/cely.jpg", jpeg);
    put("znaky50/CZE/cely.png", png);
    Picture whole;
    loadStadiumPhoto(whole, "CZE", "cely", QSize(240, 180));
    EXPECT_EQ(whole.image.size(), QSize(240, 180));
    EXPECT_TRUE(loadCrest(whole, "znaky50", "CZE", "cely", QSize(240, 180)));

    // A background of the package cut short shows the default one.
    ASSERT_EQ(loadPicturePackage(
                  package({{"default.jpg", jpg(40, 30, kBlue)},
                           {"start.jpg", damagedPicture(photo("JPG"), PictureDamage::cutTo40Percent)}})),
              "");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(near(pixel(getBackground("start")), kBlue));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

namespace {

std::string packed(const std::string& raw) {
    std::string out(compressBound(uLong(raw.size())), '\0');
    uLongf size = uLongf(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    out.resize(size);
    return out;
}

// A PNG interlaced by hand (Qt writes none): the seven passes of a w x h picture in 8-bit RGB, each row
// unfiltered, compressed whole.
std::string interlacedPng(int w, int h, QRgb color) {
    std::string raw;
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& [x0, y0, dx, dy] : passes) {
        const int pw = w > x0 ? (w - x0 + dx - 1) / dx : 0, ph = h > y0 ? (h - y0 + dy - 1) / dy : 0;
        if (pw == 0) continue;
        for (int y = 0; y < ph; ++y) {
            raw += '\0';
            for (int x = 0; x < pw; ++x) raw += {char(qRed(color)), char(qGreen(color)), char(qBlue(color))};
        }
    }
    return pngWithChunksChanged(png(w, h, kRed), [&](const std::string& type, std::string& data) {
        if (type == "IHDR") {
            data[8] = 8;   // 8 bits
            data[9] = 2;   // colour, no alpha
            data[12] = 1;  // interlaced
        } else if (type == "IDAT") {
            data = packed(raw);
        }
    });
}

}  // namespace

// Every kind of PNG the decoder reads whole still shows: the rows its header declares, its passes
// when interlaced, are what its picture data inflate to.
TEST_F(PictureCacheTest, EveryKindOfWholePngShows) {
    loadStandardPackage();
    auto of = [](QImage::Format format) {
        QImage image(13, 7, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x * 19, y * 36, (x + y) * 12, 128 + x * 9));
        return encode(image.convertToFormat(format), "PNG");
    };
    struct Kind {
        const char* name;
        std::string bytes;
        QSize size;
    };
    const Kind kinds[] = {
        {"one bit", of(QImage::Format_Mono), {13, 7}},
        {"palette", of(QImage::Format_Indexed8), {13, 7}},
        {"grey", of(QImage::Format_Grayscale8), {13, 7}},
        {"grey, 16 bits", of(QImage::Format_Grayscale16), {13, 7}},
        {"colour", of(QImage::Format_RGB32), {13, 7}},
        {"colour with alpha", of(QImage::Format_ARGB32), {13, 7}},
        {"colour with alpha, 16 bits", of(QImage::Format_RGBA64), {13, 7}},
        {"interlaced", interlacedPng(13, 7, kBlue), {13, 7}},
        {"interlaced, one pixel", interlacedPng(1, 1, kBlue), {1, 1}},
    };
    int n = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string name = "druh" + std::to_string(++n);
        put("znaky50/CZE/" + name + ".png", kind.bytes);
        Picture crest;
        EXPECT_EQ(captureLog([&] { EXPECT_TRUE(loadCrest(crest, "znaky50", "CZE", name, QSize(50, 50))); }),
                  "");
        EXPECT_EQ(crest.image.size(), kind.size);
    }
    EXPECT_EQ(pixel(getLoosePicture("znaky50/CZE/druh8.png", QSize(50, 50)), 12, 6), kBlue);
}

// A PNG whose chunks are whole and whose checksums are right, yet whose picture data or header libpng
// would refuse with a line on the error output: the crest shows its fallback, and the developer log
// says what is wrong with the file.
TEST_F(PictureCacheTest, APngBrokenUnderRightChecksumsIsNoPictureAndTheErrorOutputStaysQuiet) {
    loadStandardPackage();
    const std::string whole = photo("PNG");
    using Change = std::function<void(const std::string&, std::string&)>;
    auto inIdat = [](std::function<void(std::string&)> f) -> Change {
        return [f](const std::string& type, std::string& data) {
            if (type == "IDAT") f(data);
        };
    };
    struct Row {
        const char* what;
        Change change;
        std::string logged;
    };
    const Row rows[] = {
        {"the data's own checksum overwritten",
         inIdat([](std::string& d) { d[d.size() - 2] = char(~d[d.size() - 2]); }),
         "obrazová data PNG jsou poškozená (incorrect data check)"},
        {"the data overwritten in the middle", inIdat([](std::string& d) {
             for (size_t i = d.size() / 2; i < d.size() / 2 + 40; ++i) d[i] = char(i * 37);
         }),
         "obrazová data PNG "},
        {"the data cut short", inIdat([](std::string& d) { d.resize(d.size() / 2); }),
         "obrazová data PNG končí předčasně"},
        {"more rows declared than the data hold",
         [](const std::string& type, std::string& data) {
             if (type == "IHDR") data[7] = char(data[7] + 1);
         },
         "obrazová data PNG končí předčasně"},
        {"fewer rows declared than the data hold",
         [](const std::string& type, std::string& data) {
             if (type == "IHDR") data[7] = char(data[7] - 1);
         },
         "obrazová data PNG jsou delší, než udává hlavička"},
        {"a row of an unknown filter in a whole stream", inIdat([](std::string& d) {
             std::string rows(240 * 4 * 180 + 180, '\0');  // at most RGBA rows and their filter bytes
             uLongf size = uLongf(rows.size());
             ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                                  reinterpret_cast<const Bytef*>(d.data()), uLong(d.size())),
                       Z_OK);
             rows.resize(size);
             rows[0] = 7;
             d = packed(rows);
         }),
         "obrazová data PNG mají řádek s neznámým filtrem"},
        {"a bit depth the colour type does not have",
         [](const std::string& type, std::string& data) {
             if (type == "IHDR") data[8] = 4;
         },
         "blok IHDR PNG je neplatný"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string name = "data" + std::to_string(++n);
        const std::string broken = pngWithChunksChanged(whole, row.change);
        put("znaky50/CZE/" + name + ".png", broken);
        Picture crest;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loadCrest(crest, "znaky50", "CZE", name, QSize(50, 50)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        expectCrestFallbackLoggedOnce(crest, name, row.logged);
    }
    // Rebuilt with nothing changed, it shows.
    put("znaky50/CZE/cely.png", pngWithChunksChanged(whole, [](const std::string&, std::string&) {}));
    Picture crest;
    EXPECT_TRUE(loadCrest(crest, "znaky50", "CZE", "cely", QSize(240, 180)));
}

namespace {

QImage photoImage() {
    return QImage::fromData(QByteArray::fromStdString(photo("PNG")));
}

// Inserts a chunk before the first of `type` (at the end when there is none).
void insertBefore(std::vector<PngChunk>& chunks, const std::string& type, PngChunk chunk) {
    const auto at =
        std::find_if(chunks.begin(), chunks.end(), [&](const PngChunk& c) { return c.type == type; });
    chunks.insert(at, std::move(chunk));
}

PngChunk chunkOf(const std::vector<PngChunk>& chunks, const std::string& type) {
    const auto at =
        std::find_if(chunks.begin(), chunks.end(), [&](const PngChunk& c) { return c.type == type; });
    return at == chunks.end() ? PngChunk{} : *at;
}

void removeAll(std::vector<PngChunk>& chunks, const std::string& type) {
    std::erase_if(chunks, [&](const PngChunk& c) { return c.type == type; });
}

}  // namespace

// A PNG whose chunks libpng refuses with a line on the error output, the checksums all right: a palette
// of no whole entries or of more than 256, an empty one, a second one, a palette picture without its
// palette before the picture data, a critical chunk of a type libpng does not know. The scenario start
// calls the ones before the picture data a damaged picture; in play each is the crest's fallback and
// one line in the developer log. Chunks libpng only warns of still show.
TEST_F(PictureCacheTest, APngWithChunksLibpngRefusesIsDamagedAtTheStartAndNoPictureInPlay) {
    loadStandardPackage();
    const std::string colour = photo("PNG"),
                      palette = encode(photoImage().convertToFormat(QImage::Format_Indexed8), "PNG"),
                      grey = encode(photoImage().convertToFormat(QImage::Format_Grayscale8), "PNG");
    using Edit = std::function<void(std::vector<PngChunk>&)>;
    const PngChunk plte{"PLTE", std::string("\x10\x20\x30\x40\x50\x60", 6)};
    struct Row {
        const char* what;
        const std::string& png;
        Edit edit;
        std::string logged;  // empty: it shows
        bool beforeData;     // refused at the start too
    };
    const Row rows[] = {
        {"a palette of no whole entries", palette,
         [](auto& c) {
             for (PngChunk& p : c)
                 if (p.type == "PLTE") p.data += 'x';
         },
         "blok PLTE PNG má neplatnou délku", true},
        {"a palette of 257 entries", palette,
         [](auto& c) {
             for (PngChunk& p : c)
                 if (p.type == "PLTE") p.data.resize(3 * 257, '\x7F');
         },
         "blok PLTE PNG má neplatnou délku 771", true},
        {"an empty palette in a colour picture", colour,
         [](auto& c) {
             insertBefore(c, "IDAT", {"PLTE", ""});
         },
         "blok PLTE PNG má neplatnou délku 0", true},
        {"a second palette", palette, [](auto& c) { insertBefore(c, "IDAT", chunkOf(c, "PLTE")); },
         "PNG má druhý blok PLTE", true},
        {"a second palette after the picture data", palette,
         [](auto& c) { insertBefore(c, "IEND", chunkOf(c, "PLTE")); }, "PNG má druhý blok PLTE", false},
        {"a colour picture's palette after its picture data", colour,
         [&](auto& c) { insertBefore(c, "IEND", plte); }, "PNG má blok PLTE za obrazovými daty", false},
        {"a palette picture without its palette", palette, [](auto& c) { removeAll(c, "PLTE"); },
         "PNG s paletou nemá před obrazovými daty blok PLTE", true},
        {"a palette picture's palette only after its picture data", palette,
         [](auto& c) {
             const PngChunk moved = chunkOf(c, "PLTE");
             removeAll(c, "PLTE");
             insertBefore(c, "IEND", moved);
         },
         "PNG s paletou nemá před obrazovými daty blok PLTE", true},
        {"an unknown critical chunk before the picture data", colour,
         [](auto& c) {
             insertBefore(c, "IDAT", {"KVRx", "abc"});
         },
         "PNG má neznámý kritický blok KVRx", true},
        {"an unknown critical chunk after the picture data", colour,
         [](auto& c) {
             insertBefore(c, "IEND", {"KVRx", "abc"});
         },
         "PNG má neznámý kritický blok KVRx", false},
        // libpng warns of these and shows the picture.
        {"an unknown ancillary chunk", colour,
         [](auto& c) {
             insertBefore(c, "IDAT", {"kvRx", "abc"});
         },
         "", false},
        {"a palette in a grey picture", grey, [&](auto& c) { insertBefore(c, "IDAT", plte); }, "", false},
        {"transparency before the palette", palette,
         [](auto& c) {
             insertBefore(c, "PLTE", {"tRNS", std::string(1, '\0')});
         },
         "", false},
        {"transparency after the picture data", palette,
         [](auto& c) {
             removeAll(c, "tRNS");
             insertBefore(c, "IEND", {"tRNS", std::string(1, '\0')});
         },
         "", false},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string name = "bloky" + std::to_string(++n);
        const std::string bytes = pngWithChunkList(row.png, row.edit);
        put("znaky50/CZE/" + name + ".png", bytes);
        Picture crest;
        testing::internal::CaptureStderr();
        EXPECT_EQ(scenarioPictureProblem(bytes, ".png"), row.beforeData ? "obrázek PNG je poškozený" : "");
        EXPECT_EQ(loadCrest(crest, "znaky50", "CZE", name, QSize(240, 180)), row.logged.empty());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        if (row.logged.empty()) {
            EXPECT_EQ(crest.image.size(), QSize(240, 180));
            continue;
        }
        expectCrestFallbackLoggedOnce(crest, name, row.logged);
    }
}

namespace {

// A 4 x 2 BMP of 8-bit pixels compressed in runs: a run of colour 1, the row's end, a run of colour 2,
// the picture's end.
std::string runsBmp() {
    const std::string runs("\x04\x01\x00\x00\x04\x02\x00\x01", 8);
    std::string bmp(14 + 40 + 3 * 4, '\0');
    auto put = [&](size_t at, uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bmp[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, uint32_t(bmp.size() + runs.size()), 4);
    put(10, uint32_t(bmp.size()), 4);
    put(14, 40, 4);
    put(18, 4, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 8, 2);
    put(30, 1, 4);  // runs of 8-bit pixels
    put(46, 3, 4);  // three colours
    put(54 + 4, 0xFF0000, 4);
    put(54 + 8, 0x0000FF, 4);
    return bmp + runs;
}

std::string withByte(std::string bytes, size_t at, int value) {
    bytes[at] = char(value);
    return bytes;
}

std::string with32(std::string bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

// The game shows BMP (the history pages' pictures) and GIF besides PNG and JPEG. Their decoders show a
// file cut short in part, the rest dark: a BMP or GIF that cannot be decoded whole (cut short, declaring
// more than it holds, its data at an offset outside it, a depth or compression no decoder of the game
// reads, colour masks that pick nothing) is the empty frame, with one line in the developer log naming it,
// and the error output stays quiet. So is a picture of a kind the game does not read at all.
TEST_F(PictureCacheTest, ABmpOrGifThatCannotBeDecodedWholeIsAnEmptyFrame) {
    loadStandardPackage();
    const std::string bmp = encode(photoImage(), "BMP"),
                      bmp8 = encode(photoImage().convertToFormat(QImage::Format_Indexed8), "BMP"),
                      gif = gifPicture(40, 30);
    ASSERT_EQ(uint8_t(bmp[28]), 24);
    ASSERT_EQ(uint8_t(bmp8[28]), 8);
    // A GIF whose screen and frame declare twice the rows its codes give.
    const std::string gifTaller = withByte(withByte(gif, 8, 60), 13 + 12 + 7, 60);
    struct Row {
        const char* file;
        std::string bytes;
        QSize shown;         // invalid: the empty frame
        std::string logged;  // what the line says of it
    };
    const Row rows[] = {
        {"cely.bmp", bmp, {240, 180}, ""},
        {"paleta.bmp", bmp8, {240, 180}, ""},
        {"shora.bmp", bmpWithHeight(bmp, -180), {240, 180}, ""},
        {"behy.bmp", runsBmp(), {4, 2}, ""},
        // Bitfield masks: no alpha, the alpha within the longest header, masks after the OS/2 header,
        // one mask for all three colours (a grey picture).
        {"masky.bmp", bitfieldsBmp(bmp, {}), {240, 180}, ""},
        {"masky_v5.bmp", bitfieldsBmp(bmp, {.alpha = 0xFF000000}, 124), {240, 180}, ""},
        {"masky_os2.bmp", bitfieldsBmp(bmp, {}, 64), {240, 180}, ""},
        {"masky_seda.bmp", bitfieldsBmp(bmp, {0xFF, 0xFF, 0xFF}), {240, 180}, ""},
        {"cely.gif", gif, {40, 30}, ""},
        {"pulka.bmp", bmp.substr(0, bmp.size() / 2), {}, "BMP končí uprostřed obrazových dat"},
        {"vyssi.bmp", bmpWithHeight(bmp, 360), {}, "BMP končí uprostřed obrazových dat"},
        {"paleta_rez.bmp", bmp8.substr(0, 14 + 40 + 100), {}, "BMP končí v paletě"},
        {"za_koncem.bmp",
         with32(bmp, 10, uint32_t(bmp.size() + 10)),
         {},
         "BMP má obrazová data na neplatném místě"},
        {"v_hlavicce.bmp", with32(bmp, 10, 20), {}, "BMP má obrazová data na neplatném místě 20"},
        {"hloubka.bmp", withByte(bmp, 28, 7), {}, "BMP má nepodporovanou hloubku 7 bitů"},
        {"masky_nulove.bmp",
         bitfieldsBmp(bmp, {0, 0, 0}),
         {},
         "BMP má prázdné masky barev (00000000, 00000000, 00000000 při 32 bitech)"},
        {"masky_jen_alfa.bmp",
         bitfieldsBmp(bmp, {0, 0, 0, 0xFF000000}, 124),
         {},
         "BMP má prázdné masky barev"},
        {"masky_os2_nulove.bmp", bitfieldsBmp(bmp, {0, 0, 0}, 64), {}, "BMP má prázdné masky barev"},
        {"behy_rez.bmp", runsBmp().substr(0, runsBmp().size() - 2), {}, "BMP končí uprostřed obrazových dat"},
        {"behy_mimo.bmp",
         withByte(runsBmp(), runsBmp().size() - 8, 9),
         {},
         "komprimovaná obrazová data BMP vybíhají"},
        {"pulka.gif", gif.substr(0, gif.size() / 2), {}, "GIF končí předčasně"},
        {"bez_konce.gif", gif.substr(0, gif.size() - 1), {}, "GIF končí předčasně"},
        {"vyssi.gif", gifTaller, {}, "obrazová data GIF končí předčasně"},
        {"jiny.gif", gif.substr(0, gif.size() - 1) + "\x99\x3B", {}, "GIF má blok neznámého druhu 99"},
        {"obrazek.ppm", encode(photoImage(), "PPM"), {}, "nejde o obrázek PNG, JPEG, GIF ani BMP"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string relative = std::string("obrazky/") + row.file;
        put(relative, row.bytes);
        testing::internal::CaptureStderr();
        const QPixmap shown = getLoosePicture(relative, QSize(240, 180));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(shown.size(), row.shown.isValid() ? row.shown : QSize(0, 0));
        forgetWorldPictures();
        const std::string log = captureLog([&] { getLoosePicture(relative, QSize(240, 180)); });
        if (row.shown.isValid()) {
            EXPECT_EQ(log, "");
            continue;
        }
        EXPECT_EQ(lineCount(log), 1u) << log;
        EXPECT_NE(log.find("Obrázek \"" + relative + "\" nelze přečíst: " + row.logged), std::string::npos)
            << log;
    }
    EXPECT_EQ(pixel(getLoosePicture("obrazky/behy.bmp", QSize(4, 2)), 0, 1), kRed);  // the bottom row first
    EXPECT_EQ(pixel(getLoosePicture("obrazky/behy.bmp", QSize(4, 2)), 0, 0), kBlue);
    EXPECT_EQ(pixel(getLoosePicture("obrazky/cely.gif", QSize(40, 30)), 4, 10), kGreen);
    const QImage whole = getLoosePicture("obrazky/cely.bmp", QSize(240, 180)).toImage();
    for (const char* masked : {"obrazky/masky.bmp", "obrazky/masky_v5.bmp", "obrazky/masky_os2.bmp"})
        EXPECT_EQ(getLoosePicture(masked, QSize(240, 180)).toImage().convertToFormat(whole.format()), whole)
            << masked;
}

// A BMP shows the same pixels under every info header the format has: the 52- and 56-byte ones hold
// their colour masks (the later one its alpha mask too) in the header, where the image reader does not
// look for them. Each passes a scenario's start and shows as crest, shirt and stadium photo, of
// declared masks and of plain 24-bit pixels alike.
TEST_F(PictureCacheTest, EveryBmpHeaderShowsTheSamePixelsAsCrestKitAndPhoto) {
    loadStandardPackage();
    QImage source(36, 30, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, (x * y) & 0xFF, (x ^ y) * 5 & 0xFF));
    const std::string bmp = encode(source, "BMP");
    ASSERT_EQ(uint8_t(bmp[14]), 40);
    std::vector<std::pair<std::string, std::string>> files = {{"plain40", bmp}};
    for (const uint32_t size : {52u, 56u, 108u, 124u})
        files.push_back({"plain" + std::to_string(size), bmpWithInfoHeader(bmp, size)});
    for (const uint32_t size : {40u, 52u, 56u, 64u, 108u, 124u})
        files.push_back({"masks" + std::to_string(size), bitfieldsBmp(bmp, {}, size)});
    files.push_back({"alpha56", bitfieldsBmp(bmp, {.alpha = 0xFF000000}, 56)});
    const QImage expected = source.convertToFormat(QImage::Format_ARGB32);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(scenarioPictureProblem(bytes, ".bmp"), "");
        put("znaky50/CZE/" + name + ".png", bytes);
        put("dresy60/CZE/" + name + ".png", bytes);
        put("stadiony/CZE/" + name + ".jpg", bytes);
        const std::string log = captureLog([&] {
            Picture crest, photo;
            EXPECT_TRUE(loadCrest(crest, "znaky50", "CZE", name, QSize(50, 50)));
            EXPECT_EQ(crest.image.convertToFormat(QImage::Format_ARGB32), expected);
            EXPECT_EQ(loadKitPicture(root / "update" / "grafika" / "dresy60" / "CZE" / (name + ".png")),
                      expected);
            loadStadiumPhoto(photo, "CZE", name, QSize(244, 191));
            EXPECT_EQ(photo.image.convertToFormat(QImage::Format_ARGB32), expected);
        });
        EXPECT_EQ(log, "");
    }
}

// The decoders' messages outside a decode of ours go to the developer log too; every other message
// keeps its way to the error output.
TEST_F(PictureCacheTest, DecoderMessagesGoToTheDeveloperLogAndOthersPassOn) {
    const std::string cut = damagedPicture(photo("JPG"), PictureDamage::cutTo40Percent);
    QImage image;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(cut.data()), int(cut.size())));
    qWarning("Kelvora: a message of its own");
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet.find("JPEG"), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("Kelvora: a message of its own"), std::string::npos) << quiet;
    const std::string log = captureLog([&] {
        EXPECT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(cut.data()), int(cut.size())));
    });
    EXPECT_NE(log.find("qt.gui.imageio.jpeg: Corrupt JPEG data"), std::string::npos) << log;
}

namespace {

// A PNG whose header's checksum does not match it: a byte of its size overwritten.
std::string headerChecksumFails(std::string png) {
    png[16 + 3] = char(png[16 + 3] + 1);  // the width's low byte
    return png;
}

}  // namespace

// What the scenario start finds wrong in a picture's header, by its file's kind.
TEST(ScenarioPictureProblem, APictureMustBeOfItsKindWithinTheBound) {
    // A PNG cut off in its picture data.
    auto cutShort = [](const std::string& png) { return png.substr(0, png.size() - 16); };
    QImage tall(1, kMaxPictureSide + 1, QImage::Format_Mono);
    tall.fill(0);
    const std::string bmp = solidPicture(3, 2, kRed, "BMP");
    auto withDepth = [](std::string b, int bits) {
        b[28] = char(bits);
        return b;
    };
    // A PNG whose header declares a size its data do not have: the start reads only the header.
    auto declaring = [](const std::string& png, uint32_t w, uint32_t h) {
        return pngWithChunksChanged(png, [&](const std::string& type, std::string& data) {
            if (type != "IHDR") return;
            for (int i = 0; i < 4; ++i) {
                data[size_t(i)] = char((w >> (24 - 8 * i)) & 0xFF);
                data[size_t(4 + i)] = char((h >> (24 - 8 * i)) & 0xFF);
            }
        });
    };
    struct Case {
        std::string bytes;
        const char* extension;
        std::string problem;
    };
    const Case cases[] = {
        {png(3, 2, kRed), ".png", ""},
        {png(3, 2, kRed), ".PNG", ""},
        {jpg(3, 2, kRed), ".jpg", ""},
        {jpg(3, 2, kRed), ".jpeg", ""},
        {gif(), ".gif", ""},
        {cutShort(png(3, 2, kRed)), ".png", ""},  // its header whole: only the decode finds the rest
        // A PNG damaged before its picture data is a damaged picture, not one of another kind.
        {damagedPicture(png(3, 2, kRed), PictureDamage::cutAfterHeader), ".png", "obrázek PNG je poškozený"},
        {png(3, 2, kRed).substr(0, 20), ".png", "obrázek PNG je poškozený"},
        {headerChecksumFails(png(3, 2, kRed)), ".png", "obrázek PNG je poškozený"},
        {"Tohle není obrázek.", ".png", "nejde o obrázek PNG"},
        {"", ".png", "nejde o obrázek PNG"},
        {jpg(3, 2, kRed), ".png", "nejde o obrázek PNG"},
        {png(3, 2, kRed), ".jpg", "nejde o obrázek JPEG"},
        {png(3, 2, kRed), ".gif", "nejde o obrázek GIF"},
        {"BM", ".bmp", "obrázek BMP je poškozený"},
        {"Tohle není obrázek.", ".bmp", "nejde o obrázek BMP"},
        {png(3, 2, kRed), ".bmp", "nejde o obrázek BMP"},
        // A BMP or GIF whose header reads passes; one stored top down too. Their data are looked at
        // when they are shown.
        {bmp, ".bmp", ""},
        {bmpWithHeight(bmp, -2), ".bmp", ""},
        {bmp.substr(0, bmp.size() - 4), ".bmp", ""},
        {gifPicture(3, 2), ".gif", ""},
        {withDepth(bmp, 7), ".bmp", "obrázek BMP je poškozený"},
        {bitfieldsBmp(bmp, {}), ".bmp", ""},
        {bitfieldsBmp(bmp, {0, 0, 0}), ".bmp", "obrázek BMP je poškozený"},
        {gifPicture(3, 2).substr(0, 20), ".gif", "obrázek GIF je poškozený"},
        {encode(tall, "PNG"), ".png", "obrázek má 1 × 4,097 bodů, nejvýše 4,096 × 4,096"},
        {declaring(png(3, 2, kRed), 60000, 60000), ".png",
         "obrázek má 60,000 × 60,000 bodů, nejvýše 4,096 × 4,096"},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        const std::string problem = scenarioPictureProblem(c.bytes, c.extension);
        EXPECT_EQ(problem, c.problem) << c.extension << " " << c.bytes.size();
        expectNumbersGrouped(problem);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // libpng says nothing of a header cut short
}

TEST_F(PictureCacheTest, ScenarioCrestWins) {
    loadStandardPackage();
    put("znaky50/CZE/sparta.png", png(50, 50, kRed));
    put(root / "scenare" / "jaro" / "znaky50" / "CZE" / "sparta.png", png(50, 50, kBlue));
    put(root / "scenare" / "jaro" / "znaky50" / "CZE" / "bohemka.png", png(50, 50, kGreen));
    Picture p;
    const QSize place(50, 50);
    ASSERT_TRUE(loadCrest(p, "znaky50", "CZE", "sparta", place));
    EXPECT_EQ(p.image.pixel(0, 0), kRed);  // not a scenario game: the graphics folder
    EXPECT_FALSE(loadCrest(p, "znaky50", "CZE", "bohemka", place));
    world().scenarioMode = true;
    ASSERT_TRUE(loadCrest(p, "znaky50", "CZE", "sparta", place));
    EXPECT_EQ(p.image.pixel(0, 0), kBlue);  // in both places: the scenario's
    ASSERT_TRUE(loadCrest(p, "znaky50", "CZE", "bohemka", place));
    EXPECT_EQ(p.image.pixel(0, 0), kGreen);  // only in the scenario
}

TEST_F(PictureCacheTest, FolderAndFileLoadersAndStreams) {
    loadStandardPackage();
    put("vlajky123/CZE.png", png(12, 8, kRed));
    put("foto/CZE/novak.jpg", jpg(20, 20, kBlue));
    put("pozadi/liga.jpg", jpg(20, 20, kGreen));
    Picture p;
    const QSize place(123, 82);
    loadFolderPng(p, "vlajky123", "CZE", place);
    EXPECT_EQ(p.image.width(), 12);
    EXPECT_EQ(p.format, PictureFormat::Png);
    loadFolderPng(p, "vlajky123", "SVK", place);
    EXPECT_EQ(p.image.width(), 1);
    loadSubfolderJpeg(p, "foto", "CZE", "novak", place);
    EXPECT_EQ(p.format, PictureFormat::Jpeg);
    EXPECT_TRUE(near(p.image.pixel(3, 3), kBlue));
    loadFolderJpeg(p, "pozadi", "liga", place);
    EXPECT_TRUE(near(p.image.pixel(3, 3), kGreen));
    loadFolderJpeg(p, "pozadi", "pohar", place);
    EXPECT_EQ(p.image.width(), 1);
    QImage object;
    loadGraphicFileObject(object, "vlajky123\\CZE.png", place);
    EXPECT_EQ(object.width(), 12);
    loadGraphicFile(p, "dresy18/default/3.png", place);
    EXPECT_EQ(p.image.width(), 1);

    const PictureRef stream = entry("stream.png", png(6, 6, kRed));
    QImage decoded;
    loadPngFromStream(decoded, stream);
    EXPECT_EQ(decoded.width(), 6);
    loadPngFromStream(decoded, stream);  // still readable: nothing consumed it
    EXPECT_EQ(decoded.width(), 6);
    Picture held;
    assignPngStream(held, nullptr);
    EXPECT_TRUE(held.isNull());
    assignPngStream(held, stream);
    EXPECT_EQ(held.image.width(), 6);
}

TEST_F(PictureCacheTest, OverlayNeedsAJpeg) {
    loadStandardPackage();
    PictureBox box;
    loadBackground(&box, "start");
    QImage mark(10, 10, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter(&mark).fillRect(0, 0, 5, 5, QColor(kGreen));
    overlayPngOnJpeg(mark, &box);
    EXPECT_EQ(box.picture().size(), QSize(40, 30));
    EXPECT_TRUE(near(pixel(box.picture(), 2, 2), kGreen));
    EXPECT_TRUE(near(pixel(box.picture(), 7, 7), kRed));    // transparent part of the PNG
    EXPECT_TRUE(near(pixel(box.picture(), 30, 20), kRed));  // beyond the PNG
    // Now it shows a bitmap, and an icon is no JPEG either.
    TImage image;
    loadIcon(&image, "znak_22");
    for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&image)}) {
        try {
            if (w == &box)
                overlayPngOnJpeg(mark, &box);
            else
                overlayPngOnJpeg(mark, &image);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "The Picture must contain a JPEG image.");
        }
    }
}

TEST_F(PictureCacheTest, WorldPicturesComeFromTheArrays) {
    loadStandardPackage();
    World& w = world();
    w.teamKeys = {"", "sparta", "cze_regio_x"};
    w.pictures.crests22 = {nullptr, entry("sparta.png", png(22, 22, kRed)), nullptr};
    w.pictures.kits18 = {nullptr, std::make_shared<const PictureSource>(), nullptr};  // found nowhere
    w.pictures.flags14 = {entry("cze.png", png(20, 14, kBlue))};
    w.countries.resize(1);
    w.countries[0].code = "CZE";
    w.countryCodeMap.add("CZE");
    put("dresy18/default/1.png", png(18, 18, kGreen));

    EXPECT_EQ(pixel(getTeamCrest(1, 22)), kRed);
    EXPECT_EQ(getTeamCrest(1, 50).width(), 50);  // no 50-pixel crest loaded: the generic one
    EXPECT_EQ(pixel(getCountryFlag(0, 14)), kBlue);
    EXPECT_EQ(pixel(getCountryFlagByCode("cze", 14)), kBlue);
    EXPECT_TRUE(getCountryFlag(0, 24).isNull());
    EXPECT_EQ(pixel(getTeamKit(1, 18)), kGreen);  // the stored placeholder becomes a default shirt
    EXPECT_TRUE(getTeamKit(2, 18).isNull());      // no stream: nothing
    // A registered picture wins over the world's.
    registerTeamCrest(1, 22, QPixmap::fromImage(QImage(5, 5, QImage::Format_ARGB32)));
    EXPECT_EQ(getTeamCrest(1, 22).width(), 5);
    // A replaced entry is decoded again.
    w.pictures.flags14[0] = entry("cze2.png", png(20, 14, kRed));
    EXPECT_EQ(pixel(getCountryFlag(0, 14)), kRed);
}

// What a scenario brings is looked at before it is decoded: a picture declaring more than the game
// decodes shows nothing and says why in the log; one many times its place is decoded at the place.
TEST_F(PictureCacheTest, AScenarioPictureIsDecodedForItsPlaceAndNeverBeyondTheBound) {
    loadStandardPackage();
    QImage hugeImage(5000, 5000, QImage::Format_Mono);
    hugeImage.fill(0);
    const std::string huge = encode(hugeImage, "PNG");
    ASSERT_LT(huge.size(), size_t(200'000));
    const QByteArray hugeBytes = QByteArray::fromStdString(huge);

    // A stretched place takes exactly its size; another keeps the picture's shape within it.
    const QByteArray wide = QByteArray::fromStdString(jpg(1400, 400, kBlue));
    EXPECT_EQ(decodeShownPicture(wide, QSize(280, 160), true, "a").size(), QSize(280, 160));
    EXPECT_EQ(decodeShownPicture(wide, QSize(280, 160), false, "a").size(), QSize(280, 80));
    EXPECT_EQ(decodeShownPicture(wide, QSize(), false, "a").size(), QSize(1400, 400));
    EXPECT_EQ(decodeShownPicture(wide, QSize(280, 160), false, "a", 10).size(), QSize(1400, 400));
    const std::string log = captureLog([&] {
        EXPECT_TRUE(decodeShownPicture(hugeBytes, QSize(280, 160), true, "jaro/motiv.jpg").isNull());
    });
    EXPECT_NE(log.find("Obrázek \"jaro/motiv.jpg\" se nezobrazí: má 5000 × 5000 bodů, nejvýše 4096 × 4096"),
              std::string::npos)
        << log;
    EXPECT_TRUE(decodeShownPicture(QByteArray("no picture"), QSize(10, 10), true, "x").isNull());

    // The world's arrays: a crest many times its size comes at its size, a flag a little wider than
    // high stays as it is, one beyond the bound is left out.
    World& w = world();
    w.teamKeys = {"", "sparta", "slavia"};
    w.pictures.crests22 = {nullptr, entry("sparta.png", png(220, 220, kRed)), entry("slavia.png", huge)};
    w.pictures.flags14 = {entry("cze.png", png(21, 14, kBlue))};
    w.countries.resize(1);
    w.countries[0].code = "CZE";
    w.countryCodeMap.add("CZE");
    EXPECT_EQ(getTeamCrest(1, 22).size(), QSize(22, 22));
    EXPECT_EQ(pixel(getTeamCrest(1, 22)), kRed);
    EXPECT_EQ(getCountryFlag(0, 14).size(), QSize(21, 14));
    EXPECT_EQ(pixel(getTeamCrest(2, 22)), kGreen);  // the generic crest

    // A loose file of the scenario's folder beyond the bound counts as missing.
    world().scenarioMode = true;
    put(root / "scenare" / "jaro" / "znaky50" / "CZE" / "bohemka.png", huge);
    Picture p;
    EXPECT_FALSE(loadCrest(p, "znaky50", "CZE", "bohemka", QSize(50, 50)));
    EXPECT_EQ(pixel(p.pixmap()), kGreen);  // the placeholder
}

// A scenario's large competition icons are decoded at their 20 pixels; the decoded world pictures
// stay within their bytes, the least recently used dropped and read again when next shown.
TEST_F(PictureCacheTest, WorldPicturesAreDecodedForTheirPlaceWithinTheCachesBytes) {
    loadStandardPackage();
    World& w = world();
    w.scenarioMode = true;
    QImage large(1024, 1024, QImage::Format_Mono);
    large.fill(1);
    const std::string icon = encode(large, "PNG");
    for (int i = 0; i < 23; ++i) put(root / "scenare" / "jaro" / "cup20" / fmt::sprintf("p%d.png", i), icon);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(getCompetitionIcon(fmt::sprintf("p%d", i)).size(), QSize(20, 20));
    EXPECT_LT(decodedWorldPictureBytes(), size_t(100'000));

    // Crests four times their place stay as they are: 31 kB each, more than the cache holds.
    const std::string red = png(88, 88, kRed), blue = png(88, 88, kBlue);
    const int n = int(kWorldPictureCacheBytes / (88 * 88 * 4)) + 20;
    w.teamKeys.assign(size_t(n), "klub");
    w.pictures.crests22.clear();
    for (int i = 0; i < n; ++i) w.pictures.crests22.push_back(entry(fmt::sprintf("c%d.png", i), red));
    for (int i = 0; i < n; ++i) ASSERT_EQ(pixel(getTeamCrest(i, 22)), kRed);
    EXPECT_LE(decodedWorldPictureBytes(), kWorldPictureCacheBytes);
    EXPECT_GT(decodedWorldPictureBytes(), kWorldPictureCacheBytes - 100'000);
    // The files change: the first crests were dropped and are read again, the last are still held.
    for (int i : {0, n - 1}) put(root / "entries" / fmt::sprintf("c%d.png", i), blue);
    EXPECT_EQ(pixel(getTeamCrest(0, 22)), kBlue);
    EXPECT_EQ(pixel(getTeamCrest(n - 1, 22)), kRed);
}

// Every entry of the generated package and every loose picture of one country decode.
TEST(GeneratedPictures, EveryPictureOfThePackageAndOneCountryDecodes) {
    const fs::path program = KVR_PROGRAM_DIR;
    const fs::path file = program / "data" / "grafika.kvr";
    if (!fs::exists(file)) GTEST_SKIP() << "the picture package is not generated yet: " << file;
    std::vector<PicturePackageEntry> entries;
    readPicturePackage(file, [&](PicturePackageEntry&& e) { entries.push_back(std::move(e)); });
    if (entries.empty()) GTEST_SKIP() << "the picture package has no entries yet";
    for (const auto& e : entries) {
        const std::string kind = pictureKind(e.name);
        ASSERT_TRUE(kind == "jpg" || kind == "gif" || kind == "png") << e.name;
        EXPECT_NO_THROW(decodePicture(QByteArray::fromStdString(e.data), e.name)) << e.name;
    }
    // The caches take all of it, with the pictures the fallbacks need.
    EXPECT_EQ(loadProgramPictures(program), "");
    EXPECT_EQ(fs::path(world().graphicsFolder), program / "update" / "grafika" / "");
    for (const char* key : {"empty.png", "znak_22.png", "znak_50.png", "znak_135.png"})
        EXPECT_TRUE(iconCacheContains(key)) << key;
    EXPECT_TRUE(backgroundCacheContains("default.jpg"));
    clearPictureCache();
    resetWorld();

    const fs::path graphics = program / "update" / "grafika";
    const fs::path crests = graphics / "znaky22";
    if (!fs::is_directory(crests)) GTEST_SKIP() << "no loose crests generated yet";
    std::string country;
    for (const auto& d : fs::directory_iterator(crests))
        if (d.is_directory() && (country.empty() || d.path().filename().string() < country))
            country = d.path().filename().string();
    ASSERT_FALSE(country.empty());
    int decoded = 0;
    for (const auto& folder : fs::directory_iterator(graphics)) {
        if (!folder.is_directory()) continue;
        std::vector<fs::path> files;
        if (fs::is_directory(folder.path() / country))
            for (const auto& f : fs::directory_iterator(folder.path() / country)) files.push_back(f.path());
        if (fs::exists(folder.path() / (country + ".png")))
            files.push_back(folder.path() / (country + ".png"));
        for (const auto& f : files) {
            const std::string ext = f.extension().string();
            if (ext != ".png" && ext != ".jpg") continue;
            std::ifstream in(f, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NO_THROW(decodePicture(QByteArray::fromStdString(bytes), f.string())) << f;
            ++decoded;
        }
    }
    EXPECT_GT(decoded, 0) << country;
}

}  // namespace kvr::test
