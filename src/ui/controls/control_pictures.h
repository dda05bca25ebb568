#pragma once
// The pictures controls draw by name or number: interface icons, competition icons, country flags,
// club crests and shirts. The controls know nothing of the world: the picture caches (ui/pictures)
// install the lookups. A lookup not installed answers a null pixmap and the control draws nothing
// there.
#include <QPixmap>
#include <functional>
#include <string>

namespace kvr {

struct ControlPictures {
    std::function<QPixmap(const std::string& name)> icon;
    std::function<QPixmap(const std::string& id)> competitionIcon;
    std::function<QPixmap(const std::string& code, int size)> flagByCode;
    std::function<QPixmap(int countryIndex, int size)> flag;
    std::function<QPixmap(int teamIndex, int size)> crest;
    std::function<QPixmap(int teamIndex, int size)> kit;
};

ControlPictures& controlPictures();

QPixmap controlIcon(const std::string& name);
QPixmap controlCompetitionIcon(const std::string& id);
QPixmap controlFlagByCode(const std::string& code, int size);
QPixmap controlFlag(int countryIndex, int size);
QPixmap controlCrest(int teamIndex, int size);
QPixmap controlKit(int teamIndex, int size);

}  // namespace kvr
