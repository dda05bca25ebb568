/*
 * Shows a crest and a name for each club that recentTeamTiles returns and opens the team screen of
 * the crest clicked. The list is built on the first show; a tile's index ties its image in tiles
 * to its club key in tileKeys, which teamClick looks up. Clubs opened from here do not rearrange
 * the tiles, as the list is not built again.
 */
#include "squad/screens/recent_teams_screen.h"

#include "squad/recent_teams.h"
#include "squad/team_screen_rules.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_loaders.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logo", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, "ico_recent"},
    {"tymL", Kind::label, {92, 24, 0, 0}, -27, true, "NAPOSLED ZOBRAZENÉ TÝMY"},
    {"noTeams", Kind::label, {30, 90, 0, 0}, -15, false, "Prozatím žádné týmy"},
    {"zpetBtn", Kind::button, {1048, 666, 200, 38}, 0, false, "ZPĚT"},
};

}  // namespace

TlastTeamsF::TlastTeamsF(QWidget* parent) : THistoryForm(parent, "lastTeamsF") {
    buildFixed(kControls);
    onClick("zpetBtn", [this] { goBack(); });
    get<QWidget>("noTeams")->hide();
}

void TlastTeamsF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    if (filled_) return;
    filled_ = true;
    try {
        setBackground("recent");
        const std::vector<RecentTeamTile> list = recentTeamTiles(world());
        get<QWidget>("noTeams")->setVisible(list.empty());
        for (const RecentTeamTile& t : list) {
            // Taken before the push at the end of the loop, so it is the place the key will have.
            // tiles and tileKeys must grow together for the click to find the right club.
            const int index = int(tiles.size());
            auto* image = new TEnterLeaveImage(this);
            image->setObjectName(QString("tile%1").arg(index));
            image->setGeometry(t.left, t.top, 135, 135);
            image->setCursor(Qt::PointingHandCursor);
            loadCrestImage(image, "znaky135", t.country, t.key);
            image->onClick = [this, index](TEnterLeaveImage*) { teamClick(index); };
            image->show();
            auto* name = new TSmoothLabel(this);
            // Starts 5 pixels below the 135-pixel crest: with the tile's top at 90 the name runs
            // from 230 to 250.
            name->setGeometry(t.left, t.top + 140, 135, 20);
            name->setFont(tahoma(-14, true));
            name->setFontColor(kWhite);
            name->setAlignment(TAlignment::Center);
            name->setCaption(QString::fromStdString(t.caption));
            name->show();
            dynamic_.add(image);
            dynamic_.add(name);
            tiles.push_back(image);
            tileKeys.push_back(t.key);
        }
    } catch (...) {
        appExceptionFromCurrent();
    }
}

void TlastTeamsF::teamClick(int tile) {
    // Also covers a click on a tile whose key was not stored, or that comes after closing has
    // emptied the list.
    if (tile < 0 || size_t(tile) >= tileKeys.size()) return;
    try {
        openTeamScreen(world(), tileKeys[size_t(tile)]);
    } catch (...) {
        appExceptionFromCurrent();
    }
}

void TlastTeamsF::closing() {
    tiles.clear();
    tileKeys.clear();
}

void runRecentTeams() {
    runHistoryForm<TlastTeamsF>([](TlastTeamsF&) {});
}

}  // namespace kvr
