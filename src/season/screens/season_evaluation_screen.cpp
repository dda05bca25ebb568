/*
 * Runs the season evaluation as a modal dialog and returns the index of the accepted offer or
 * kStayWithTeam. The caller's loop shows the form, and the first show builds its contents from the
 * evaluation that was set beforehand. A click on an offer records it and hides the dialog, which
 * ends the modal loop; the caller then opens the team screen and shows the same dialog again if
 * the offer was not accepted. closeAllowed_ is the shared state behind this: it marks that a
 * choice was made, it permits closing, and it ends the caller's loop.
 */
#include "season/screens/season_evaluation_screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#include "core/error.h"
#include "squad/team_screen_rules.h"
#include "ui/controls/colors.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/grid_markup.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/screens/wait_screen.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr uint32_t kFormColour = 0x9B4E00;
// The dialog's own event: the dismissal box, once the dialog is up.
constexpr QEvent::Type kDismissalEvent = QEvent::User;

using Kind = ControlRow::Kind;

// The names tie this table to the findChild lookups in the constructor, so a renamed row leaves
// its member null. Rows with an empty caption are filled by formShow, which also moves transferLbl
// and zustatb; their y of 0 is a placeholder until the layout is known.
constexpr ControlRow kControls[] = {
    {"teamCaption", Kind::label, {20, 52, 0, 0}, 11, true, "Tým:"},
    {"logoImg", Kind::image, {130, 49, 22, 22}, 0, false, ""},
    {"teamLbl", Kind::label, {160, 52, 0, 0}, 11, true, ""},
    {"seasonCaption", Kind::label, {20, 78, 0, 0}, 11, true, "Sezóna:"},
    {"seasonLbl", Kind::label, {130, 78, 0, 0}, 11, true, ""},
    {"ratingCaption", Kind::label, {20, 104, 0, 0}, 11, true, "Hodnocení:"},
    {"uspechImg", Kind::image, {130, 106, 14, 14}, 0, false, ""},
    {"uspechLbl", Kind::label, {152, 104, 0, 0}, 11, true, ""},
    {"transferLbl", Kind::label, {20, 0, 0, 0}, 11, true, ""},
    {"zustatb", Kind::button, {215, 0, 200, 38}, 16, true, "Zůstat u týmu"},
};

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The grid is a child of the form, which owns it. With one header row, the first AddRow supplies
// the headings and data starts at row 1.
TMyGrid* makeGrid(QWidget* form, const char* name, const std::vector<int>& widths) {
    auto* grid = new TMyGrid(form);
    grid->setObjectName(name);
    grid->headerRows = 1;
    grid->setColCount(int(widths.size()));
    for (size_t c = 0; c < widths.size(); ++c) grid->setColWidth(int(c), widths[c]);
    grid->setDefaultRowHeight(EvaluationLayout::kRowHeight);
    grid->setFont(tahoma(-13));
    grid->highlighting = false;
    return grid;
}

}  // namespace

// Creates the fixed controls but no contents, because the opener assigns evaluation after
// construction. The height of 414 is provisional too: formShow replaces it with the computed one.
Tnabidkyf::Tnabidkyf(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("nabidkyf");
    setWindowTitle(QString::fromUtf8("Vyhodnocení sezóny"));
    setWindowModality(Qt::ApplicationModal);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(kFormColour));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(EvaluationLayout::kWidth, 414);
    for (const ControlRow& c : kControls) makeControl(this, c);
    logoImg = findChild<TImage*>("logoImg");
    uspechImg = findChild<TImage*>("uspechImg");
    teamLbl = findChild<TSmoothLabel*>("teamLbl");
    seasonLbl = findChild<TSmoothLabel*>("seasonLbl");
    uspechLbl = findChild<TSmoothLabel*>("uspechLbl");
    transferLbl = findChild<TSmoothLabel*>("transferLbl");
    transferLbl->hide();
    zustatb = findChild<TMenuButton*>("zustatb");
    connect(zustatb, &TLabelBase::clicked, this, [this] { zustatbClick(); });
    hide();
}

// Balances beginModal when the dialog is destroyed while still up. The hide done by the QWidget
// destructor no longer reaches this class's hideEvent, so the call has to be made here.
Tnabidkyf::~Tnabidkyf() {
    if (modalOpen_) endModal();
}

// Builds the contents on the first show and enters modal state on each show that finds it
// released, so the dialog can be hidden for the team screen and come back with its grids intact.
void Tnabidkyf::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A show event can also arrive while the dialog is already modal, for instance when the window
    // is restored; a second beginModal would have no matching endModal.
    if (modalOpen_) return;
    const bool first = !built_;
    if (first) {
        // Set before the build, so a build that throws is not repeated on the next show, which
        // would create the grids a second time.
        built_ = true;
        try {
            formShow();
        } catch (const std::exception& error) {
            // Nothing escapes the show handler: the dialog keeps what it could build and its button.
            debugLog({"Season evaluation", error.what()});
            zustatb->show();
        }
    }
    modalOpen_ = true;
    beginModal(this);
    raise();
    activateWindow();
    // Posted rather than called, so the message box opens after this handler has returned. Tied to
    // the first show, it does not come up again when the user returns from the team screen.
    if (first && evaluation.dismissed) QCoreApplication::postEvent(this, new QEvent(kDismissalEvent));
}

