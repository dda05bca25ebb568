#pragma once
// Loaders of loose picture files (crests, flags, shirts, photos) into picture holders, image
// controls and picture objects. Each takes its relative path to the world's picture cache
// (getLoosePicture, picture_cache.h: the running scenario's folder first, then the graphics folder),
// which decodes the file for the place it is shown in (`shown`: a larger picture comes within it, its
// shape kept; an image control's own size) and keeps it, so showing it again decodes nothing. A file
// found nowhere, one that cannot be read or decoded, and one declaring more than kMaxPictureSide
// pixels on a side all show the loader's fallback; nothing is raised.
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

// "folder/subfolder/name.jpg" and "folder/name.jpg"; the "empty" icon when not shown.
void loadSubfolderJpeg(Picture& picture, const std::string& folder, const std::string& subfolder,
                       const std::string& name, QSize shown);
void loadFolderJpeg(Picture& picture, const std::string& folder, const std::string& name, QSize shown);

// A club's stadium photo, "stadiony/countryCode/name.jpg" with the folder named as the world writes
// it (the team's country code, "CZE"); the icon "default_stadium" when not shown.
void loadStadiumPhoto(Picture& picture, const std::string& countryCode, const std::string& name, QSize shown);

// "folder/subfolder/name.png"; when not shown the placeholder of the folder: "znaky135" -> icon
// "znak_135", "znaky50" -> "znak_50", "znaky22" -> "znak_22", any other -> "empty". True when a
// file was loaded.
bool loadCrest(Picture& picture, const std::string& folder, const std::string& subfolder,
               const std::string& name, QSize shown);
void loadCrestObject(QImage& png, const std::string& folder, const std::string& subfolder,
                     const std::string& name, QSize shown);
// The icon name of a crest folder's placeholder.
std::string crestPlaceholder(const std::string& folder);

// "folder/name.png"; the "empty" icon when not shown.
void loadFolderPng(Picture& picture, const std::string& folder, const std::string& name, QSize shown);
void loadFolderPngObject(QImage& png, const std::string& folder, const std::string& name, QSize shown);

// A relative path as it stands ("dresy18/default/3.png"); the "empty" icon when not shown.
void loadGraphicFile(Picture& picture, const std::string& relativePath, QSize shown);
void loadGraphicFileObject(QImage& png, const std::string& relativePath, QSize shown);

// An entry of the picture arrays, its file read and decoded. loadPngFromStream leaves `png` null for a
// null entry, one whose file cannot be read or decoded (with a line in the developer log) or one
// declaring more than kMaxPictureSide pixels on a side; assignPngStream does nothing for a null entry.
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
    loadCrest(p, folder, subfolder, name, image->size());
    showPicture(image, p);
}

template <typename Image>
void loadFolderPngImage(Image* image, const std::string& folder, const std::string& name) {
    Picture p;
    loadFolderPng(p, folder, name, image->size());
    showPicture(image, p);
}

// The JPEG the control shows with the PNG drawn over it at (0, 0), as a new picture of the JPEG's
// size. Raises kvr::Error "The Picture must contain a JPEG image." when it shows no JPEG, as after a
// JPEG loader that fell back on its icon: a caller that may meet one catches it.
QPixmap overlayPngOnJpegPixmap(const QImage& png, const QPixmap& jpeg, PictureFormat shown);

template <typename Image>
void overlayPngOnJpeg(const QImage& png, Image* image) {
    const QPixmap result = overlayPngOnJpegPixmap(png, image->picture(), shownPictureFormat(image));
    image->setPicture(result);
    setShownPicture(image, PictureFormat::Bitmap);
    image->update();
}

}  // namespace kvr
