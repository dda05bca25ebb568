#include "ui/pictures/picture_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <list>
#include <map>
#include <thread>
#include <unordered_map>

#include "core/error.h"
#include "core/strings.h"
#include "ui/controls/control_pictures.h"
#include "ui/pictures/bmp_headers.h"
#include "ui/pictures/damaged_pictures.h"
#include "ui/pictures/frame_pictures.h"
#include "ui/pictures/picture_loaders.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/picture_package.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/scenario_files.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// A background of the package: kept compressed and decoded when asked for, since the backgrounds
// make up most of the package's decoded size. Only the few used last stay decoded: the main screen
// draws another one every day, and keeping them all would grow the program by megabytes a day.
struct Background {
    std::string bytes;  // the JPEG file
    QPixmap picture;    // null until decoded, after an eviction, and when the bytes could not be decoded
    bool failed = false;
    uint64_t lastUse = 0;
};
inline constexpr int kDecodedBackgrounds = 6;

// A world picture decoded for its place: from an entry of the picture arrays (its source kept, so a
// refilled entry decodes afresh) or from a loose file (null: found nowhere or not decodable).
struct WorldPicture {
    std::string key;
    PictureRef source;
    QPixmap picture;
    size_t cost = 0;
};

struct Caches {
    // The package: icons (PNG) and animations (GIF) by stored key, backgrounds (JPEG) by stored key.
    std::unordered_map<std::string, QPixmap> icons;
    std::unordered_map<std::string, GifPicture> gifs;
    std::unordered_map<std::string, Background> backgrounds;
    uint64_t backgroundUses = 0;
    // Pictures registered by code (tests, generated looks); they win over the world's.
    std::map<std::pair<int, int>, QPixmap> crests;
    std::map<std::pair<int, int>, QPixmap> flags;
    std::map<std::pair<std::string, int>, QPixmap> flagsByCode;
    std::map<std::pair<int, int>, QPixmap> kits;
    std::map<std::string, QPixmap> competitions;
    // Decoded world pictures, the least recently used first.
    std::list<WorldPicture> worldPictures;
    std::unordered_map<std::string, std::list<WorldPicture>::iterator> worldIndex;
    size_t worldBytes = 0;
    uint64_t arraysGeneration = 0;  // the world's picture arrays these were decoded from
    // Where loose files were looked up: the graphics folder, after the running scenario's folder below
    // the scenario root (none: both empty).
    std::string graphicsFolder, scenarioRoot, scenario;
};

Caches& caches() {
    static Caches c;
    return c;
}

enum ArrayKind { kCrest, kFlag, kKit };
constexpr const char* kArrayNames[] = {"znak", "vlajka", "dres"};

// The arrays were refilled (new game, scenario, load, countries read again), or loose files are now
// looked up in other folders (another scenario's first, or none): what was decoded from them, and
// loose files that may now be found elsewhere, must be decoded afresh.
void followWorldPictures() {
    static const std::string none;
    const World& w = world();
    const std::string& root = w.scenarioMode ? w.scenarioFolder : none;
    const std::string& scenario = w.scenarioMode ? w.scenario.folder : none;
    Caches& c = caches();
    if (c.arraysGeneration == w.pictures.generation && c.graphicsFolder == w.graphicsFolder &&
        c.scenarioRoot == root && c.scenario == scenario)
        return;
    forgetWorldPictures();
    c.arraysGeneration = w.pictures.generation;
    c.graphicsFolder = w.graphicsFolder;
    c.scenarioRoot = root;
    c.scenario = scenario;
}

template <typename Map, typename Key>
QPixmap find(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? QPixmap() : it->second;
}

std::string notFound(const std::string& key) {
    return fmt::sprintf("Key \"%s\" not found", key);
}

// The screen's pixel format, set once here rather than one picture at a time when the pixmap is made.
void toScreenFormat(QImage& image) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// Checks a JPEG entry without decoding its pixels: its markers up to the picture data must give a
// size. A fault in the compressed data itself shows only on first use.
void checkJpegHeader(const std::string& bytes, const std::string& origin) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPG");
    if (!reader.canRead() || !reader.size().isValid()) {
        debugLog({origin, reader.errorString().toStdString()});
        raise("Obrázek \"%s\" je poškozený nebo v neznámém formátu.", origin);
    }
}

