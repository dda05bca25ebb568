// What a scenario's pictures cost: scenario folders made from the sample scenario "zachrana" with
// pictures of their own, each started on the sample world with the main game screen on Qt's
// offscreen platform, played a few days, saved, loaded, and every crest, shirt, flag and competition
// icon looked up as the lists draw them. Each folder runs in a process of its own, so its peak is its
// own. Prints the resident memory, its peak, the heap in use, the bytes the picture arrays hold and
// the bytes of the decoded world pictures after each step; a folder the start refuses prints the
// refusal.
//
// Right after the start the main screen's refresh (what every press ends with) and the team screen of
// the club are shown with no decoded picture kept, then 20 times more: the processor time of the first
// show with the peak it raised the memory to, and the mean of the later ones. "jak_je" is the club with
// the world's own crest and stadium; "velky_znak" and "velke_foto" bring a 4096 x 4096 crest and
// stadium photo of the club.
//
//   bench_scenario_pictures
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "bench_screens.h"
#include "bench_world.h"
#include "core/error.h"
#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/saved_game.h"
#include "mainscreen/screens/main_screen.h"
#include "newgame/scenario_start.h"
#include "newgame/screens/scenario_start_screen.h"
#include "squad/screens/team_screen.h"
#include "ui/controls/fonts.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/wait_screen.h"
#include "world/formatting.h"
#include "world/game_id.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scenario_files.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using kvr::bench::heapMegabytes;
using kvr::bench::statusMegabytes;
using kvr::bench::threadMs;

constexpr const char* kBase = "zachrana";
constexpr int kDays = 5;

void report(const char* step) {
    std::printf(
        "  %-22s resident %7.1f MB  peak %7.1f MB  heap %7.1f MB  arrays %7.1f kB  decoded %7.1f kB\n", step,
        statusMegabytes("VmRSS:"), statusMegabytes("VmHWM:"), heapMegabytes(),
        double(kvr::pictureArraysBytes(kvr::world().pictures)) / 1024.0,
        double(kvr::decodedWorldPictureBytes()) / 1024.0);
    std::fflush(stdout);
}

std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

uint32_t crc32Of(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG of side x side pixels that compresses to little, padded with a private ancillary chunk to
// about `fileBytes` (a decoder skips the chunk).
std::string largePng(int side, size_t fileBytes, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    for (int y = side / 4; y < side * 3 / 4; ++y)
        for (int x = side / 4; x < side * 3 / 4; ++x) image.setPixelColor(x, y, Qt::white);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::string png = data.toStdString();
    // The decoder takes ancillary chunks of a few megabytes at most.
    constexpr size_t kChunk = size_t(4) << 20;
    while (fileBytes > png.size() + 12) {
        const size_t data = std::min(kChunk, fileBytes - png.size() - 12);
        const std::string chunk = "kvRs" + std::string(data, 'x');
        png.insert(png.size() - 12, bigEndian(uint32_t(data)) + chunk + bigEndian(crc32Of(chunk)));
    }
    return png;
}

// A file of `size` bytes that holds only a PNG's header (22 x 22 pixels) and the start of its picture
// data, the rest zeros: sparse, no disk is spent. The start reads the header; a screen finds nothing it
// can decode.
void sparsePicture(const fs::path& path, uintmax_t size) {
    fs::create_directories(path.parent_path());
    const std::string ihdr = "IHDR" + bigEndian(22) + bigEndian(22) + std::string{8, 6, 0, 0, 0};
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr +
                                                 bigEndian(crc32Of(ihdr)) + bigEndian(uint32_t(size - 53)) +
                                                 "IDAT";
    fs::resize_file(path, size);
}

// A crest of side x side pixels at 16 bits a channel: rings of colour on a transparent ground, with a
// fine grain that keeps the file from compressing to nothing.
std::string deepCrest(int side) {
    QImage image(side, side, QImage::Format_RGBA64);
    image.fill(Qt::transparent);
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double r = std::hypot(x - centre, y - centre) / centre;
            if (r > 0.95) continue;
            const int ring = int(r * 6);
            const uint16_t grain = uint16_t(((x * 7 + y * 13) % 17) * 64);
            line[x] = ring % 2 ? QRgba64::fromRgba64(52000 + grain, 9000, 12000, 65535)
                               : QRgba64::fromRgba64(60000, 60000 - grain, 52000, 65535);
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data.toStdString();
}

// A stadium photo of side x side pixels.
std::string largePhoto(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(30 + (x * 97 / side), 110 + (y * 80 / side), 40 + ((x ^ y) & 31)));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return data.toStdString();
}

// Every club of every league: its country and key.
struct Club {
    std::string country;
    std::string key;
};
std::vector<Club> everyClub(const kvr::World& w) {
    std::vector<Club> clubs;
    for (size_t l = 1; l < w.leagues.size(); ++l)
        for (size_t r = 1; r < w.leagues[l].clubs.size(); ++r)
            clubs.push_back({w.leagues[l].clubs[r].country.str(), w.leagues[l].clubs[r].key.str()});
    return clubs;
}

