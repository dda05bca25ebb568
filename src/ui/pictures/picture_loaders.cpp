/*
 * Fills picture holders and plain images from icons, backgrounds and loose files, and keeps track
 * of the kind of file shown. The loose-file loaders build a relative path and go through
 * assignLoose, which asks the shared cache and falls back on an icon; the `Object` variants run
 * the same path and keep just the image. Picture-array entries bypass that cache and are decoded
 * anew at each call. The format travels with the holder, then as a property on the widget, where
 * overlayPngOnJpegPixmap's callers read it back.
 */
#include "ui/pictures/picture_loaders.h"

#include <QPainter>

#include "core/error.h"
#include "ui/pictures/picture_cache.h"
#include "world/debug_log.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Key of a dynamic Qt property, so any widget can carry its format without a member for it. Reader
// and writer must use the same key and the same int form of the enum.
constexpr const char* kFormatProperty = "kvrPictureFormat";

// The format follows the icon, not the file that was asked for: a JPEG loader that lands here
// leaves Png, or None when even the icon is null.
void assignIcon(Picture& picture, const std::string& name) {
    picture.image = getIcon(name).toImage();
    picture.format = picture.image.isNull() ? PictureFormat::None : PictureFormat::Png;
}

// The loose file as the cache shows it at `shown`, else the fallback icon; true when the file was
// shown.
bool assignLoose(Picture& picture, const std::optional<std::string>& relative, QSize shown,
                 PictureFormat format, const std::string& fallback) {
    // No path and a file the cache cannot show both end as a null pixmap, so one test below covers
    // the two cases.
    const QPixmap loaded = relative ? getLoosePicture(*relative, shown) : QPixmap();
    if (loaded.isNull()) {
        assignIcon(picture, fallback);
        return false;
    }
    picture.image = loaded.toImage();
    picture.format = format;
    return true;
}

}  // namespace

void loadIconPicture(Picture& picture, const std::string& name) {
    assignIcon(picture, name);
}

void loadBackgroundPicture(Picture& picture, const std::string& name) {
    picture.image = getBackground(name).toImage();
    picture.format = picture.image.isNull() ? PictureFormat::None : PictureFormat::Jpeg;
}

void loadSubfolderJpeg(Picture& picture, const std::string& folder, const std::string& subfolder,
                       const std::string& name, QSize shown) {
    assignLoose(picture, picturePath(folder, subfolder, name, "jpg"), shown, PictureFormat::Jpeg, "empty");
}

void loadFolderJpeg(Picture& picture, const std::string& folder, const std::string& name, QSize shown) {
    assignLoose(picture, picturePath(folder, name, "jpg"), shown, PictureFormat::Jpeg, "empty");
}

void loadStadiumPhoto(Picture& picture, const std::string& countryCode, const std::string& name,
                      QSize shown) {
    assignLoose(picture, picturePath("stadiony", countryCode, name, "jpg"), shown, PictureFormat::Jpeg,
                "default_stadium");
}

// The match is exact and case-sensitive; a subfolder or trailing slash in `folder` gives "empty".
std::string crestPlaceholder(const std::string& folder) {
    if (folder == "znaky135") return "znak_135";
    if (folder == "znaky50") return "znak_50";
    if (folder == "znaky22") return "znak_22";
    return "empty";
}

bool loadCrest(Picture& picture, const std::string& folder, const std::string& subfolder,
               const std::string& name, QSize shown) {
    return assignLoose(picture, picturePath(folder, subfolder, name, "png"), shown, PictureFormat::Png,
                       crestPlaceholder(folder));
}

void loadCrestObject(QImage& png, const std::string& folder, const std::string& subfolder,
                     const std::string& name, QSize shown) {
    Picture p;
    loadCrest(p, folder, subfolder, name, shown);
    png = p.image;
}

void loadFolderPng(Picture& picture, const std::string& folder, const std::string& name, QSize shown) {
    assignLoose(picture, picturePath(folder, name, "png"), shown, PictureFormat::Png, "empty");
}

void loadFolderPngObject(QImage& png, const std::string& folder, const std::string& name, QSize shown) {
    Picture p;
    loadFolderPng(p, folder, name, shown);
    png = p.image;
}

void loadGraphicFile(Picture& picture, const std::string& relativePath, QSize shown) {
    assignLoose(picture, relativePath, shown, PictureFormat::Png, "empty");
}

void loadGraphicFileObject(QImage& png, const std::string& relativePath, QSize shown) {
    Picture p;
    loadGraphicFile(p, relativePath, shown);
    png = p.image;
}

void loadPngFromStream(QImage& png, const PictureRef& stream) {
    // Cleared first, so a null entry or a failed read cannot leave the caller's earlier image in
    // place.
    png = QImage();
    if (!stream) return;
    // The file is read afresh, so the "stream" is always at its start for the next reader.
    try {
        const std::string bytes = readPictureSource(world(), *stream);
        // fromRawData does not copy, so `bytes` has to outlive the decoding. The invalid QSize()
        // keeps the picture's own size, as there is no place to fit.
        png = decodeShownPicture(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), QSize(),
                                 false, stream->file);
    } catch (const std::exception& e) {
        debugLog({e.what()});
    }
}

void assignPngStream(Picture& picture, const PictureRef& stream) {
    // A null entry leaves the holder as it was, while a file that fails to decode replaces its
    // image with a null one.
    if (!stream) return;
    QImage png;
    loadPngFromStream(png, stream);
    picture.image = std::move(png);
    picture.format = PictureFormat::Png;
}

PictureFormat shownPictureFormat(const QWidget* image) {
    const QVariant v = image->property(kFormatProperty);
    // A widget that was never given a format answers None, which overlayPngOnJpegPixmap refuses.
    return v.isValid() ? static_cast<PictureFormat>(v.toInt()) : PictureFormat::None;
}

void setShownPicture(QWidget* image, PictureFormat format) {
    image->setProperty(kFormatProperty, static_cast<int>(format));
}

QPixmap overlayPngOnJpegPixmap(const QImage& png, const QPixmap& jpeg, PictureFormat shown) {
    if (shown != PictureFormat::Jpeg || jpeg.isNull()) throw Error("The Picture must contain a JPEG image.");
    // The canvas starts uninitialised; the JPEG, opaque and of the same size, is drawn first and
    // covers it. A PNG reaching beyond it is cut off: 300 pixels wide over a 200-pixel JPEG loses
    // the right 100.
    QImage canvas(jpeg.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, jpeg);
    painter.drawImage(0, 0, png);
    // Painting has to end before the canvas is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(canvas);
}

}  // namespace kvr
