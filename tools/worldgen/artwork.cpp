/*
 * Draws the artwork of a generated world in memory and then writes it to disk, as one picture
 * package in the data folder and a tree of loose files under update/grafika. Both render functions
 * first collect a list of jobs, each of which draws and encodes one picture, and runJobs spreads
 * them over threads and hands the results back in list order. Styles, and the colours of teams
 * without their own, come from hashes of keys and names, so a team's look does not depend on its
 * place in the world. writeArtwork ties the steps together: the Qt application has to exist before
 * the drawing starts, and everything is rendered before the old picture folder is removed.
 */
#include "artwork.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "artwork_draw.h"
#include "artwork_paint.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/picture_package.h"

namespace kvr::worldgen {

namespace fs = std::filesystem;
using namespace art;

namespace {

// A name from data becomes one path component only when it cannot leave its folder.
bool safeComponent(const std::string& s) {
    // These are compared as whole names, so "a..b" passes: dots climb out of a folder when they
    // stand alone between separators, and separators are refused below.
    if (s.empty() || s == "." || s == "..") return false;
    // The bytes are read as unsigned char because, where char is signed, the bytes of accented
    // UTF-8 letters would be negative, count as below 0x20 and get the name refused.
    for (unsigned char c : s)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// Gives at most three characters for a crest. Words are split at white space and hyphens, and a
// leading digit counts like a capital: "1. FC North East" becomes "1FN", "Alfa-Beta" becomes "AB".
std::string initialsOf(const std::string& name) {
    // First letters of the words that start with a capital; the words of a club prefix count too.
    const QString q = QString::fromStdString(name);
    QString out;
    for (const QString& word : q.split(QRegularExpression("[\\s\\-]+"), Qt::SkipEmptyParts)) {
        const QChar c = word.at(0);
        if (c.isUpper() || c.isDigit()) out += c;
        if (out.size() == 3) break;
    }
    // A name with no word starting with a capital or digit falls back to its first character in
    // upper case; an empty name stays empty.
    if (out.isEmpty() && !q.isEmpty()) out = q.left(1).toUpper();
    return out.toStdString();
}

// The common form to which clubs and descriptor teams are reduced, so that renderLooseFiles can
// draw both in one loop.
struct TeamArt {
    std::string country;  // subfolder: the country code as the data spell it
    std::string name;     // file name without extension
    std::string fullName;
    QColor c1, c2;
    // Picks the crest and kit styles and is passed on to the stadium painter; for descriptor teams
    // it also picks the colour pair.
    uint32_t seed;
};

// Colour pairs for teams that have no colours of their own (regional and extra teams).
std::pair<QColor, QColor> pairFor(uint32_t seed) {
    // The number and order of the rows are part of the result: adding or moving one gives existing
    // teams other colours.
    static const uint32_t pairs[][2] = {{0x1565C0, 0xFFFFFF}, {0xC62828, 0xFFFFFF}, {0x2E7D32, 0xFFFFFF},
                                        {0xF9A825, 0x1B1B1B}, {0x6A1B9A, 0xFFFFFF}, {0x283593, 0xFFD54F},
                                        {0x00838F, 0xFFFFFF}, {0x4E342E, 0xFFCC80}, {0xAD1457, 0xFFFFFF},
                                        {0x212121, 0xFFFFFF}, {0xEF6C00, 0x263238}, {0x9E9D24, 0x1B5E20}};
    // With twelve rows, seed 25 takes row 25 % 12 = 1, red with white.
    const auto& pr = pairs[seed % std::size(pairs)];
    return {rgb(pr[0]), rgb(pr[1])};
}

std::vector<TeamArt> teamsOf(const SampleWorld& w) {
    std::vector<TeamArt> out;
    auto club = [&](const SampleClub& c) {
        // Clubs are hashed by key, so renaming a club changes its initials but keeps its styles.
        out.push_back({c.country, c.key, c.name, rgb(c.colour1), rgb(c.colour2), hashText(c.key)});
    };
    auto descriptor = [&](const SampleTeamDescriptor& d) {
        // The country is part of the hashed text, so teams of the same name in two countries are
        // seeded separately.
        const uint32_t seed = hashText(d.country + "/" + d.name);
        auto [c1, c2] = pairFor(seed);
        // The file is named by the picture key made from the name, while the initials are later
        // taken from the plain name.
        out.push_back({d.country, pictureKeyRegio(d.name), d.name, c1, c2, seed});
    };
    for (const SampleCountry& c : w.countries) {
        for (const SampleLeague& l : c.leagues)
            for (const SampleClub& k : l.clubs) club(k);
        for (const SampleTeamDescriptor& d : c.regionalTeams) descriptor(d);
    }
    for (const SampleClub& k : w.otherClubs) club(k);
    for (const SampleTeamDescriptor& d : w.uefaExtra) descriptor(d);
    for (const SampleTeamDescriptor& d : w.conmebolExtra) descriptor(d);
    return out;
}

// Maps the seed to the values 0 to 5. The cast checks nothing, so those six values have to stay
// valid styles if KitStyle changes.
KitStyle kitStyleFor(uint32_t seed) {
    return KitStyle(int(seed % 6));
}

QColor flagColour(const SampleCountry& c, size_t i, const QColor& fallback) {
    return i < c.flagColours.size() ? rgb(c.flagColours[i]) : fallback;
}

// The two most different colours of a flag, for national shirts and association crests.
std::pair<QColor, QColor> countryColours(const SampleCountry& c) {
    // With no flag colours at all the result is the two fallbacks, blue and white.
    QColor a = flagColour(c, 0, QColor(0, 89, 180));
    QColor b = flagColour(c, 1, QColor(255, 255, 255));
    for (size_t i = 1; i < c.flagColours.size(); ++i) {
        const QColor x = rgb(c.flagColours[i]);
        // Difference is measured in luminance against the first colour alone. The strict
        // comparison keeps the earlier colour on a tie.
        if (std::abs(luminance(x) - luminance(a)) > std::abs(luminance(b) - luminance(a))) b = x;
    }
    // White is moved to second place so that the main colour of a shirt or logo is a real colour:
    // for white, red and a darker blue, blue is the farthest from white, and the swap returns blue
    // with white.
    if (a == QColor(255, 255, 255) && c.flagColours.size() > 1) std::swap(a, b);
    return {a, b};
}

}  // namespace

QImage art::associationCrest(int size, const SampleCountry& c) {
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    p.setPen(QPen(QColor(255, 255, 255), std::max(1.5, size * 0.05)));
    p.setBrush(QColor(0, 56, 113));
    p.drawEllipse(r);
    // The flag inside a circle.
    const QRectF inner = r.adjusted(size * 0.12, size * 0.12, -size * 0.12, -size * 0.12);
    // The clip gives the rectangular flag its round edge. At size 50 the circle is 36 wide and the
    // flag is painted 46 by 36, so 5 units are cut off on each side.
    QPainterPath clip;
    clip.addEllipse(inner);
    p.setClipPath(clip);
    p.drawImage(inner.adjusted(-size * 0.1, 0, size * 0.1, 0),
                drawFlag(int(size * 1.2), size, c.flag, c.flagColours));
    // Clipping has to end here, because the text band is wider than the inner circle (40 against
    // 36 at size 50) and would lose its ends.
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(inner);
    // The association's name is cut to six characters before the font is fitted, which keeps the
    // letters from shrinking too far in the narrow band.
    const QString text = QString::fromStdString(c.association).left(6);
    const QRectF band(r.left() + size * 0.08, r.center().y() + size * 0.08, r.width() - size * 0.16,
                      size * 0.26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 70, 210));
    p.drawRoundedRect(band, size * 0.06, size * 0.06);
    drawCentredText(p, band, text, boldFont(fitFontHeight(text, band.height() * 0.8, band.width() * 0.9)),
                    QColor(255, 255, 255));
    return img;
}

namespace {

QImage leagueLogo(int size, const SampleCountry& c, const QString& label, bool cup) {
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [a, b] = countryColours(c);
    const QRectF r(1, 1, size - 2, size - 2);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, a.lighter(115));
    g.setColorAt(1, a.darker(140));
    p.setBrush(g);
    p.drawPath(shieldPath(r, 2));
    if (cup)
        drawTrophy(p, QRectF(size * 0.28, size * 0.14, size * 0.44, size * 0.5), QColor(232, 200, 90), b);
    else
        drawBall(p, QPointF(size / 2.0, size * 0.36), size * 0.17);
    const QRectF band(size * 0.16, size * 0.64, size * 0.68, size * 0.2);
    // The text colour is chosen against the main colour, around which the gradient runs from
    // lighter to darker.
    drawCentredText(p, band, label, boldFont(fitFontHeight(label, band.height(), band.width())),
                    contrastOn(a));
    return img;
}

// The same colours are used for the clash shirts whatever the world: pale grey and dark violet.
const QColor kZim(232, 232, 236), kZimTrim(60, 70, 90);
const QColor kFij(74, 40, 120), kFijTrim(240, 200, 60);

using Job = std::function<ArtworkFile()>;

// Runs the jobs on every core when the fonts may be used from several threads; the results keep the
// order of the jobs, so the output does not depend on the scheduling.
std::vector<ArtworkFile> runJobs(const std::vector<Job>& jobs) {
    // Sized in advance, so the vector does not reallocate while threads write to it. Each index
    // belongs to one worker, which is why the slots need no lock.
    std::vector<ArtworkFile> out(jobs.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // The atomic increment hands out each index once. A worker that finishes a quick picture
        // simply takes the next one, so slow pictures do not hold up a fixed share of the list.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                // Jobs run at the same time, so whatever a painter shares with other jobs must be
                // constant or protected by its own lock.
                out[i] = jobs[i]();
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is stored
                // here and thrown again on the calling thread. The first one is kept, and the
                // remaining jobs still run.
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // Fonts are registered on the calling thread before any worker starts.
    (void)boldFont(10);
    (void)plainFont(10);
    // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves all the
    // work to the calling thread. With 8 cores, 7 threads are started and the caller is the eighth
    // worker.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    // Joining before looking at the failure makes the workers' writes visible here, so neither it
    // nor the results need a lock from now on.
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
    return out;
}

// Path and painter are copied into the job, since it runs after the caller's loop variables are
// gone. Encoding is part of the job too and so is also spread over the threads.
void addPng(std::vector<Job>& jobs, const std::string& path, std::function<QImage()> draw) {
    jobs.push_back([path, draw] { return ArtworkFile{path, encodePng(draw())}; });
}

void addJpeg(std::vector<Job>& jobs, const std::string& path, std::function<QImage()> draw) {
    jobs.push_back([path, draw] { return ArtworkFile{path, encodeJpeg(draw(), 85)}; });
}

std::unique_ptr<QGuiApplication> ensureApplication() {
    // An application that already exists is used as it is; the null result then means that the
    // caller owns nothing.
    if (QCoreApplication::instance()) return nullptr;
    // The offscreen platform lets the tool run without a display, and a platform set by the user
    // is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for its whole life, so they are static and
    // not locals of this function.
    static int argc = 1;
    static char arg0[] = "kvr_worldgen";
    static char* argv[] = {arg0, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

QImage decode(const ArtworkFile& f) {
    return QImage::fromData(QByteArray(f.data.data(), qsizetype(f.data.size())));
}

// A labelled grid of pictures on the dialog blue, for a person to look at.
void writeContactSheet(const fs::path& file, const std::vector<ArtworkFile>& package,
                       const std::vector<ArtworkFile>& loose) {
    struct Cell {
        QImage img;
        QString label;
    };
    std::vector<Cell> cells;
    for (const ArtworkFile& f : package) {
        QImage img = decode(f);
        // Pictures that Qt cannot decode are left out of the sheet without an error.
        if (img.isNull()) continue;
        cells.push_back({img, QString::fromStdString(f.name)});
    }
    std::map<std::string, int> perFolder;
    for (const ArtworkFile& f : loose) {
        const std::string folder = f.name.substr(0, f.name.find('/'));
        // At most 14 pictures of each top folder are shown, because the loose files hold several
        // per team. Package pictures have no such limit.
        if (perFolder[folder]++ >= 14) continue;
        QImage img = decode(f);
        if (img.isNull()) continue;
        cells.push_back({img, QString::fromStdString(f.name)});
    }
    // Pages of 12 x 8 cells: "<name>.png", then "<name>-2.png", ...
    const int cell = 150, cols = 12, rowsPerPage = 8, perPage = cols * rowsPerPage;
    const std::string base = file.string();
    const std::string stem =
        base.size() > 4 && base.substr(base.size() - 4) == ".png" ? base.substr(0, base.size() - 4) : base;
    for (size_t first = 0, page = 1; first < cells.size(); first += perPage, ++page) {
        const size_t count = std::min(cells.size() - first, size_t(perPage));
        // Rounds up, so the last page is as tall as its content: 100 cells give a page of 96 and
        // one of 4, and the latter has (4 + 11) / 12 = 1 row.
        const int rows = int(count + cols - 1) / cols;
        QImage sheet(cols * cell, rows * (cell + 14), QImage::Format_RGB32);
        sheet.fill(QColor(0, 78, 155));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setFont(plainFont(10));
        for (size_t i = 0; i < count; ++i) {
            const int x = int(i % cols) * cell, y = int(i / cols) * (cell + 14);
            QImage img = cells[first + i].img;
            // Large pictures are shrunk to fit, while small ones keep their size, so icons appear
            // pixel for pixel.
            if (img.width() > cell - 8 || img.height() > cell - 8)
                img = img.scaled(cell - 8, cell - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.fillRect(QRect(x + 1, y + 1, cell - 2, cell - 2), QColor(0, 64, 130));
            p.drawImage(x + (cell - img.width()) / 2, y + (cell - img.height()) / 2, img);
            p.setPen(QColor(255, 255, 132));
            // The end of the label is kept, since that is where a long path has its file name.
            p.drawText(QRect(x + 2, y + cell - 2, cell - 4, 14), Qt::AlignHCenter,
                       cells[first + i].label.right(26));
        }
        // The painter has to let go of the image before it is saved.
        p.end();
        const std::string name = page == 1 ? stem + ".png" : stem + "-" + std::to_string(page) + ".png";
        sheet.save(QString::fromStdString(name), "PNG");
    }
}

}  // namespace

std::vector<ArtworkFile> renderPackagePictures() {
    std::vector<Job> jobs;
    for (const ArtworkItem& it : expandArtworkNames()) {
        jobs.push_back([it] {
            const std::string entry = packageEntryName(it);
            if (it.kind == ArtKind::Gif) {
                auto frames = drawAnimation(it.pattern, it.width, it.height);
                // Raised inside a job, so it reaches the caller through runJobs once the other
                // jobs are done.
                if (!frames) raise("no painter for the animation '%s'", it.pattern.c_str());
                return ArtworkFile{entry, encodeGif(*frames, 12)};
            }
            const bool jpg = it.kind == ArtKind::Jpg;
            std::optional<QImage> img = jpg ? drawBackground(it.pattern, it.param, it.width, it.height)
                                            : drawIcon(it.pattern, it.param, it.width, it.height);
            // The painters are tried in turn and the first to return a picture wins. The one that
            // usually fits the file type goes first, then the other, so an icon may be stored as
            // JPEG or a background as PNG.
            if (!img)
                img = jpg ? drawIcon(it.pattern, it.param, it.width, it.height)
                          : drawBackground(it.pattern, it.param, it.width, it.height);
            if (!img) img = drawCareerPicture(it.pattern, it.param, it.width, it.height);
            if (!img) img = drawCompetitionScreenPicture(it.pattern, it.param, it.width, it.height);
            if (!img) img = drawSquadPicture(it.pattern, it.param, it.width, it.height);
            if (!img) raise("no painter for the picture '%s'", it.pattern.c_str());
            // The encoding follows the item's kind, whichever painter drew the picture.
            return ArtworkFile{entry, jpg ? encodeJpeg(*img) : encodePng(*img)};
        });
    }
    return runJobs(jobs);
}

std::vector<ArtworkFile> renderLooseFiles(const SampleWorld& world) {
    std::vector<Job> jobs;
    // Clubs, regional and extra teams: crests, shirts and stadiums under their country code.
    for (const TeamArt& t : teamsOf(world)) {
        // A team whose country or key cannot serve as a path component gets no pictures, and the
        // run goes on.
        if (!safeComponent(t.country) || !safeComponent(t.name)) continue;
        const std::string sub = t.country + "/" + t.name;
        const std::string initials = initialsOf(t.fullName);
        const int crestStyle = int(t.seed % 9);
        // The reference t points into a temporary list, but capturing with [=] copies the whole
        // TeamArt, which the jobs need because they run after this loop.
        for (int size : {22, 50, 135})
            addPng(jobs, "znaky" + std::to_string(size) + "/" + sub + ".png",
                   [=] { return drawCrest(size, initials, t.c1, t.c2, crestStyle); });
        // The shift makes the kit style use other bits than the crest style. With the same seed, 9
        // and 6 share the factor 3, so each crest style would meet just two of the six kit styles.
        // Seed 100 gives crest 100 % 9 = 1 and kit 6 % 6 = 0.
        const KitStyle ks = kitStyleFor(t.seed >> 4);
        for (int size : {18, 60})
            addPng(jobs, "dresy" + std::to_string(size) + "/" + sub + ".png",
                   [=] { return drawKit(size, t.c1, t.c2, ks); });
        addJpeg(jobs, "stadiony/" + sub + ".jpg",
                [=] { return drawStadium(284, 222, t.c1, t.c2, t.seed, QString()); });
    }
    // Countries: flags, association crests, national shirts and stadiums, league and cup logos.
    for (const SampleCountry& c : world.countries) {
        if (!safeComponent(c.code)) continue;
        const std::string code = c.code, lower = toLower(c.code);
        addPng(jobs, "vlajky10/" + code + ".png", [=] { return drawFlag(15, 10, c.flag, c.flagColours); });
        addPng(jobs, "vlajky14/" + code + ".png", [=] { return drawFlag(21, 14, c.flag, c.flagColours); });
        addPng(jobs, "vlajky24/" + code + ".png", [=] { return drawFlag(36, 24, c.flag, c.flagColours); });
        addPng(jobs, "vlajky123/" + code + ".png", [=] { return drawFlag(123, 82, c.flag, c.flagColours); });
        // The association crest is asked for by the country code and by the national team's key.
        addPng(jobs, "asoc50/" + code + ".png", [=] { return associationCrest(50, c); });
        // For "CZE" this adds cze.png beside CZE.png. A code already in lower case would give the
        // same path twice, hence the test.
        if (lower != code) addPng(jobs, "asoc50/" + lower + ".png", [=] { return associationCrest(50, c); });
        const auto [a, b] = countryColours(c);
        addPng(jobs, "dresy60/repre/" + lower + ".png", [=] { return drawKit(60, a, b, KitStyle::Plain); });
        addJpeg(jobs, "repstadiony/" + code + ".jpg",
                [=] { return drawStadium(284, 222, a, b, hashText(code), QString()); });
        addJpeg(jobs, "repmots/" + code + ".jpg",
                [=] { return drawTeamPhoto(271, 200, a, b, hashText(code)); });
        for (const SampleLeague& l : c.leagues) {
            if (!safeComponent(l.code)) continue;
            // The label joins code and division, such as "CZE 1"; the cup logo below carries the
            // code alone.
            const QString label = QString::fromStdString(code) + " " + QString::number(l.division);
            addPng(jobs, "narodni/" + lower + "/" + l.code + ".png",
                   [=] { return leagueLogo(50, c, label, false); });
        }
        // A country without leagues gets no cup logo either.
        if (!c.leagues.empty())
            addPng(jobs, "narodni/" + lower + "/" + lower + "pohar.png",
                   [=] { return leagueLogo(50, c, QString::fromStdString(code), true); });
    }
    // Default and clash shirts.
    static const uint32_t defaults[10][2] = {{0x1565C0, 0xFFFFFF}, {0xC62828, 0xFFFFFF}, {0x2E7D32, 0xFFFFFF},
                                             {0xFFFFFF, 0x1565C0}, {0xF9A825, 0x1B1B1B}, {0x212121, 0xFFFFFF},
                                             {0x6A1B9A, 0xFFFFFF}, {0x00838F, 0xFFFFFF}, {0xEF6C00, 0x263238},
                                             {0xAD1457, 0xFFFFFF}};
    // Ten numbered shirts in two sizes. The colour table is static, so the jobs can read it after
    // this function's loops have ended.
    for (int n = 0; n < 10; ++n)
        for (int size : {18, 60})
            addPng(jobs, "dresy" + std::to_string(size) + "/default/" + std::to_string(n) + ".png",
                   [=] { return drawKit(size, rgb(defaults[n][0]), rgb(defaults[n][1]), KitStyle::Plain); });
    addPng(jobs, "dresy60/repre/zim.png", [] { return drawKit(60, kZim, kZimTrim, KitStyle::Plain); });
    addPng(jobs, "dresy60/repre/fij.png", [] { return drawKit(60, kFij, kFijTrim, KitStyle::Plain); });
    // Competition icons.
    for (const char* id : kCompetitionIds)
        addPng(jobs, std::string("cup20/") + id + ".png", [id] { return *drawIcon("{cup}_50", id, 20, 20); });
    return runJobs(jobs);
}

void writeArtwork(const fs::path& programFolder, const SampleWorld& world) {
    // The result is held until the end of the function even though it is not used again: letting
    // it go would destroy the application while pictures are still being drawn.
    auto app = ensureApplication();
    // A painter that fails throws here, before anything on disk has been touched, so the earlier
    // pictures survive.
    const std::vector<ArtworkFile> package = renderPackagePictures();
    const std::vector<ArtworkFile> loose = renderLooseFiles(world);

    // The picture folder is the world's own: pictures of an earlier world (a renamed competition,
    // a club gone) may not stay behind.
    const fs::path graphics = programFolder / "update" / "grafika";
    fs::remove_all(graphics);
    std::set<fs::path> made;
    for (const ArtworkFile& f : loose) {
        const fs::path path = graphics / fs::path(f.name);
        // Many files share a folder, and the set saves asking the file system for the same one
        // each time.
        if (made.insert(path.parent_path()).second) fs::create_directories(path.parent_path());
        std::ofstream os(path, std::ios::binary | std::ios::trunc);
        os.write(f.data.data(), std::streamsize(f.data.size()));
        if (!os) raise("cannot write '%s'", path.string().c_str());
    }
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(package.size());
    for (const ArtworkFile& f : package) entries.emplace_back(f.name, f.data);
    fs::create_directories(programFolder / "data");
    writePicturePackage(programFolder / "data" / "grafika.kvr", entries);

    // An optional extra: the variable holds the path of the contact sheet, and unset or empty
    // means none is written.
    if (const char* sheet = std::getenv("KVR_ARTWORK_SHEET"); sheet && *sheet)
        writeContactSheet(sheet, package, loose);
}

}  // namespace kvr::worldgen
