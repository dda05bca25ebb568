/*
 * Shows one round's matches as a full-screen modal list and returns a picture of the screen when
 * it closes. runRoundResults sets dayIndex and competition before showing, and the first showEvent
 * has formShow compute layout_ and build the grid and pager from it. Row clicks and the
 * competition viewer work on the world state, from which the grid cells are then read again. Both
 * ways out, the continue button and Timer1, post kCloseEvent; customEvent then takes the
 * screenshot and sets closeAllowed_, without which closeEvent refuses.
 */
#include "match/screens/round_results_screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include "competitions/registry.h"
#include "competitions/screens/competition_viewer.h"
#include "core/error.h"
#include "match/screens/match_screen.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/debug_log.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr uint32_t kFormColour = 0x9B4E00;
// The screen's own event: closing, once the hidden buttons have been painted away.
constexpr QEvent::Type kCloseEvent = QEvent::User;

// Everything except right and centre falls to left justification, so each input gives a defined
// result.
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

TMenuButton* menuButton(QWidget* parent, QRect r, const QString& caption) {
    auto* b = new TMenuButton(parent);
    b->setGeometry(r);
    b->setFont(makeFont("Tahoma", -pointsToPixels(16), true));
    b->setCaption(caption);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

// Only the parts that don't depend on the round are built here. dayIndex and competition still
// hold their defaults at this point, so the grid and pager must wait for formShow.
TzapasyF::TzapasyF(QWidget* parent) : QWidget(parent) {
    setObjectName("zapasyF");
    setGeometry(0, 0, 1280, 720);
    pozadi = setUpFullScreen(this, "zapasyF",
                             [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(kFormColour)); });
    heading = new TImage(this);
    heading->setGeometry(0, 0, 1280, 70);
    heading->stretch = true;
    heading->setPicture(getIcon("panel"));
    logoImg = new TImage(this);
    logoImg->setGeometry(30, 14, 50, 50);
    cupNameLbl = new TSmoothLabel(this);
    cupNameLbl->setGeometry(94, 26, 1100, 30);
    cupNameLbl->setFont(makeFont("Tahoma", -pointsToPixels(20), true));
    cupNameLbl->setFontColor(kWhite);
    cupBtn = menuButton(this, QRect(848, 660, 200, 38), "soutěž");
    continueBtn = menuButton(this, QRect(1056, 660, 200, 38), "pokračovat");
    QObject::connect(cupBtn, &TLabelBase::clicked, this, [this] { cupBtnClick(); });
    QObject::connect(continueBtn, &TLabelBase::clicked, this, [this] { continueBtnClick(); });
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    hide();
}

TzapasyF::~TzapasyF() = default;

// Qt can send more than one show event to a widget, and a second run would build a second grid and
// pager. shown_ is set before formShow, so a build that failed is not tried again either.
void TzapasyF::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    try {
        formShow();
    } catch (const Error& error) {
        // Nothing escapes the show handler: the screen stays up with what it could build.
        debugLog({"Round results", error.what()});
    }
}

