/*
 * Builds a full-screen form, fills it at its first show and takes it down at an accepted close.
 * The constructor makes the fixed controls and stays hidden; showEvent registers the back handler
 * and calls the subclass's formShow; goBack sets the flag that closeEvent tests before it runs
 * closing and frees content_. The grid and toggle makers build and place controls but leave it to
 * the caller to register them for freeing.
 */
#include "competitions/screens/competition_form.h"

#include <QCloseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/label_base.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/pictures/picture_cache.h"

namespace kvr {

namespace {

constexpr uint32_t kFormColour = 0x9B4E00;

TAlignment alignmentOf(CellAlign a) {
    switch (a) {
        case CellAlign::right:
            return TAlignment::RightJustify;
        case CellAlign::centre:
            return TAlignment::Center;
        default:
            return TAlignment::LeftJustify;
    }
}

}  // namespace

TCompetitionForm::TCompetitionForm(QWidget* parent, const char* objectName,
                                   std::span<const ControlRow> controls)
    : TBaseForm(parent) {
    pozadi = setUpFullScreen(this, objectName,
                             [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(kFormColour)); });
    for (const ControlRow& c : controls) makeControl(this, c);
    hide();
}

TCompetitionForm::~TCompetitionForm() {
    // An accepted close has already unregistered the handler; this covers a form deleted without
    // one, whose handler would keep a dangling pointer.
    unregisterBackHandler(this);
}

void TCompetitionForm::onClick(const char* name, std::function<void()> action) {
    if (auto* label = get<TLabelBase>(name))
        QObject::connect(label, &TLabelBase::clicked, this, [action] { guarded(action); });
}

void TCompetitionForm::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        appExceptionFromCurrent();
    }
}

void TCompetitionForm::setBackground(const std::string& name) {
    pozadi->setPicture(getBackground(name));
}

void TCompetitionForm::goBack() {
    // The flag must be set first: close() delivers closeEvent before it returns, and that ignores
    // the close while the flag is false.
    closeAllowed_ = true;
    close();
}

void TCompetitionForm::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    if (built_) return;
    // Set before the work, so a form hidden and shown again neither rebuilds its content nor
    // registers a second handler.
    built_ = true;
    prepareGameForm(this);
    if (parentWidget()) {
        parentWidget()->setEnabled(true);
        setGeometry(parentWidget()->rect());
    }
    closeAllowed_ = false;
    registerBackHandler(this, [this](QObject*) { guarded([this] { backClicked(); }); });
    raise();
    guarded([this] { formShow(); });
}

void TCompetitionForm::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    // Runs while content_ still holds its controls, so the subclass may still use them. An error
    // here is shown and the close goes on.
    guarded([this] { closing(); });
    unregisterBackHandler(this);
    content_.freeAll();
    e->accept();
}

TMyGrid* makeListGrid(TCompetitionForm* form, const ListGridSpec& spec,
                      const std::vector<std::vector<std::string>>& rows) {
    auto* grid = new TMyGrid(form);
    grid->setObjectName(spec.name);
    grid->headerRows = spec.headerRows;
    grid->setFont(tahoma(spec.fontHeight));
    grid->setColCount(int(spec.widths.size()));
    for (size_t c = 0; c < spec.widths.size(); ++c) {
        grid->setColWidth(int(c), spec.widths[c]);
        if (c < spec.alignments.size()) grid->setColAlignment(int(c), alignmentOf(spec.alignments[c]));
    }
    grid->setDefaultRowHeight(spec.rowHeight);
    grid->rowsPerPage = spec.rowsPerPage;
    grid->firstRow = 0;
    grid->setRowCount(int(rows.size()));
    // Cells past the last width are dropped: with 3 widths, a row of 5 cells fills columns 0 to 2.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && c < spec.widths.size(); ++c)
            grid->setCell(int(c), int(r), rows[r][c]);
    grid->fitWidth();
    grid->move(spec.at);
    grid->fitHeight();
    grid->setBackground(form->pozadi->picture(), QPoint(0, 0));
    return grid;
}

TToggle* makeToggle(QWidget* form, const char* name, QRect r, const std::vector<std::string>& captions,
                    int selected, std::function<void(int item)> onChange) {
    auto* toggle = new TToggle(form, captions, false);
    toggle->setObjectName(name);
    toggle->setGeometry(r);
    // Selected before the callback is attached, so building the toggle never runs onChange. An
    // index outside the captions, such as -1, selects nothing here.
    if (selected >= 0 && selected < int(captions.size())) toggle->selectItem(selected);
    if (onChange)
        toggle->setChangeCallback([onChange](const std::vector<int>& items) {
            if (!items.empty()) TCompetitionForm::guarded([&] { onChange(items.front()); });
        });
    toggle->show();
    return toggle;
}

TToggle* makeGridPager(QWidget* form, const char* name, QRect r, const std::vector<std::string>& captions,
                       TMyGrid* grid, int shown) {
    // The grid may be freed before its pager, and a page click then does nothing. As the first
    // selection does not call back, the grid is moved to its page separately below.
    QPointer<TMyGrid> target = grid;
    TToggle* toggle = makeToggle(form, name, r, captions, shown, [target](int page) {
        if (target) target->setPage(page);
    });
    if (grid && shown > 0) grid->setPage(shown);
    return toggle;
}

}  // namespace kvr