// Releases the modal state that showEvent took. Spontaneous hides come from the window system,
// such as minimising, and leave the dialog modal.
void Tnabidkyf::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!modalOpen_ || e->spontaneous()) return;
    modalOpen_ = false;
    endModal();
}

// Computes the layout first, since the form's height and the positions of the offers, pager, note
// and button depend on how many rows and offers there are.
void Tnabidkyf::formShow() {
    const SeasonEvaluation& ev = evaluation;
    const bool stay = stayButtonShown(ev);
    layout_ = evaluationLayout(ev.rows.size(), ev.offers.size(), stay, !ev.transferText.empty());
    const EvaluationLayout& l = layout_;
    setFixedSize(EvaluationLayout::kWidth, l.height);
    dialogChrome_ = buildDialogFrame(this, windowTitle());
    // May be null; the grids then go without the background picture.
    const auto* pozadi = dialogChrome_->find<PictureBox>("pozadi");

    teamLbl->setCaption(qs(ev.teamName));
    Picture logo;
    if (ev.logoSubfolder.empty())
        loadFolderPng(logo, ev.logoFolder, ev.logoName, logoImg->size());
    else
        loadCrest(logo, ev.logoFolder, ev.logoSubfolder, ev.logoName, logoImg->size());
    showPicture(logoImg, logo);
    seasonLbl->setCaption(qs(ev.seasonText));
    uspechLbl->setCaption(qs(ev.ratingText));
    if (!ev.ratingIcon.empty()) loadIcon(uspechImg, ev.ratingIcon);
    uspechImg->setVisible(!ev.ratingIcon.empty());

    resultsGrid = makeGrid(this, "resultsGrid", {170, 170, 17, 243});
    resultsGrid->hoverEnabled = false;
    resultsGrid->AddRow({"Soutěž", "Cíl", "", "Výsledek"});
    // The third, narrow column shows the rating as a picture picked by number: a rating of 3 gives
    // ico_forma_3.
    for (const EvaluationRow& r : ev.rows)
        resultsGrid->AddRow({plainCell(r.competition), plainCell(r.target),
                             pictureMarkup("ico_forma_" + std::to_string(r.rating)), plainCell(r.result)});
    resultsGrid->fitWidth();
    resultsGrid->move(EvaluationLayout::kLeft, EvaluationLayout::kResultsTop);
    resultsGrid->fitHeight();
    if (pozadi) resultsGrid->setBackground(pozadi->picture(), pozadi->pos());
    resultsGrid->show();
    grids_.add(resultsGrid);

    if (l.offersShown) {
        offersGrid = makeGrid(this, "offersGrid", {26, 194, 174, 74, 124});
        offersGrid->AddRow({"", "Zájemce", "Liga", "Tabulka", "Poznámka"});
        for (const EvaluationOfferRow& o : ev.offerRows)
            offersGrid->AddRow(
                {o.logo, plainCell(o.name), plainCell(o.league), plainCell(o.place), plainCell(o.note)});
        // The page size counts the header as a row: 8 offers per page need 9.
        if (l.offersPerPage > 0) offersGrid->rowsPerPage = l.offersPerPage + 1;
        offersGrid->fitWidth();
        offersGrid->move(EvaluationLayout::kLeft, l.offersTop);
        offersGrid->fitHeight();
        if (pozadi) offersGrid->setBackground(pozadi->picture(), pozadi->pos());
        offersGrid->setClickCallback([this](int row) { clickTeam(row); });
        offersGrid->show();
        grids_.add(offersGrid);
        if (!l.pages.empty()) {
            offersPager = new TToggle(this, l.pages, false);
            offersPager->setObjectName("offersPager");
            offersPager->setGeometry(EvaluationLayout::kLeft, l.pagerTop, offersGrid->width(),
                                     EvaluationLayout::kPagerHeight);
            // The first page is selected before the change callback is attached, so this selection
            // does not trigger pageChanged.
            offersPager->selectItem(0);
            TMyGrid* grid = offersGrid;
            offersPager->setChangeCallback(
                [grid](const std::vector<int>& selected) { grid->pageChanged(selected); });
            offersPager->show();
            grids_.add(offersPager);
        }
        offersGrid->prerenderCells();
    }
    resultsGrid->prerenderCells();

    if (l.noteShown) {
        transferLbl->setCaption(qs(ev.transferText));
        transferLbl->move(EvaluationLayout::kLeft, l.noteTop);
        transferLbl->show();
    }
    zustatb->setCaption(qs(stayButtonCaption(ev)));
    zustatb->move((EvaluationLayout::kWidth - EvaluationLayout::kButtonWidth) / 2, l.buttonTop);
    zustatb->setVisible(l.buttonShown);
}

