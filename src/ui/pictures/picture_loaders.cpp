#include "ui/pictures/picture_loaders.h"

#include <QPainter>

#include "core/error.h"
#include "ui/pictures/picture_cache.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr const char* kFormatProperty = "kvrPictureFormat";

// Searches the relative path and decodes what it finds; nothing when the file is found nowhere.
std::optional<QImage> loadLoose(const std::optional<std::string>& relative, const char* format) {
    if (!relative) return std::nullopt;
    const auto bytes = readLoosePicture(world(), *relative);
    if (!bytes) return std::nullopt;
    // A scenario may shadow the file: one declaring more than the game decodes counts as missing.
    const QByteArray data = QByteArray::fromStdString(*bytes);
    if (pictureTooLarge(data, *relative)) return std::nullopt;
    return decodePicture(data, format, *relative);
}

void assignIcon(Picture& picture, const std::string& name) {
    picture.image = getIcon(name).toImage();
    picture.format = picture.image.isNull() ? PictureFormat::None : PictureFormat::Png;
}

void assignLoaded(Picture& picture, QImage image, PictureFormat format) {
    picture.image = std::move(image);
    picture.format = format;
}

std::optional<std::string> crestRelative(const std::string& folder, const std::string& subfolder,
                                         const std::string& name) {
    return picturePath(folder, subfolder, name, "png");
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
                       const std::string& name) {
    if (auto image = loadLoose(picturePath(folder, subfolder, name, "jpg"), "JPG"))
        assignLoaded(picture, std::move(*image), PictureFormat::Jpeg);
    else
        assignIcon(picture, "empty");
}

void loadFolderJpeg(Picture& picture, const std::string& folder, const std::string& name) {
    if (auto image = loadLoose(picturePath(folder, name, "jpg"), "JPG"))
        assignLoaded(picture, std::move(*image), PictureFormat::Jpeg);
    else
        assignIcon(picture, "empty");
}

std::string crestPlaceholder(const std::string& folder) {
    if (folder == "znaky135") return "znak_135";
    if (folder == "znaky50") return "znak_50";
    if (folder == "znaky22") return "znak_22";
    return "empty";
}

bool loadCrest(Picture& picture, const std::string& folder, const std::string& subfolder,
               const std::string& name) {
    if (auto image = loadLoose(crestRelative(folder, subfolder, name), "PNG")) {
        assignLoaded(picture, std::move(*image), PictureFormat::Png);
        return true;
    }
    assignIcon(picture, crestPlaceholder(folder));
    return false;
}

void loadCrestObject(QImage& png, const std::string& folder, const std::string& subfolder,
                     const std::string& name) {
    Picture p;
    loadCrest(p, folder, subfolder, name);
    png = p.image;
}

void loadFolderPng(Picture& picture, const std::string& folder, const std::string& name) {
    if (auto image = loadLoose(picturePath(folder, name, "png"), "PNG"))
        assignLoaded(picture, std::move(*image), PictureFormat::Png);
    else
        assignIcon(picture, "empty");
}

void loadFolderPngObject(QImage& png, const std::string& folder, const std::string& name) {
    Picture p;
    loadFolderPng(p, folder, name);
    png = p.image;
}

void loadGraphicFile(Picture& picture, const std::string& relativePath) {
    if (auto image = loadLoose(relativePath, "PNG"))
        assignLoaded(picture, std::move(*image), PictureFormat::Png);
    else
        assignIcon(picture, "empty");
}

void loadGraphicFileObject(QImage& png, const std::string& relativePath) {
    Picture p;
    loadGraphicFile(p, relativePath);
    png = p.image;
}

void loadPngFromStream(QImage& png, const PictureRef& stream) {
    if (!stream) {
        png = QImage();
        return;
    }
    // The file is read afresh, so the "stream" is always at its start for the next reader.
    const QByteArray bytes = QByteArray::fromStdString(readPictureSource(world(), *stream));
    if (pictureTooLarge(bytes, stream->file)) {
        png = QImage();
        return;
    }
    png = decodePicture(bytes, "PNG", "picture stream");
}

void assignPngStream(Picture& picture, const PictureRef& stream) {
    if (!stream) return;
    QImage png;
    loadPngFromStream(png, stream);
    assignLoaded(picture, std::move(png), PictureFormat::Png);
}

PictureFormat shownPictureFormat(const QWidget* image) {
    const QVariant v = image->property(kFormatProperty);
    return v.isValid() ? static_cast<PictureFormat>(v.toInt()) : PictureFormat::None;
}

void setShownPicture(QWidget* image, PictureFormat format) {
    image->setProperty(kFormatProperty, static_cast<int>(format));
}

QPixmap overlayPngOnJpegPixmap(const QImage& png, const QPixmap& jpeg, PictureFormat shown) {
    if (shown != PictureFormat::Jpeg || jpeg.isNull()) throw Error("The Picture must contain a JPEG image.");
    QImage canvas(jpeg.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, jpeg);
    painter.drawImage(0, 0, png);
    painter.end();
    return QPixmap::fromImage(canvas);
}

}  // namespace kvr