struct Folder {
    const char* name;
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& graphics, const kvr::World& w)> make;
};

// The club the scenario starts with: where its pictures lie.
Club scenarioClub(const fs::path& dir, const kvr::World& w) {
    const std::string key = kvr::readScenarioFolder(dir.parent_path(), dir.filename().string()).teamKey.str();
    for (const Club& c : everyClub(w))
        if (c.key == key) return c;
    throw kvr::Error("the scenario's club is not in the world");
}

void writePicture(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    kvr::writeBytesToFile(path, bytes);
    std::printf("  (%s: %zu bytes)\n", path.filename().c_str(), bytes.size());
}

std::vector<Folder> folders() {
    return {
        {"jak_je", "the sample scenario as shipped",
         [](const fs::path&, const fs::path&, const kvr::World&) {}},
        {"velky_znak", "its club's 135-pixel crest of 4096 x 4096 pixels at 16 bits a channel",
         [](const fs::path& dir, const fs::path&, const kvr::World& w) {
             const Club c = scenarioClub(dir, w);
             writePicture(dir / "znaky135" / c.country / (c.key + ".png"), deepCrest(4096));
         }},
        {"velke_foto", "its club's stadium photo of 4096 x 4096 pixels",
         [](const fs::path& dir, const fs::path&, const kvr::World& w) {
             const Club c = scenarioClub(dir, w);
             writePicture(dir / "stadiony" / c.country / (c.key + ".jpg"), largePhoto(4096));
         }},
        {"bezne_znaky", "every club's crest and shirt of the world at list size (1,270 files)",
         [](const fs::path& dir, const fs::path& graphics, const kvr::World&) {
             for (const char* f : {"znaky22", "dresy18"})
                 fs::copy(graphics / f, dir / f, fs::copy_options::recursive);
         }},
        {"velke_ikony", "23 competition icons of 4096 x 4096 pixels",
         [](const fs::path& dir, const fs::path& graphics, const kvr::World&) {
             const std::string icon = largePng(4096, 0, QColor(20, 90, 160));
             fs::create_directories(dir / "cup20");
             for (const auto& e : fs::directory_iterator(graphics / "cup20"))
                 kvr::writeBytesToFile(dir / "cup20" / e.path().filename(), icon);
             std::printf("  (each icon file %zu bytes)\n", icon.size());
         }},
        {"znaky_pod_mezi", "7 crests of 4096 x 4096 pixels in 8 MiB files each: 56 MiB, under the bound",
         [](const fs::path& dir, const fs::path&, const kvr::World& w) {
             const std::string crest = largePng(4096, kvr::kScenarioPictureFileLimit, QColor(160, 30, 30));
             const std::vector<Club> clubs = everyClub(w);
             for (size_t i = 0; i < 7; ++i) {
                 fs::create_directories(dir / "znaky22" / clubs[i].country);
                 kvr::writeBytesToFile(dir / "znaky22" / clubs[i].country / (clubs[i].key + ".png"), crest);
             }
         }},
        {"vsechny_8mb", "every club's crest and shirt in an 8 MiB file (sparse)",
         [](const fs::path& dir, const fs::path&, const kvr::World& w) {
             for (const Club& c : everyClub(w))
                 for (const char* f : {"znaky22", "dresy18"})
                     sparsePicture(dir / f / c.country / (c.key + ".png"), kvr::kScenarioPictureFileLimit);
         }},
        {"odkazy_102", "102 crests linked to one 8 MiB file",
         [](const fs::path& dir, const fs::path&, const kvr::World& w) {
             sparsePicture(dir / "velky.png", kvr::kScenarioPictureFileLimit);
             const std::vector<Club> clubs = everyClub(w);
             for (size_t i = 0; i < 102; ++i) {
                 fs::create_directories(dir / "znaky22" / clubs[i].country);
                 fs::create_symlink(dir / "velky.png",
                                    dir / "znaky22" / clubs[i].country / (clubs[i].key + ".png"));
             }
         }},
        {"bom", "its four lists behind a UTF-8 byte order mark",
         [](const fs::path& dir, const fs::path&, const kvr::World&) {
             for (const char* f : {"info.kvr", "zmeny.kvr", "config.kvr", "cile.kvr"})
                 kvr::writeBytesToFile(dir / f, "\xEF\xBB\xBF" + kvr::readBytesFromFile(dir / f));
         }},
    };
}

void loadWorld(const fs::path& world, const fs::path& user) {
    if (const std::string error = kvr::loadProgramPictures(world); !error.empty()) throw kvr::Error(error);
    kvr::resetWorld();
    kvr::loadWorldDatabase(world);
    kvr::initGraphicsFolder(kvr::world(), world);
    kvr::world().userFolder = user.string() + "/";
    kvr::programFolders().programFolder = world.string() + "/";
    kvr::programFolders().userFolder = user.string() + "/";
}

