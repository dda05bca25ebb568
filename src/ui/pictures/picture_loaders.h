#pragma once
// Loaders of loose picture files (crests, flags, shirts, photos) into picture holders, image
// controls and picture objects. Each searches its relative path in the running scenario's folder,
// then in the graphics folder, and assigns the loader's fallback when the file is found nowhere or
// declares more than kMaxPictureSide pixels on a side (picture_cache.h). A file that exists but
// cannot be decoded raises kvr::Error.
#include <QImage>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <string>

#include "world/picture_files.h"

namespace kvr {

enum class PictureFormat { None, Png, Jpeg, Gif, Bitmap };

// A picture holder: the picture and the kind of file it came from.
struct Picture {
    PictureFormat format = PictureFormat::None;
    QImage image;
    QPixmap pixmap() const { return QPixmap::fromImage(image); }
    bool isNull() const { return image.isNull(); }
};

// Copies of the cached icon and background (see picture_cache.h for the fallbacks).
void loadIconPicture(Picture& picture, const std::string& name);
void loadBackgroundPicture(Picture& picture, const std::string& name);

// "folder/subfolder/name.jpg" and "folder/name.jpg"; the "empty" icon when missing.
void loadSubfolderJpeg(Picture& picture, const std::string& folder, const std::string& subfolder,
                       const std::string& name);
void loadFolderJpeg(Picture& picture, const std::string& folder, const std::string& name);

// "folder/subfolder/name.png"; when missing the placeholder of the folder: "znaky135" -> icon
// "znak_135", "znaky50" -> "znak_50", "znaky22" -> "znak_22", any other -> "empty". True when a
// file was loaded.
bool loadCrest(Picture& picture, const std::string& folder, const std::string& subfolder,
               const std::string& name);
void loadCrestObject(QImage& png, const std::string& folder, const std::string& subfolder,
                     const std::string& name);
// The icon name of a crest folder's placeholder.
std::string crestPlaceholder(const std::string& folder);

// "folder/name.png"; the "empty" icon when missing.
void loadFolderPng(Picture& picture, const std::string& folder, const std::string& name);
void loadFolderPngObject(QImage& png, const std::string& folder, const std::string& name);

// A relative path as it stands ("dresy18/default/3.png"); the "empty" icon when missing.
void loadGraphicFile(Picture& picture, const std::string& relativePath);
void loadGraphicFileObject(QImage& png, const std::string& relativePath);

// An entry of the picture arrays, its file read and decoded. loadPngFromStream leaves `png` null for a
// null entry or one declaring more than kMaxPictureSide pixels on a side; assignPngStream does
// nothing for a null entry.
void loadPngFromStream(QImage& png, const PictureRef& stream);
void assignPngStream(Picture& picture, const PictureRef& stream);

// --- Image controls (PictureBox, TImage: anything with setPicture(QPixmap) and picture()) ---

// The format of the picture an image control shows, as the loaders below set it.
PictureFormat shownPictureFormat(const QWidget* image);
void setShownPicture(QWidget* image, PictureFormat format);

template <typename Image>
void showPicture(Image* image, const Picture& picture) {
    image->setPicture(picture.pixmap());
    setShownPicture(image, picture.format);
}

template <typename Image>
void loadIcon(Image* image, const std::string& name) {
    Picture p;
    loadIconPicture(p, name);
    showPicture(image, p);
}

template <typename Image>
void loadBackground(Image* image, const std::string& name) {
    Picture p;
    loadBackgroundPicture(p, name);
    showPicture(image, p);
}

template <typename Image>
void loadCrestImage(Image* image, const std::string& folder, const std::string& subfolder,
                    const std::string& name) {
    Picture p;
    loadCrest(p, folder, subfolder, name);
    showPicture(image, p);
}

template <typename Image>
void loadFolderPngImage(Image* image, const std::string& folder, const std::string& name) {
    Picture p;
    loadFolderPng(p, folder, name);
    showPicture(image, p);
}

// The JPEG the control shows with the PNG drawn over it at (0, 0), as a new picture of the JPEG's
// size. Raises kvr::Error "The Picture must contain a JPEG image." when it shows no JPEG.
QPixmap overlayPngOnJpegPixmap(const QImage& png, const QPixmap& jpeg, PictureFormat shown);

template <typename Image>
void overlayPngOnJpeg(const QImage& png, Image* image) {
    const QPixmap result = overlayPngOnJpegPixmap(png, image->picture(), shownPictureFormat(image));
    image->setPicture(result);
    setShownPicture(image, PictureFormat::Bitmap);
    image->update();
}

}  // namespace kvr
