#pragma once
// Pictures of the frame's screens: backgrounds ("start", "dialog", "wait_long_3", ...) and icons
// ("logo", "but_nova_hra", ...). A missing picture answers a null pixmap and the screen draws its
// own neutral look instead.
#include <QPixmap>
#include <functional>
#include <string>

namespace kvr {

QPixmap loadBackgroundPicture(const std::string& name);
QPixmap loadIconPicture(const std::string& name);

// The background source (the picture package's loader installs one); nullptr: none.
void setBackgroundLookup(std::function<QPixmap(const std::string&)> lookup);

}  // namespace kvr