// Drops the decoded picture of the least recently used backgrounds beyond the few kept; their bytes
// stay, so they decode again when asked for. A picture a screen still holds stays: dropping it would
// free nothing.
void evictBackgrounds() {
    std::vector<Background*> decoded;
    for (auto& [key, b] : caches().backgrounds)
        if (!b.picture.isNull() && b.picture.isDetached()) decoded.push_back(&b);
    if (int(decoded.size()) <= kDecodedBackgrounds) return;
    std::sort(decoded.begin(), decoded.end(),
              [](const Background* a, const Background* b) { return a->lastUse > b->lastUse; });
    for (size_t i = kDecodedBackgrounds; i < decoded.size(); ++i) decoded[i]->picture = QPixmap();
}

// The background under a stored key, decoded when it is not at hand; null when the key is missing
// or its bytes cannot be decoded (written to the developer log once).
QPixmap backgroundByKey(const std::string& key) {
    const auto it = caches().backgrounds.find(key);
    if (it == caches().backgrounds.end()) return {};
    Background& b = it->second;
    b.lastUse = ++caches().backgroundUses;
    if (b.picture.isNull() && !b.failed) {
        try {
            const QByteArray data =
                QByteArray::fromRawData(b.bytes.data(), static_cast<qsizetype>(b.bytes.size()));
            QImage image = decodePicture(data, key);
            toScreenFormat(image);
            b.picture = QPixmap::fromImage(std::move(image));
        } catch (const Error& e) {
            debugLog({"Picture package: ", e.message()});
            b.failed = true;
            std::string().swap(b.bytes);
        }
        evictBackgrounds();
    }
    return b.picture;
}

// Bookkeeping of a decoded world picture: its pixels and its key (a missing one costs its key).
size_t costOf(const std::string& key, const QPixmap& picture) {
    constexpr size_t kEntryOverhead = 64;
    return kEntryOverhead + key.size() +
           size_t(picture.width()) * size_t(picture.height()) * size_t(picture.depth()) / 8;
}

// The decoded picture under a key, marked as used last; null when it is not there.
WorldPicture* cachedWorldPicture(const std::string& key) {
    Caches& c = caches();
    const auto it = c.worldIndex.find(key);
    if (it == c.worldIndex.end()) return nullptr;
    c.worldPictures.splice(c.worldPictures.end(), c.worldPictures, it->second);
    return &*it->second;
}

void dropWorldPicture(std::list<WorldPicture>::iterator it) {
    Caches& c = caches();
    c.worldBytes -= it->cost;
    c.worldIndex.erase(it->key);
    c.worldPictures.erase(it);
}

// Keeps a decoded picture, dropping the least recently used beyond the cache's bytes.
const QPixmap& keepWorldPicture(const std::string& key, PictureRef source, QPixmap picture) {
    Caches& c = caches();
    if (const auto it = c.worldIndex.find(key); it != c.worldIndex.end()) dropWorldPicture(it->second);
    const size_t cost = costOf(key, picture);
    c.worldPictures.push_back({key, std::move(source), std::move(picture), cost});
    c.worldIndex[key] = std::prev(c.worldPictures.end());
    c.worldBytes += cost;
    while (c.worldBytes > kWorldPictureCacheBytes && c.worldPictures.size() > 1)
        dropWorldPicture(c.worldPictures.begin());
    return c.worldPictures.back().picture;
}

