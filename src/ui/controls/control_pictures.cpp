/*
 * Forwards each picture request to its function in one shared ControlPictures, read anew on every
 * call, so a lookup installed or replaced later serves the next request.
 */
#include "ui/controls/control_pictures.h"

namespace kvr {

ControlPictures& controlPictures() {
    // Built on the first call and then kept; callers get a writable reference, so setting a member
    // here installs that lookup for all the functions below.
    static ControlPictures pictures;
    return pictures;
}

QPixmap controlIcon(const std::string& name) {
    const auto& f = controlPictures().icon;
    return f ? f(name) : QPixmap();
}
QPixmap controlCompetitionIcon(const std::string& id) {
    const auto& f = controlPictures().competitionIcon;
    return f ? f(id) : QPixmap();
}
QPixmap controlFlagByCode(const std::string& code, int size) {
    const auto& f = controlPictures().flagByCode;
    return f ? f(code, size) : QPixmap();
}
QPixmap controlFlag(int countryIndex, int size) {
    const auto& f = controlPictures().flag;
    return f ? f(countryIndex, size) : QPixmap();
}
QPixmap controlCrest(int teamIndex, int size) {
    const auto& f = controlPictures().crest;
    return f ? f(teamIndex, size) : QPixmap();
}
QPixmap controlKit(int teamIndex, int size) {
    const auto& f = controlPictures().kit;
    return f ? f(teamIndex, size) : QPixmap();
}

}  // namespace kvr