// Runs a press from the event loop, as a click does, and paints the panel.
void pressAndPaint(QWidget& panel, kvr::Thlmenuf* main) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        kvr::continuePress();
        main->refreshMainScreen();
        (void)panel.grab();
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

// The peak of the resident memory starts again from what is resident now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A show with no decoded world picture kept, then `times` more: the first one's processor time and the
// peak it raised the memory to, and the mean of the others.
void timeShows(const char* what, const std::function<void()>& show, int times = 20) {
    kvr::forgetWorldPictures();
    resetPeak();
    double start = threadMs();
    show();
    const double first = threadMs() - start;
    const double peak = statusMegabytes("VmHWM:");
    start = threadMs();
    for (int i = 0; i < times; ++i) show();
    const double later = (threadMs() - start) / times;
    std::printf("  %-22s first %8.1f ms  peak %7.1f MB  later %7.2f ms (mean of %d)  resident %7.1f MB\n",
                what, first, peak, later, times, statusMegabytes("VmRSS:"));
    std::fflush(stdout);
}

// The club's team screen as its opener shows it, drawn once and closed.
void showTeamScreen(QWidget& panel) {
    auto* form = new kvr::Tsestf(&panel);
    form->team = kvr::world().leagueTeams[size_t(kvr::world().userTeamSlot)];
    form->setGeometry(panel.rect());
    form->show();
    (void)panel.grab();
    delete form;
}

// Every crest, shirt, flag and competition icon as the lists look them up.
void showEveryPicture() {
    const kvr::World& w = kvr::world();
    for (int i = 0; i < int(w.teamKeys.size()); ++i) {
        (void)kvr::getTeamCrest(i, 22);
        (void)kvr::getTeamCrest(i, 50);
        (void)kvr::getTeamKit(i, 18);
    }
    for (int c = 0; c < int(w.countries.size()); ++c)
        for (int size : {10, 14, 24}) (void)kvr::getCountryFlag(c, size);
    for (const auto& e : fs::directory_iterator(fs::path(w.graphicsFolder) / "cup20"))
        (void)kvr::getCompetitionIcon(e.path().stem().string());
}

int runFolder(int argc, char** argv, const fs::path& world, const fs::path& user, const Folder& f) {
    QApplication app(argc, argv);
    kvr::installFonts();
    loadWorld(world, user);
    std::printf("%s: %s\n", f.name, f.what);
    report("world loaded");
    kvr::World& w = kvr::world();
    kvr::TScenario s;
    try {
        s = kvr::readScenarioFolder(w.scenarioFolder, f.name);
        (void)kvr::checkScenarioStart(w, world, s);
    } catch (const std::exception& e) {
        std::printf("  refused: %s\n", e.what());
        report("refused");
        return 0;
    }
    kvr::bench::Screens screens;
    QWidget& panel = screens.panel;
    kvr::Thlmenuf* main = screens.main;
    if (!kvr::startScenario(s)) throw kvr::Error("the scenario did not start");
    (void)panel.grab();
    report("start");
    timeShows("main screen refresh", [&] {
        main->refreshMainScreen();
        (void)panel.grab();
    });
    timeShows("team screen", [&] { showTeamScreen(panel); });
    kvr::ScriptedUiPort answers;
    kvr::installUiPort(&answers);
    for (int d = 0; d < kDays; ++d) pressAndPaint(panel, main);
    report("a few days");
    kvr::TokenWriter out;
    kvr::writeSavedGame(kvr::world(), out);
    report("save");
    std::unique_ptr<kvr::World> loaded = kvr::readSavedGameWorld(out.bytes(), "scenar.svc", kvr::world());
    kvr::replaceWorld(std::move(loaded));
    main->refreshMainScreen();
    (void)panel.grab();
    report("load");
    showEveryPicture();
    report("every picture shown");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path root =
        fs::temp_directory_path() / ("kvr_bench_scenario_pictures_" + std::to_string(::getpid()));
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    kvr::setNewGameIdSource([] { return std::string("1234567"); });
    int code = 0;
    try {
        const fs::path world = root / "world", user = root / "user";
        if (!kvr::bench::generateWorld(world, 1)) throw kvr::Error("the generator failed");
        fs::create_directories(user);
        const fs::path scenarios = world / "update" / "scenare-kvr";
        // The folders are made from the world's clubs without the front end, which only the
        // processes of the folders start.
        kvr::resetWorld();
        kvr::loadWorldDatabase(world);
        for (const Folder& f : folders()) {
            fs::copy(scenarios / kBase, scenarios / f.name, fs::copy_options::recursive);
            f.make(scenarios / f.name, world / "update" / "grafika", kvr::world());
        }
        kvr::resetWorld();
        for (const Folder& f : folders()) {
            std::fflush(stdout);  // nothing printed so far is printed again by the child
            const pid_t child = ::fork();
            if (child == 0) {
                int result = 1;
                try {
                    result = runFolder(argc, argv, world, user, f);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "bench_scenario_pictures: %s: %s\n", f.name, e.what());
                }
                std::fflush(stdout);
                ::_exit(result);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) code = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_scenario_pictures: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