// Decodes an array entry's picture for its place, read from its file when first shown; null for an
// entry not loaded or a file that cannot be read or decoded.
QPixmap fromArray(const std::vector<PictureRef>& array, ArrayKind kind, int size, int index) {
    followWorldPictures();
    if (index < 0 || static_cast<size_t>(index) >= array.size() || !array[index]) return {};
    const PictureRef& source = array[index];
    // Found nowhere: the package's placeholder, nothing to read.
    if (source->file.empty())
        return caches().icons.count("empty.png") ? caches().icons.at("empty.png") : QPixmap();
    const std::string key = fmt::sprintf("%s/%d/%d", kArrayNames[kind], size, index);
    if (WorldPicture* kept = cachedWorldPicture(key); kept && kept->source == source) return kept->picture;
    const std::string origin = fmt::sprintf("%s %d č. %d", kArrayNames[kind], size, index);
    QImage image;
    try {
        const std::string bytes = readPictureSource(world(), *source);
        // The picture may be a scenario's own: one many times its place is decoded at the place.
        image = decodeShownPicture(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                                   QSize(size, size), false, origin, 4);
    } catch (const std::exception& e) {
        debugLog({"Obrázek \"" + origin + "\" nelze přečíst: ", e.what()});
    }
    return keepWorldPicture(key, source, QPixmap::fromImage(std::move(image)));
}

// A loose file decoded for a place of `shown` pixels, once per path and place; null when it is found
// nowhere or cannot be read or decoded (logged once, when read).
QPixmap fromLooseFile(const std::optional<std::string>& relative, QSize shown) {
    if (!relative) return {};
    followWorldPictures();
    const std::string key = fmt::sprintf("%s@%dx%d", *relative, shown.width(), shown.height());
    if (WorldPicture* kept = cachedWorldPicture(key)) return kept->picture;
    QImage image;
    try {
        if (const auto bytes = readLoosePicture(world(), *relative))
            image = decodeShownPicture(QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size())),
                                       shown, false, *relative);
    } catch (const std::exception& e) {
        debugLog({e.what()});
    }
    return keepWorldPicture(key, nullptr, QPixmap::fromImage(std::move(image)));
}

// A path below `folder` as it reads from there ("dresy60/CZE/sparta.png"); nothing for one elsewhere.
std::optional<std::filesystem::path> below(const std::string& folder, const std::filesystem::path& file) {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(folder).lexically_normal();
    const std::filesystem::path relative =
        file.lexically_normal().lexically_relative(base.has_filename() ? base : base.parent_path());
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative;
}

// The global team index's key, country and name as the crest fallbacks need them.
struct TeamFacts {
    std::string key;
    std::string country;
    std::string name;
};
std::optional<TeamFacts> teamFacts(int teamIndex) {
    const World& w = world();
    if (teamIndex < 0 || static_cast<size_t>(teamIndex) >= w.teamKeys.size()) return std::nullopt;
    TeamFacts f;
    f.key = w.teamKeys[teamIndex].str();
    try {
        const TteamSummary s = teamSummary(teamIndex);
        f.country = s.country.str();
        f.name = s.name.str();
    } catch (const Error&) {
    }
    return f;
}

QPixmap defaultKit(int teamIndex, int size) {
    return fromLooseFile(fmt::sprintf("dresy%d/default/%d.png", size, teamIndex % 10), QSize(size, size));
}

// Why the decoder gave no picture: what it reported on the way, else the reader's own reason.
std::string decoderReason(DecoderMessages& decoder, const QImageReader& reader) {
    std::string reason = decoder.take();
    return reason.empty() ? reader.errorString().toStdString() : reason;
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

constexpr const char* kUnknownKind = "nejde o obrázek PNG, JPEG, GIF ani BMP";

// What the image reader is given: a BMP under a header it does not know under the one it does.
QByteArray readerBytes(const QByteArray& bytes) {
    if (auto readable = bmpWithReadableHeader(viewOf(bytes))) return QByteArray::fromStdString(*readable);
    return bytes;
}

// Only the decoder of the kind the bytes begin with reads them: the others the image readers would
// try have checks of their own to pass, and some of them write on the error output.
void readAs(QImageReader& reader, PictureKind kind) {
    reader.setFormat(readerFormat(kind));
    reader.setAutoDetectImageFormat(false);
}

// The size a reader declares; a BMP stored top down declares a negative height.
QSize declaredSize(const QImageReader& reader) {
    const QSize size = reader.size();
    return size.width() > 0 && size.height() < 0 ? QSize(size.width(), -size.height()) : size;
}

}  // namespace

