/*
 * The shared base of the history screens: a full-screen form with a background, fixed controls
 * built from a table and found by name, and dynamic controls freed at closing. A derived form
 * calls buildFixed first and onClick after it, since onClick looks the control up. Showing
 * registers the back handler, and goBack is what lets a close through. The free functions at the
 * end build the grids and page toggles.
 */
#include "newgame/screens/history_form.h"

#include <QCloseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/label_base.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"

namespace kvr {

THistoryForm::THistoryForm(QWidget* parent, const char* objectName) : TBaseForm(parent) {
    pozadi =
        setUpFullScreen(this, objectName, [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    hide();
}

// The back handler holds this, so it must also go when the form is destroyed without having been
// closed.
THistoryForm::~THistoryForm() {
    unregisterBackHandler(this);
}

QWidget* THistoryForm::control(const char* name) const {
    const auto it = fixed_.find(name);
    return it != fixed_.end() ? it->second : nullptr;
}

std::span<const ControlRow> THistoryForm::seasonHeaderControls() {
    using Kind = ControlRow::Kind;
    // Static because the returned span only points at the table and does not own it.
    static constexpr ControlRow kHeader[] = {
        {"sezLbl", Kind::label, {20, 10, 0, 0}, -37, true, ""},
        {"sezCaption", Kind::label, {20, 52, 0, 0}, -13, false, "sezóna"},
        {"logoImg", Kind::stretchedImage, {100, 14, 50, 50}, 0, false, ""},
        {"teamCaption", Kind::label, {170, 18, 0, 0}, -15, true, "Tým:"},
        {"teamLbl", Kind::label, {222, 18, 0, 0}, -15, false, ""},
        {"leagueCaption", Kind::label, {170, 42, 0, 0}, -15, true, "Liga:"},
        {"flagImg", Kind::stretchedImage, {222, 45, 21, 14}, 0, false, ""},
        {"leagueLbl", Kind::label, {248, 42, 0, 0}, -15, false, ""},
    };
    return kHeader;
}

void THistoryForm::buildFixed(std::span<const ControlRow> table) {
    for (const ControlRow& c : table) {
        QWidget* made = makeControl(this, c);
        // For the two image kinds the caption is an icon name, not text; an empty or null one
        // loads nothing.
        if (c.kind == ControlRow::Kind::stretchedImage || c.kind == ControlRow::Kind::image)
            if (c.caption && *c.caption) loadIcon(static_cast<TImage*>(made), c.caption);
        fixed_[c.name] = made;
    }
}

// A name without a matching label connects nothing. With the form as context, Qt drops the
// connection when the form is destroyed.
void THistoryForm::onClick(const char* name, std::function<void()> action) {
    if (auto* label = get<TLabelBase>(name))
        QObject::connect(label, &TLabelBase::clicked, this, std::move(action));
}

void THistoryForm::setBackground(const std::string& name) {
    pozadi->setPicture(getBackground(name));
}

void THistoryForm::goBack() {
    closeAllowed_ = true;
    close();
}

void THistoryForm::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    // The form is prepared once, but the back handler is registered at each showing, because
    // closing removes it.
    if (!chromeDone_) {
        prepareGameForm(this);
        chromeDone_ = true;
    }
    closeAllowed_ = false;
    registerBackHandler(this, [this](QObject*) { goBack(); });
}

void THistoryForm::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    // Runs while the dynamic controls still exist.
    closing();
    unregisterBackHandler(this);
    dynamic_.freeAll();
    e->accept();
}

// Builds a grid without headings, row lines or hover; the caller changes these, registers the grid
// and shows it. Cells beyond the given widths are dropped. The form's background must be set
// before this call, as a piece of it is copied here.
TMyGrid* makeHistoryGrid(THistoryForm* form, const char* name, QPoint at, std::span<const int> widths,
                         const std::vector<std::vector<std::string>>& rows, int rowHeight, int fontHeight,
                         int rowsPerPage) {
    TMyGrid* grid = new TMyGrid(form);
    grid->setObjectName(name);
    grid->headerRows = 0;
    grid->hoverEnabled = false;
    grid->rowLines = false;
    grid->setFont(tahoma(fontHeight));
    grid->setColCount(int(widths.size()));
    for (size_t c = 0; c < widths.size(); ++c) grid->setColWidth(int(c), widths[c]);
    grid->setDefaultRowHeight(rowHeight);
    grid->rowsPerPage = rowsPerPage;
    grid->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && c < widths.size(); ++c)
            grid->setCell(int(c), int(r), rows[r][c]);
    grid->fitWidth();
    grid->move(at);
    grid->fitHeight();
    // Only the part of the background the grid can cover: cutting from the whole screen's picture
    // costs more than the grid's own drawing.
    const QRect behind = QRect(at, QSize(grid->width(), rowHeight * std::max<int>(1, int(rows.size())))) &
                         QRect(0, 0, 1280, 720);
    // The piece is clipped to the 1280 x 720 screen: 40 rows of 26 pixels from y 90 would need
    // 1040, but only 630 are copied.
    const QPixmap& picture = form->pozadi->picture();
    grid->setBackground(picture.isNull() ? picture : picture.copy(behind), behind.topLeft());
    return grid;
}

TToggle* makePageToggle(THistoryForm* form, const char* name, QRect r,
                        const std::vector<std::string>& captions, TMyGrid* grid, int shown) {
    TToggle* toggle = new TToggle(form, captions, false);
    toggle->setObjectName(name);
    toggle->setGeometry(r);
    toggle->selectItem(shown);
    // A guarded pointer, so a click after the grid is gone does nothing.
    QPointer<TMyGrid> target = grid;
    toggle->setChangeCallback([target](const std::vector<int>& selected) {
        if (target) target->pageChanged(selected);
    });
    // The first page is set directly, because selectItem ran before the callback was there.
    if (grid) grid->setPage(shown);
    toggle->show();
    return toggle;
}

}  // namespace kvr