// Shows the dismissal text over the finished dialog. An exception is logged here instead of
// passing through Qt's event loop.
void Tnabidkyf::customEvent(QEvent* e) {
    if (e->type() != kDismissalEvent) return QWidget::customEvent(e);
    try {
        showMessageBox(evaluation.dismissalTitle, evaluation.dismissalText, "OK");
    } catch (const std::exception& error) {
        debugLog({"Season evaluation", error.what()});
    }
    // The message box ran its own event loop, during which the dialog may have been hidden; it is
    // brought to the front only if it is still up.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void Tnabidkyf::zustatbClick() {
    // Hidden for a dismissed user with an offer to take: only an offer leaves then.
    if (closeAllowed_ || !stayButtonShown(evaluation)) return;
    answer_ = kStayWithTeam;
    // Must precede close(), which calls closeEvent at once and would be refused otherwise.
    closeAllowed_ = true;
    close();
}

// Turns a grid row into an offer index: row 1 gives 0, and the header row gives -1 and is
// rejected. A pending offer blocks further clicks, so a second one cannot replace it before the
// opener has handled the first.
void Tnabidkyf::clickTeam(int row) {
    const int index = row - 1;
    if (closeAllowed_ || pendingOffer_ >= 0) return;
    if (index < 0 || size_t(index) >= evaluation.offers.size() ||
        size_t(index) >= evaluation.offerRows.size())
        return;
    // An offer without a team key has no team screen to open, so the click does nothing.
    if (evaluation.offerRows[size_t(index)].teamKey.empty()) return;
    pendingOffer_ = index;
    // Hidden, the dialog's loop ends and its opener shows the team.
    hide();
}

// Runs while the dialog is hidden. The pending index is cleared first, so a declined offer or a
// failed opening leaves the dialog undecided and the caller shows it again.
void Tnabidkyf::openPendingOffer() {
    const int index = pendingOffer_;
    pendingOffer_ = -1;
    if (index < 0 || size_t(index) >= evaluation.offerRows.size()) return;
    TeamScreenRequest request;
    request.offerMode = true;
    bool chosen = false;
    try {
        chosen = openTeamScreen(world(), evaluation.offerRows[size_t(index)].teamKey, request);
    } catch (const Error& error) {
        // A team that no longer resolves opens nothing.
        debugLog({"Season evaluation", error.what()});
    }
    if (!chosen) return;
    answer_ = index;
    closeAllowed_ = true;
}

// Refuses a close until a choice has been made. hide() does not pass through here, which is how
// clickTeam can leave the modal loop undecided.
void Tnabidkyf::closeEvent(QCloseEvent* e) {
    // Only a choice closes the dialog.
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    e->accept();
}

int runSeasonEvaluation(const SeasonEvaluation& evaluation) {
    // The season's end stands still while the user decides: the wait screen's bar would show
    // under the dialog.
    struct HiddenWaitBar {
        // Guarded, because the bar may be destroyed while the dialog's nested loop runs.
        QPointer<TMyProgressBar> bar;
        bool wasShown = false;
        HiddenWaitBar() : bar(forms().ioform ? forms().ioform->bar : nullptr) {
            wasShown = bar && !bar->isHidden();
            if (wasShown) bar->hide();
        }
        ~HiddenWaitBar() {
            if (bar && wasShown) bar->show();
        }
    } hiddenBar;
    // The parent owns the form and may delete it during the modal loop, so the pointer is tested
    // after each return.
    QPointer<Tnabidkyf> form = new Tnabidkyf(forms().MasterForm);
    form->evaluation = evaluation;
    // A click on row 3 makes offer 2 pending. If the team screen accepts it, answer becomes 2 and
    // the loop ends; if not, pending is back at -1 and the dialog is shown again.
    while (form && !form->decided()) {
        showModal(form);
        if (!form) break;
        if (form->pendingOffer() >= 0) {
            form->openPendingOffer();
            continue;
        }
        // A loop that returns with the dialog still up was ended from outside (the application is
        // quitting): the user stays rather than the loop spinning.
        if (!form->decided()) break;
    }
    int answer = kStayWithTeam;
    if (form && form->decided()) answer = form->answer();
    if (form) {
        // Hiding before the delete lets this class's hideEvent still run and end the modal state.
        form->hide();
        delete form;
    }
    // The screen only answers an index; the offers are checked again where it is used.
    return answer >= 0 && size_t(answer) < evaluation.offers.size() ? answer : kStayWithTeam;
}

}  // namespace kvr