QImage decodePicture(const QByteArray& bytes, const std::string& origin) {
    // The decoder's reason is in English: the log keeps it, the message says it in Czech.
    const std::string_view whole = viewOf(bytes);
    const PictureKind kind = pictureKindOf(whole);
    const std::string broken = kind == PictureKind::Unknown ? kUnknownKind : pictureProblem(whole);
    if (!broken.empty()) {
        debugLog({origin, broken});
        raise("Obrázek \"%s\" je poškozený nebo v neznámém formátu.", origin);
    }
    QBuffer buffer;
    buffer.setData(readerBytes(bytes));
    buffer.open(QIODevice::ReadOnly);
    DecoderMessages decoder;
    QImageReader reader(&buffer);
    readAs(reader, kind);
    QImage image = reader.read();
    if (image.isNull() || decoder.damaged()) {
        debugLog({origin, decoderReason(decoder, reader)});
        raise("Obrázek \"%s\" je poškozený nebo v neznámém formátu.", origin);
    }
    return image;
}

namespace {

bool tooLarge(QSize declared, const std::string& origin) {
    if (declared.width() <= kMaxPictureSide && declared.height() <= kMaxPictureSide) return false;
    debugLog({fmt::sprintf("Obrázek \"%s\" se nezobrazí: má %d × %d bodů, nejvýše %d × %d", origin,
                           declared.width(), declared.height(), kMaxPictureSide, kMaxPictureSide)});
    return true;
}

}  // namespace

std::string scenarioPictureProblem(const std::string& bytes, const std::string& extension) {
    struct Kind {
        const char* extension;
        PictureKind kind;
        const char* name;  // the player's
    };
    static constexpr Kind kKinds[] = {
        {".png", PictureKind::Png, "PNG"},    {".jpg", PictureKind::Jpeg, "JPEG"},
        {".jpeg", PictureKind::Jpeg, "JPEG"}, {".gif", PictureKind::Gif, "GIF"},
        {".bmp", PictureKind::Bmp, "BMP"},
    };
    const std::string ext = toLower(extension);
    const auto kind =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return ext == k.extension; });
    if (kind == std::end(kKinds)) return {};
    // A decoder would tell the error output of a PNG's header it refuses, or show a picture damaged in
    // its header in part: such a file is not handed to it, and it is a damaged picture rather than none.
    if (pictureKindOf(bytes) == kind->kind && !pictureProblem(bytes, true).empty())
        return fmt::sprintf("obrázek %s je poškozený", kind->name);
    QByteArray data = readerBytes(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Told its kind and nothing else: a PNG named ".jpg" is no JPEG.
    QImageReader reader(&buffer);
    readAs(reader, kind->kind);
    const QSize size = reader.canRead() ? declaredSize(reader) : QSize();
    if (!size.isValid() || size.isEmpty()) return fmt::sprintf("nejde o obrázek %s", kind->name);
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return fmt::sprintf("obrázek má %s × %s bodů, nejvýše %s × %s", formatInt64(size.width()),
                            formatInt64(size.height()), formatInt64(kMaxPictureSide),
                            formatInt64(kMaxPictureSide));
    return {};
}

