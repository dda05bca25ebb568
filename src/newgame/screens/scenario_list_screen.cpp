/*
 * Lists the scenarios as picture tiles and starts the one the player decides to play. The first
 * showEvent makes the pager and draws page 0; the pager's callback has showScenarioPage free the
 * old tiles and build new ones. A click on a tile goes through scenarClick to the detail form, and
 * a yes there stores the scenario, sets chosen and closes the list. runScenarioList takes the
 * scenario out of the form, frees the form and then calls startScenario.
 */
#include "newgame/screens/scenario_list_screen.h"

#include <QPixmap>

#include "newgame/scenario_list.h"
#include "newgame/screens/scenario_detail_screen.h"
#include "newgame/screens/scenario_start_screen.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/scenario.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, "ico_kamera"},
    {"titleLbl", Kind::label, {100, 26, 0, 0}, -20, true, "SCÉNÁŘE"},
    {"zpetBtn", Kind::button, {1040, 660, 200, 38}, 0, false, "ZPĚT"},
};

// The tile's parts, as the hidden templates of the form place them.
constexpr QSize kPicture{280, 160};
constexpr int kStripHeight = 25;
// The strip's top lies at 160 - 25 = 135, so the title starts 3 below it and, being 18 high, ends
// at 156, still inside the picture.
constexpr int kTitleOffset = 138;  // title template's top below the picture's

}  // namespace

Tscenlistf::Tscenlistf(QWidget* parent) : THistoryForm(parent, "scenlistf") {
    buildFixed(kControls);
    onClick("zpetBtn", [this] { goBack(); });
}

void Tscenlistf::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    if (filled_) return;
    filled_ = true;
    chosen = false;
    try {
        setBackground("scenario");
        folders_.clear();
        const std::vector<ScenarioTile> tiles = scenarioTiles(world());
        for (const ScenarioTile& t : tiles) folders_.push_back(t.folder);
        const std::vector<std::string> captions = scenarioPageCaptions(int(tiles.size()));
        if (!captions.empty()) {
            TToggle* pager = new TToggle(this, captions, false);
            pager->setObjectName("pager");
            pager->setGeometry(30, 665, 560, 23);
            pager->selectItem(0);
            // Set after selectItem(0), so the initial selection cannot draw a page through it; the
            // call below draws page 0 with or without a pager.
            pager->setChangeCallback([this](const std::vector<int>& selected) {
                if (!selected.empty()) showScenarioPage(selected.front());
            });
            pager->show();
        }
        showScenarioPage(0);
    } catch (...) {
        appExceptionFromCurrent();
    }
}

void Tscenlistf::showScenarioPage(int page) {
    // The pager is not in dynamic_, so it survives this call, which may run from the pager's own
    // callback.
    dynamic_.freeAll();
    const std::vector<ScenarioTile> tiles = scenarioTiles(world());
    for (int k = 0; k < kScenarioTilesPerPage; ++k) {
        // Pages count from 0: with twelve tiles a page, page 1 and k = 3 give tile 15. On the last
        // page the loop stops when the tiles run out.
        const size_t i = size_t(page * kScenarioTilesPerPage + k);
        if (i >= tiles.size()) break;
        const TilePlace at = scenarioTilePlace(k);
        showScenarioTile(tiles[i].folder, tiles[i].title, tiles[i].finished, at.x, at.y);
    }
}

void Tscenlistf::showScenarioTile(const std::string& folder, const std::string& title, bool finished, int x,
                                  int y) {
    const World& w = world();
    // The picture is looked up with nothing but the folder set; the full scenario is read when the
    // tile is clicked.
    TScenario s;
    s.folder = folder;
    TImage* picture = makeImage(this, QRect(QPoint(x, y), kPicture), true);
    picture->setObjectName(QString::fromStdString("motiv_" + folder));
    // Decoded at the tile's size: a photograph of many megapixels costs no more than the tile.
    if (const auto bytes = scenarioPicture(w, s))
        picture->setPicture(QPixmap::fromImage(
            decodeShownPicture(QByteArray::fromStdString(*bytes), kPicture, true, folder + "/motiv.jpg")));
    dynamic_.add(picture);
    TImage* strip =
        makeImage(this, QRect(x, y + kPicture.height() - kStripHeight, kPicture.width(), kStripHeight), true);
    loadIcon(strip, "panel");
    dynamic_.add(strip);
    TSmoothLabel* label =
        makeSmoothLabel(this, {x, y + kTitleOffset}, tahoma(-15, true), QString::fromStdString(title));
    label->setAutoSize(false);
    label->setAlignment(TAlignment::Center);
    label->setGeometry(x, y + kTitleOffset, kPicture.width(), 18);
    label->setObjectName(QString::fromStdString("title_" + folder));
    dynamic_.add(label);
    // Lies over the whole tile, takes its clicks and carries the completed mark.
    PictureBox* click = new PictureBox(this);
    click->setGeometry(QRect(QPoint(x, y), kPicture));
    click->setObjectName(QString::fromStdString("tile_" + folder));
    click->setCursor(Qt::PointingHandCursor);
    click->setToolTip(QString::fromStdString(folder));
    if (finished) click->setPicture(getIcon("scenar_completed"));
    // The folder is captured by value, since the tile list it came from is gone by the time of the
    // click.
    connect(click, &PictureBox::clicked, this, [this, folder] { scenarClick(folder); });
    // The title is the tile's own: a click on it opens the scenario too.
    label->setParent(click);
    // Positions now count from the click box, so (0, 138) is the same spot as (x, y + 138) on the
    // form.
    label->move(0, kTitleOffset);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // setParent hides a widget, so the title has to be shown again.
    label->show();
    click->show();
    dynamic_.add(click);
}

void Tscenlistf::scenarClick(const std::string& folder) {
    try {
        // The detail form points to s, so s is moved into the member only after that call has
        // returned. A refusal there leaves the list open, as does a folder that cannot be read,
        // once its message is closed.
        TScenario s = readScenarioFolder(world().scenarioFolder, folder);
        if (!runScenarioDetail(s, false)) return;
        scenario = std::move(s);
        chosen = true;
        goBack();
    } catch (const std::exception& e) {
        showMessageBox("Scénář", e.what(), "OK");
    }
}

void runScenarioList() {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Tscenlistf> form = new Tscenlistf(parent);
    showModal(form);
    std::optional<TScenario> chosen;
    // The scenario is moved out before the form is freed, and the start waits until the list is
    // gone.
    if (form && form->chosen) chosen = std::move(form->scenario);
    delete form;
    if (chosen) startScenario(*chosen);
}

}  // namespace kvr