void TzapasyF::formShow() {
    World& w = world();
    closeAllowed_ = false;
    // A child widget can't take input while its parent is disabled, so the panel is enabled first.
    // The screen then takes the panel's size in place of the 1280 by 720 from the constructor.
    if (parentWidget()) {
        parentWidget()->setEnabled(true);
        setGeometry(parentWidget()->rect());
    }
    raise();
    if (!competition) return;
    // A day outside the calendar gives a default TCalendarDay, so the stage lookup and caption
    // below still have a value to work on. The result is a copy, independent of the calendar.
    const TCalendarDay day =
        dayIndex >= 0 && size_t(dayIndex) < w.calendar.size() ? w.calendar[size_t(dayIndex)] : TCalendarDay{};
    layout_ = roundLayout(w, *competition, dayIndex, competition->isLastStage(day.stageIndex));

    // The crest is tried only when the layout names one; without a name, or when loading it fails,
    // the layout's icon is used instead.
    Picture logo;
    if (layout_.logoName.empty() ||
        !loadCrest(logo, "narodni", layout_.logoSubfolder, layout_.logoName, logoImg->size()))
        loadIconPicture(logo, layout_.logoIcon);
    showPicture(logoImg, logo);
    loadBackground(pozadi, layout_.background);
    std::string caption;
    calendarDayCaption(w, day, caption);
    // Upper-casing is done on the QString, because it handles accented letters that a byte-wise
    // pass over the std::string would miss.
    cupNameLbl->setCaption(qs(caption).toUpper());

    const RoundLayout& l = layout_;
    resultsGrid = new TMyGrid(this);
    resultsGrid->setObjectName("resultsGrid");
    resultsGrid->headerRows = 0;
    resultsGrid->setColCount(int(l.columnWidths.size()));
    for (size_t c = 0; c < l.columnWidths.size(); ++c) {
        resultsGrid->setColWidth(int(c), l.columnWidths[c]);
        resultsGrid->setColAlignment(int(c), alignmentOf(l.alignments[c]));
    }
    resultsGrid->rowsPerPage = l.rowsPerPage;
    resultsGrid->firstRow = 0;
    resultsGrid->setFont(tahoma(l.fontHeight));
    resultsGrid->smallFlags = l.smallFlags;
    resultsGrid->setDefaultRowHeight(l.rowHeight);
    resultsGrid->setRowCount(std::max<int>(1, int(l.rows.size())));
    // Each row is filled to its own length, so a row with fewer cells than there are columns
    // leaves the rest unset.
    for (size_t r = 0; r < l.rows.size(); ++r)
        for (size_t c = 0; c < l.rows[r].size(); ++c) resultsGrid->setCell(int(c), int(r), l.rows[r][c]);
    // An empty round was given one row above by the max with 1; it goes back to zero here, and the
    // grid is hidden below.
    if (l.rows.empty()) resultsGrid->setRowCount(0);
    resultsGrid->fitWidth();
    // Columns count from 0. Column 3 is the middle cell, the same one onMatchRowClick rewrites
    // when a match is marked or unmarked.
    resultsGrid->colFont(3).bold = true;
    resultsGrid->rowLines = false;
    resultsGrid->highlightIds = l.highlightIds;
    resultsGrid->move(l.gridLeft, l.gridTop);
    resultsGrid->fitHeight();
    resultsGrid->setVisible(!l.rows.empty());
    if (!l.pageCaptions.empty()) {
        pager = new TToggle(this, l.pageCaptions, false);
        pager->setObjectName("pager");
        // Each page gets 80 pixels and the bar is centred on x = 640, half of the 1280 wide
        // layout. Three captions make a width of 240, from x = 520 to 760.
        const int width = 80 * int(l.pageCaptions.size());
        pager->setGeometry(640 - width / 2, 664, width, 25);
        pager->selectItem(0);
        TMyGrid* grid = resultsGrid;
        // The callback holds the plain grid pointer, so the pager must not be used after the grid
        // is freed; closeEvent releases both in one freeAll.
        pager->setChangeCallback([grid](const std::vector<int>& selected) { grid->pageChanged(selected); });
        pager->show();
        resultsControls_.add(pager);
    }
    // Pages count from 0. Item 0 was selected when the pager was made, so it has to be unselected
    // for the pager to agree with the page shown.
    if (l.firstPage > 0) {
        resultsGrid->setPage(l.firstPage);
        if (pager) {
            pager->unselectItem(0);
            pager->selectItem(l.firstPage);
        }
    }
    resultsGrid->setBackground(pozadi->picture(), QPoint(0, 0));
    resultsGrid->prerenderCells();
    resultsControls_.add(resultsGrid);

    // With nothing for the user to do, the click callback is not installed, so rows can't be
    // marked, and the timer takes the place of the hidden buttons.
    if (w.userNotPlayingToday) {
        cupBtn->hide();
        continueBtn->hide();
        resultsGrid->hoverEnabled = false;
        Timer1->start(l.selfCloseMs);
    } else {
        resultsGrid->setClickCallback([this](int row) { onMatchRowClick(row); });
    }
}