QImage decodeShownPicture(const QByteArray& bytes, QSize shown, bool stretch, const std::string& origin,
                          int slack) {
    if (bytes.isEmpty()) return {};  // an entry found nowhere: nothing to show, nothing to log
    const std::string cantRead = "Obrázek \"" + origin + "\" nelze přečíst: ";
    // A PNG, BMP or GIF cut short or overwritten never reaches its decoder, which would tell the error
    // output or show the part it got: its header is checked before its size is read, the rest once that
    // size is to be shown.
    const std::string_view whole = viewOf(bytes);
    const PictureKind kind = pictureKindOf(whole);
    if (const std::string broken = kind == PictureKind::Unknown ? kUnknownKind : pictureProblem(whole, true);
        !broken.empty()) {
        debugLog({cantRead + broken});
        return {};
    }
    QBuffer buffer;
    buffer.setData(readerBytes(bytes));
    buffer.open(QIODevice::ReadOnly);
    DecoderMessages decoder;
    QImageReader reader(&buffer);
    readAs(reader, kind);
    const QSize declared = declaredSize(reader);
    if (!declared.isValid()) {
        debugLog({cantRead + decoderReason(decoder, reader)});
        return {};
    }
    if (tooLarge(declared, origin)) return {};
    if (const std::string broken = pictureProblem(whole); !broken.empty()) {
        debugLog({cantRead + broken});
        return {};
    }
    QSize target;  // none: the picture's own size
    if (shown.isValid() && !shown.isEmpty() &&
        (declared.width() > slack * shown.width() || declared.height() > slack * shown.height()))
        target = stretch ? shown : declared.scaled(shown, Qt::KeepAspectRatio);
    // A JPEG is decoded straight at about the place's size, in its own blocks. Others come whole and
    // are brought down in two steps, a plain pick of pixels to twice the place and a smooth one from
    // there: smoothing a picture many times its place whole costs more than decoding it.
    const bool scaledRead = target.isValid() && kind == PictureKind::Jpeg;
    if (scaledRead) reader.setScaledSize(target);
    QImage image = reader.read();
    // A JPEG cut short or overwritten still comes, grey where its data failed: the decoder's warning
    // alone tells it.
    if (image.isNull() || decoder.damaged()) {
        debugLog({cantRead + decoderReason(decoder, reader)});
        return {};
    }
    if (target.isValid() && !scaledRead) {
        if (image.width() > 2 * target.width() && image.height() > 2 * target.height())
            image = image.scaled(target * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

std::string loadPicturePackage(const std::filesystem::path& file) {
    Caches& c = caches();
    c.icons.clear();
    c.gifs.clear();
    c.backgrounds.clear();

    // The entries first (a read fault ends the list there), then the decoding, which dominates the
    // start-up, on every core; the results go into the caches in file order, so a later entry of the
    // same name still replaces an earlier one and a picture that cannot be decoded ends the reading
    // exactly where a sequential reading would have stopped.
    struct Pending {
        PicturePackageEntry entry;
        std::string kind;
        QImage image;
        std::string error;
    };
    std::vector<Pending> pending;
    std::string readError;
    try {
        readPicturePackage(file, [&](PicturePackageEntry&& entry) {
            std::string kind = pictureKind(entry.name);
            if (kind != "png" && kind != "jpg" && kind != "gif") return;
            if (entry.data.empty()) return;  // nothing to show; the lookups fall back as for a missing one
            pending.push_back({std::move(entry), std::move(kind), {}, {}});
        });
    } catch (const Error& e) {
        readError = e.message();
    }

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pending.size(); i = next++) {
            Pending& p = pending[i];
            try {
                if (p.kind == "jpg") {
                    checkJpegHeader(p.entry.data, p.entry.name);  // decoded on first use
                    continue;
                }
                p.image = decodePicture(QByteArray::fromStdString(p.entry.data), p.entry.name);
                toScreenFormat(p.image);
            } catch (const Error& e) {
                p.error = e.message();
            }
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers && i < pending.size(); ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    std::string error = readError;
    for (Pending& p : pending) {
        if (!p.error.empty()) {
            error = dataFileSentence(shownDataFile(file), "", lowerFirst(p.error));
            break;
        }
        const std::string& name = p.entry.name;
        if (p.kind == "jpg") {
            c.backgrounds[name] = Background{std::move(p.entry.data), {}, false, 0};
        } else if (p.kind == "png") {
            c.icons[name] = QPixmap::fromImage(std::move(p.image));
            c.gifs.erase(name);
            if (name == "empty.png")
                world().pictures.emptyIcon = std::make_shared<const std::string>(std::move(p.entry.data));
        } else {
            GifPicture gif;
            gif.firstFrame = QPixmap::fromImage(std::move(p.image));
            gif.data = QByteArray::fromStdString(p.entry.data);
            c.icons[name] = gif.firstFrame;
            c.gifs[name] = std::move(gif);
        }
    }
    if (!error.empty()) debugLog({"Picture package: ", error});
    setBackgroundLookup([](const std::string& name) { return backgroundByKey(toLower(name) + ".jpg"); });
    return error;
}

std::string loadProgramPictures(const std::filesystem::path& programFolder) {
    initGraphicsFolder(world(), programFolder);
    return loadPicturePackage(programFolder / "data" / "grafika.kvr");
}

QPixmap getIcon(const std::string& name) {
    const Caches& c = caches();
    const std::string key = toLower(name) + ".png";
    if (auto it = c.icons.find(key); it != c.icons.end()) return it->second;
    debugLog({"Not found icon", key});
    if (auto it = c.icons.find("empty.png"); it != c.icons.end()) return it->second;
    debugLog({notFound("empty.png")});
    return {};
}

void registerIcon(const std::string& name, const QPixmap& picture) {
    caches().icons[toLower(name) + ".png"] = picture;
}

const GifPicture& getGif(const std::string& name) {
    const std::string key = toLower(name) + ".gif";
    const auto it = caches().gifs.find(key);
    if (it == caches().gifs.end()) throw Error(notFound(key));
    return it->second;
}

QPixmap getBackground(const std::string& name) {
    // A background that cannot be decoded answers the default one, as a missing one does.
    if (QPixmap p = backgroundByKey(toLower(name) + ".jpg"); !p.isNull()) return p;
    if (QPixmap p = backgroundByKey("default.jpg"); !p.isNull()) return p;
    if (!caches().backgrounds.count("default.jpg")) debugLog({notFound("default.jpg")});
    return {};
}

bool iconCacheContains(const std::string& key) {
    return caches().icons.count(key) > 0;
}
bool backgroundCacheContains(const std::string& key) {
    return caches().backgrounds.count(key) > 0;
}
bool backgroundDecoded(const std::string& key) {
    const auto it = caches().backgrounds.find(key);
    return it != caches().backgrounds.end() && (!it->second.picture.isNull() || it->second.failed);
}
int decodedBackgroundCount() {
    int n = 0;
    for (const auto& [key, b] : caches().backgrounds) n += !b.picture.isNull();
    return n;
}
int iconCacheSize() {
    return static_cast<int>(caches().icons.size());
}
int backgroundCacheSize() {
    return static_cast<int>(caches().backgrounds.size());
}

QPixmap getTeamCrest(int teamIndex, int size) {
    if (QPixmap p = find(caches().crests, std::pair(teamIndex, size)); !p.isNull()) return p;
    const PictureArrays& arrays = world().pictures;
    const bool large = size >= 50;
    if (QPixmap p = fromArray(large ? arrays.crests50 : arrays.crests22, kCrest, large ? 50 : 22, teamIndex);
        !p.isNull())
        return p;
    const auto facts = teamFacts(teamIndex);
    if (!facts) return {};
    const QSize place = large ? QSize(50, 50) : QSize(22, 22);
    if (large && isNationalTeam(teamIndex))
        return fromLooseFile(picturePath("asoc50", facts->key, "png"), place);
    if (facts->key.find('_') == std::string::npos) return getIcon(large ? "znak_50" : "znak_22");
    const QPixmap regional = fromLooseFile(
        picturePath(large ? "znaky50" : "znaky22", facts->country, pictureKeyRegio(facts->name), "png"),
        place);
    return regional.isNull() ? getIcon(large ? "znak_50" : "znak_22") : regional;
}
void registerTeamCrest(int teamIndex, int size, const QPixmap& picture) {
    caches().crests[{teamIndex, size}] = picture;
}

QPixmap getCountryFlag(int countryIndex, int size) {
    if (QPixmap p = find(caches().flags, std::pair(countryIndex, size)); !p.isNull()) return p;
    const PictureArrays& arrays = world().pictures;
    const auto& array = size <= 10 ? arrays.flags10 : (size <= 14 ? arrays.flags14 : arrays.flags24);
    return fromArray(array, kFlag, size, countryIndex);
}
QPixmap getCountryFlagByCode(const std::string& code, int size) {
    if (QPixmap p = find(caches().flagsByCode, std::pair(toUpper(code), size)); !p.isNull()) return p;
    const int index = countryIndex(code);
    return index < 0 ? QPixmap() : getCountryFlag(index, size);
}
void registerCountryFlag(int countryIndex, const std::string& code, int size, const QPixmap& picture) {
    caches().flags[{countryIndex, size}] = picture;
    caches().flagsByCode[{toUpper(code), size}] = picture;
}

QPixmap getTeamKit(int teamIndex, int size) {
    if (QPixmap p = find(caches().kits, std::pair(teamIndex, size)); !p.isNull()) return p;
    if (teamIndex < 0) return {};
    const auto& kits = world().pictures.kits18;
    QPixmap kit;
    if (static_cast<size_t>(teamIndex) < kits.size()) {
        if (!kits[teamIndex]) return {};
        kit = fromArray(kits, kKit, 18, teamIndex);
    } else if (const auto facts = teamFacts(teamIndex)) {
        kit = fromLooseFile(picturePath("dresy18", facts->country, pictureKeyRegio(facts->name), "png"),
                            QSize(18, 18));
    }
    // The stored "empty" placeholder (at most 1 pixel wide) or nothing: one of the default shirts.
    if (kit.width() <= 1) kit = defaultKit(teamIndex, 18);
    return kit;
}
void registerTeamKit(int teamIndex, int size, const QPixmap& picture) {
    caches().kits[{teamIndex, size}] = picture;
}

QPixmap getCompetitionIcon(const std::string& id) {
    if (QPixmap p = find(caches().competitions, id); !p.isNull()) return p;
    if (QPixmap p = fromLooseFile(picturePath("cup20", id, "png"), QSize(20, 20)); !p.isNull()) return p;
    return caches().icons.count("empty.png") ? caches().icons.at("empty.png") : QPixmap();
}
void registerCompetitionIcon(const std::string& id, const QPixmap& picture) {
    caches().competitions[id] = picture;
}

void clearPictureCache() {
    caches() = Caches();
}

void forgetWorldPictures() {
    caches().worldPictures.clear();
    caches().worldIndex.clear();
    caches().worldBytes = 0;
}

size_t decodedWorldPictureBytes() {
    return caches().worldBytes;
}

QPixmap getLoosePicture(const std::string& relative, QSize shown) {
    return fromLooseFile(relative, shown);
}

QPixmap getWorldPictureFile(const std::filesystem::path& file, QSize shown) {
    followWorldPictures();
    const std::string key = fmt::sprintf("%s@%dx%d", file.string(), shown.width(), shown.height());
    if (WorldPicture* kept = cachedWorldPicture(key)) return kept->picture;
    const World& w = world();
    // Named as the loose files' log lines name theirs: from the scenario's or the world's folder.
    const auto scenarios = w.scenarioMode && isSafePathName(w.scenario.folder)
                               ? below(w.scenarioFolder + "/" + w.scenario.folder + "/", file)
                               : std::nullopt;
    const auto worlds = below(w.graphicsFolder, file);
    const std::string origin = (scenarios ? *scenarios : worlds ? *worlds : file).generic_string();
    QImage image;
    std::error_code ec;
    try {
        // Found nowhere (no default kit either): nothing to show, nothing to log.
        if (std::filesystem::exists(file, ec)) {
            const std::string bytes = scenarios ? readScenarioFile(w.scenarioFolder, file)
                                                : readBytesFromFile(file, kScenarioPictureFileLimit);
            image = decodeShownPicture(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), shown,
                                       false, origin);
        }
    } catch (const std::exception& e) {
        debugLog({"Obrázek \"" + origin + "\" nelze přečíst: ", e.what()});
    }
    return keepWorldPicture(key, nullptr, QPixmap::fromImage(std::move(image)));
}

namespace {

// The controls draw these caches' pictures from the start, and a scenario's pictures are read by the
// decoder that will show them before its start changes the world.
[[maybe_unused]] const bool controlPicturesInstalled = [] {
    controlPictures() = {getIcon,        getCompetitionIcon, getCountryFlagByCode,
                         getCountryFlag, getTeamCrest,       getTeamKit};
    installPictureHeaderCheck(scenarioPictureProblem);
    return true;
}();

}  // namespace

}  // namespace kvr
