/*
 * Backgrounds come through one replaceable lookup held for the whole process; icons come straight
 * from the picture cache.
 */
#include "ui/pictures/frame_pictures.h"

#include "ui/pictures/picture_cache.h"

namespace kvr {
namespace {

std::function<QPixmap(const std::string&)>& backgroundLookup() {
    // Built on first use, so even a call during static initialisation finds it constructed.
    static std::function<QPixmap(const std::string&)> lookup;
    return lookup;
}

}  // namespace

QPixmap loadBackgroundPicture(const std::string& name) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!backgroundLookup()) return {};
    QPixmap p = backgroundLookup()(name);
    // A name the package lacks falls back to its "default" picture.
    if (p.isNull() && name != "default") p = backgroundLookup()("default");
    return p;
}

QPixmap loadIconPicture(const std::string& name) {
    return getIcon(name);
}

void setBackgroundLookup(std::function<QPixmap(const std::string&)> lookup) {
    backgroundLookup() = std::move(lookup);
}

}  // namespace kvr