// clickRoundRow decides what the click means and changes the mark itself; this method only shows
// the outcome. The row must be an index into the whole round, not into the visible page, because
// it indexes the match list directly.
void TzapasyF::onMatchRowClick(int row) {
    if (!competition) return;
    World& w = world();
    switch (clickRoundRow(w, *competition, dayIndex, row)) {
        case RowClick::details: {
            // The round is read afresh: the list may have changed while the screen was open.
            const TMatchArray* matches = roundMatches(w, *competition, dayIndex);
            if (!matches || row < 0 || size_t(row) >= matches->size()) return;
            // The match is copied, so later changes to the list don't reach the one handed on.
            const Tzps match = (*matches)[size_t(row)];
            const int stage = w.calendar[size_t(dayIndex)].stageIndex;
            runMatchDetails(competition, stage, match);
            break;
        }
        case RowClick::marked:
        case RowClick::unmarked: {
            // The new mark is read back from the round instead of being derived from the click's
            // answer, which lets both cases share this code.
            const bool watched = (*roundMatches(w, *competition, dayIndex))[size_t(row)].userMatch != 0;
            // The last argument follows the row height: rows of 49 get 30, rows of 50 get 50.
            resultsGrid->setCell(3, row, unplayedMiddleCell(watched, layout_.rowHeight < 50 ? 30 : 50));
            // The cells were prerendered, so the cache has to go before the repaint or the old
            // mark could stay visible.
            resultsGrid->clearCellCache();
            resultsGrid->update();
            break;
        }
        case RowClick::none:
            break;
    }
}

void TzapasyF::cupBtnClick() {
    if (!competition) return;
    World& w = world();
    ViewerRequest request;
    request.fromRoundResults = true;
    if (dayIndex >= 0 && size_t(dayIndex) < w.calendar.size()) {
        request.useGivenRound = true;
        request.stage = w.calendar[size_t(dayIndex)].stageIndex;
        request.round = w.calendar[size_t(dayIndex)].roundIndex;
    }
    // Exceptions must not travel out of a slot into Qt's event loop. After logging, control goes
    // on to rebuildRows, so marks made before the failure are still picked up.
    try {
        runCompetitionViewer(*competition, request);
    } catch (const std::exception& error) {
        debugLog({"Round results", error.what()});
    }
    rebuildRows();
}

void TzapasyF::rebuildRows() {
    // Marks made in the viewer show on the round's rows.
    if (!competition || !resultsGrid) return;
    World& w = world();
    const TCalendarDay& day = w.calendar.at(size_t(dayIndex));
    layout_ = roundLayout(w, *competition, dayIndex, competition->isLastStage(day.stageIndex));
    // Only cell texts are replaced here. The row count and pager were set for the earlier list, so
    // when the number of rows differs the grid is left as it is.
    if (int(layout_.rows.size()) != resultsGrid->rowCount()) return;
    for (size_t r = 0; r < layout_.rows.size(); ++r)
        for (size_t c = 0; c < layout_.rows[r].size(); ++c)
            resultsGrid->setCell(int(c), int(r), layout_.rows[r][c]);
    resultsGrid->clearCellCache();
    resultsGrid->update();
}

void TzapasyF::continueBtnClick() {
    cupBtn->hide();
    continueBtn->hide();
    // The picture is taken once the hidden buttons are painted away.
    QCoreApplication::processEvents();
    // Posting lets the click handler return before the screen closes. Qt takes ownership of a
    // posted event and deletes it, so it must come from new.
    QCoreApplication::postEvent(this, new QEvent(kCloseEvent));
}

// formShow has already hidden the buttons on this path, so no repaint has to be forced. Disabling
// the screen keeps input out until the posted event arrives.
void TzapasyF::Timer1Timer() {
    setEnabled(false);
    QCoreApplication::postEvent(this, new QEvent(kCloseEvent));
}

void TzapasyF::customEvent(QEvent* e) {
    if (e->type() != kCloseEvent) return QWidget::customEvent(e);
    // The picture must be taken before close(), because closeEvent frees the grid and pager. With
    // a master form the picture comes from the frame; otherwise the widget grabs itself.
    if (TMasterForm* frame = forms().MasterForm)
        screenshot = frame->MakeScreenshot();
    else
        screenshot = grab().toImage();
    closeAllowed_ = true;
    close();
}

void TzapasyF::closeEvent(QCloseEvent* e) {
    // Only the screen's own event closes it.
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    resultsControls_.freeAll();
    // Cleared pointers let rebuildRows see that the grid is gone.
    resultsGrid = nullptr;
    pager = nullptr;
    closed_ = true;
    e->accept();
}

QImage runRoundResults(int32_t dayIndex, TCup& cup) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    // QPointer turns null if the form is destroyed while the modal loop runs; the result is then
    // an empty image and the delete does nothing. The form keeps only a pointer to cup, which must
    // therefore outlive this call.
    QPointer<TzapasyF> form = new TzapasyF(parent);
    form->dayIndex = dayIndex;
    form->competition = &cup;
    showModal(form);
    QImage shot = form ? form->screenshot : QImage();
    delete form;
    return shot;
}

}  // namespace kvr
