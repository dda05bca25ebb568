/*
 * Lets the user set a visibility level for each competition with one toggle per row. The
 * constructor makes the fixed controls and a first size, dialogShown adds the rows from
 * visibilityRows, and dialogClosing frees them again. A toggle reports its item and the row's key
 * to visibilityChanged, which writes to the world at once. rows_ manages the row controls, while
 * toggles_ just points at them for hideAllBtnClick.
 */
#include "competitions/screens/hidden_competitions_screen.h"

#include "competitions/screens/competition_form.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/label_base.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_loaders.h"
#include "world/world_state.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// A row step of 35 leaves 10 pixels between the 25-pixel icons and toggles of neighbouring rows.
constexpr int kWidth = 520;
constexpr int kRowStep = 35;
constexpr int kButtonHeight = 38;

// The order matters: dialogHeight reads entry 1 for the top of the rows and the constructor reads
// entry 0 for the text box. The buttons' y of 0 is replaced once the height is known.
constexpr ControlRow kControls[] = {
    {"SmoothLabel1",
     Kind::label,
     {20, 44, 480, 72},
     10,
     false,
     "Skryté soutěže se v náhledu programu nezobrazí a hra se na nich během simulace sezóny nebude "
     "zastavovat - kromě zápasů, ve kterých sami hrajete. U relevantních soutěží se při simulaci krátce "
     "zobrazí výsledky."},
    {"cupImgPlaceholder", Kind::image, {20, 126, 25, 25}, 0, false, ""},
    {"cupLabelPlaceholder", Kind::label, {54, 129, 0, 0}, 11, true, ""},
    {"hideAllBtn", Kind::button, {20, 0, 200, kButtonHeight}, 14, true, "SKRÝT VŠE"},
    {"zavritb", Kind::button, {kWidth - 220, 0, 200, kButtonHeight}, 14, true, "Zavřít"},
};

// Six rows give 126 + 210 + 10 + 38 + 10 = 394. The buttons then start at 394 - 48 = 346, which is
// 10 below the end of the last row's step.
int dialogHeight(size_t rows) {
    return kControls[1].rect.top() + kRowStep * int(rows) + 10 + kButtonHeight + 10;
}

}  // namespace

// The rows are counted here because the base class needs a size before the body runs.
ThideCupsF::ThideCupsF(QWidget* parent)
    : TGameDialog("Nastavit program", QSize(kWidth, dialogHeight(visibilityRows(world()).size())), parent) {
    setObjectName("hideCupsF");
    for (const ControlRow& c : kControls) makeControl(this, c);
    auto* text = findChild<TSmoothLabel*>("SmoothLabel1");
    // The explanation must wrap inside its 480 by 72 box, so automatic sizing is turned off before
    // the box is set.
    text->setAutoSize(false);
    text->setWordWrap(true);
    text->setGeometry(kControls[0].rect);
    findChild<QWidget*>("cupImgPlaceholder")->hide();
    findChild<QWidget*>("cupLabelPlaceholder")->hide();
    const int buttonTop = height() - 10 - kButtonHeight;
    for (const char* name : {"hideAllBtn", "zavritb"}) {
        QWidget* b = findChild<QWidget*>(name);
        b->move(b->x(), buttonTop);
    }
    connect(findChild<TLabelBase*>("hideAllBtn"), &TLabelBase::clicked, this,
            [this] { TCompetitionForm::guarded([this] { hideAllBtnClick(); }); });
    connect(findChild<TLabelBase*>("zavritb"), &TLabelBase::clicked, this, [this] { zavritbClick(); });
}

void ThideCupsF::dialogShown() {
    const World& w = world();
    const std::vector<VisibilityRow> rows = visibilityRows(w);
    // The rows may differ from those the size was made for when the world changed meanwhile.
    setFixedSize(kWidth, dialogHeight(rows.size()));
    const int buttonTop = height() - 10 - kButtonHeight;
    for (const char* name : {"hideAllBtn", "zavritb"}) {
        QWidget* b = findChild<QWidget*>(name);
        b->move(b->x(), buttonTop);
        b->raise();
    }
    const QWidget* iconTemplate = findChild<QWidget*>("cupImgPlaceholder");
    const auto* captionTemplate = findChild<TSmoothLabel*>("cupLabelPlaceholder");
    // Refilled below in row order, which is the order toggles() promises.
    toggles_.clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        const VisibilityRow& row = rows[r];
        const int y = kRowStep * int(r);
        TImage* icon = makeImage(this, iconTemplate->geometry().translated(0, y), true);
        loadIcon(icon, row.icon);
        rows_.add(icon);
        TSmoothLabel* caption = makeSmoothLabel(this, captionTemplate->pos() + QPoint(0, y),
                                                captionTemplate->font(), QString::fromStdString(row.caption));
        rows_.add(caption);
        // The callback keeps the key itself, since row refers into a local list that is gone by
        // the time the user clicks.
        const int32_t key = row.key;
        TToggle* toggle =
            makeToggle(this, "visibilityToggle",
                       QRect(captionTemplate->x() + 200, captionTemplate->y() + y - 5, 240, 25),
                       visibilityItems(), row.level, [this, key](int item) { visibilityChanged(item, key); });
        toggle->tag = key;
        // Item 1 stays in place but can't be chosen, so the item numbers keep matching the levels
        // 0 to 2 in every row.
        if (!row.finalOnlyEnabled) toggle->disableItem(1);
        rows_.add(toggle);
        toggles_.push_back(toggle);
    }
}

// The pointers are dropped before their controls are freed, so toggles() can't return dangling
// ones.
void ThideCupsF::dialogClosing() {
    toggles_.clear();
    rows_.freeAll();
}

// The item number is stored as the level itself. The range check comes before the cast, where -1
// would otherwise become 255.
void ThideCupsF::visibilityChanged(int item, int32_t key) {
    if (item < 0 || item > 2) return;
    setVisibilityLevel(world(), key, uint8_t(item));
}

// Moves the toggles to item 2 for display; the closing call then changes the world in one go, so
// the outcome doesn't hang on what selectItem reports.
void ThideCupsF::hideAllBtnClick() {
    for (TToggle* t : toggles_) {
        t->clearSelection();
        t->selectItem(2);
    }
    hideAllCompetitions(world());
}

void runHiddenCompetitions() {
    ThideCupsF dialog;
    dialog.runModal();
}

}  // namespace kvr
