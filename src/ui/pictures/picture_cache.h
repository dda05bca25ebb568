#pragma once
// Pictures the controls draw: the interface icons and backgrounds of the picture package, decoded
// once at start-up, and the world's crests, flags, shirts, photos and competition icons, read from the files
// the per-team and per-country entries name (or loose files) and decoded at their place on first use. Every
// lookup answers a null pixmap when nothing can be shown; callers then draw nothing. Drawing code never gets
// an exception.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <cstddef>
#include <filesystem>
#include <string>

namespace kvr {

// Reads the picture package into the icon and background caches (emptied first): PNG and GIF
// entries into the icon cache, JPEG entries into the background cache, each under its name as
// stored; other kinds and empty entries are skipped. Icons are decoded here; backgrounds are kept
// compressed with only their header checked, and decoded on first use. A broken package keeps the
// pictures read before the fault. Answers the error's text (also written to the developer log), empty when
// all went well. Installs the background lookup of the frame's screens and keeps the "empty" icon's bytes as
// the placeholder of the picture arrays.
std::string loadPicturePackage(const std::filesystem::path& file);
// The start-up steps of the pictures: graphicsFolder := program folder + "update/grafika/", then the
// package "data/grafika.kvr" of the program folder. Answers as loadPicturePackage.
std::string loadProgramPictures(const std::filesystem::path& programFolder);

// Interface icons by name without extension, looked up lower-cased (key = name + ".png"). A missing
// icon is written to the developer log ("Not found icon") and the "empty" icon answers instead.
QPixmap getIcon(const std::string& name);
void registerIcon(const std::string& name, const QPixmap& picture);

// An animated picture of the package (key = lower-cased name + ".gif"); raises kvr::Error
// "Key "%s" not found" for a missing key.
struct GifPicture {
    QByteArray data;  // the GIF file, for an animation player
    QPixmap firstFrame;
};
const GifPicture& getGif(const std::string& name);

// Background of the package (key = lower-cased name + ".jpg"), decoded on request and kept decoded
// while it is among the few used last; the "default" background when the key is missing or its
// picture cannot be decoded; null when that fails too.
QPixmap getBackground(const std::string& name);

// Entries by their stored key ("empty.png", "start.jpg"), for checks.
bool iconCacheContains(const std::string& key);
bool backgroundCacheContains(const std::string& key);
// Whether the background under a stored key has been decoded yet (they are decoded on first use).
bool backgroundDecoded(const std::string& key);
int decodedBackgroundCount();
int iconCacheSize();
int backgroundCacheSize();

// Decodes PNG, JPEG, GIF or BMP bytes, of the kind they begin with; raises kvr::Error naming `origin`
// when they are of another kind or cannot be decoded whole.
QImage decodePicture(const QByteArray& bytes, const std::string& origin);

// Pictures from outside the program (a scenario's own, the loose files it may shadow) are looked at
// before they are decoded: one that declares more pixels than this on a side is never decoded.
inline constexpr int kMaxPictureSide = 4096;
// Decodes such a picture for a place of `shown` pixels: the size it declares is read first; beyond
// kMaxPictureSide, or when the bytes are no PNG, JPEG, GIF or BMP or cannot be decoded whole, the answer
// is a null image and a line in the developer log naming `origin`. A picture declaring more than `slack`
// times the place on a side is decoded straight at the place's size (`stretch`: exactly it, as a stretched
// control draws it; otherwise within it, keeping its shape); an invalid `shown` keeps every picture's own
// size.
QImage decodeShownPicture(const QByteArray& bytes, QSize shown, bool stretch, const std::string& origin,
                          int slack = 1);

// A loose file of the world by its relative path ("znaky135/CZE/sparta.png"; the running scenario's
// copy first), decoded for a place of `shown` pixels (a larger picture within it, its shape kept) and
// kept with the world's pictures below, so that showing it again decodes nothing. Null when the file is
// found nowhere, cannot be read or decoded, or declares more than kMaxPictureSide pixels on a side (each
// of the last with one line in the developer log when it is read).
QPixmap getLoosePicture(const std::string& relative, QSize shown);

// A picture file the world found (an absolute path, as the kit paths give one), decoded for a place of
// `shown` pixels as getLoosePicture decodes its files and kept with them. Null when the file is missing,
// cannot be read or decoded (with one line in the developer log naming it from the running scenario's
// or the world's picture folder), or declares more than kMaxPictureSide pixels on a side. A file of the
// running scenario is read through the scenario's checks.
QPixmap getWorldPictureFile(const std::filesystem::path& file, QSize shown);

// What the scenario start finds wrong in the bytes of a scenario's picture, by its file's extension
// (".png" must begin a PNG, ".jpg" a JPEG, ...), in the player's words; empty when its header is whole
// and gives a size within kMaxPictureSide. Only the header is read. Installed as the start's check at
// start-up.
std::string scenarioPictureProblem(const std::string& bytes, const std::string& extension);

// Club crest of a global team index at 22 or 50 pixels: a registered picture, else the team's entry
// in crests22/crests50, else the generic crest icon ("znak_22", "znak_50"), the association crest of
// a national team (50) or the regional crest file of a regional or extra team.
QPixmap getTeamCrest(int teamIndex, int size);
void registerTeamCrest(int teamIndex, int size, const QPixmap& picture);

// Country flag by country index at 10, 14 or 24 pixels (flags10/14/24), or by 3-letter country code.
QPixmap getCountryFlag(int countryIndex, int size);
QPixmap getCountryFlagByCode(const std::string& code, int size);
void registerCountryFlag(int countryIndex, const std::string& code, int size, const QPixmap& picture);

// Shirt of a global team index (18 pixels in lists, kits18); the "empty" placeholder is replaced by
// one of the default shirts.
QPixmap getTeamKit(int teamIndex, int size);
void registerTeamKit(int teamIndex, int size, const QPixmap& picture);

// Competition icon by competition id (20 pixels, folder "cup20").
QPixmap getCompetitionIcon(const std::string& id);
void registerCompetitionIcon(const std::string& id, const QPixmap& picture);

// Forgets every cached and registered picture (the package's too).
void clearPictureCache();
// Forgets pictures decoded from the arrays and loose files (after a new game, a scenario or a load).
void forgetWorldPictures();

// The world's pictures (crests, flags, shirts, competition icons) are decoded for their place when
// first shown and kept within this many bytes, the least recently used dropped first: the sample
// world's every crest, shirt and flag at its size takes a few megabytes, and no screen shows more
// than a few dozen at once. A dropped picture is read and decoded again when next shown.
inline constexpr size_t kWorldPictureCacheBytes = size_t(8) << 20;
// What the decoded world pictures hold now: their pixels and their keys.
size_t decodedWorldPictureBytes();

}  // namespace kvr
