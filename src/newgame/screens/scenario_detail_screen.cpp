/*
 * Shows one scenario full screen and reports whether the player wants to play it.
 * runScenarioDetail sets the scenario and the inGame flag before the modal show; the first
 * showEvent then reads pictures, story, author and goals and fills the controls. Later shows keep
 * that content and clear play again. The answer travels back through play, which hratBtnClick sets
 * before it closes the form and runScenarioDetail reads before it frees the form.
 */
#include "newgame/screens/scenario_detail_screen.h"

#include <QPixmap>
#include <array>

#include "core/strings.h"
#include "newgame/scenario_list.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {100, 26, 0, 0}, -20, true, ""},
    {"motivImg", Kind::stretchedImage, {30, 90, 280, 160}, 0, false, ""},
    {"storyPanel", Kind::stretchedImage, {30, 270, 280, 430}, 0, false, "panel"},
    {"doneImg", Kind::stretchedImage, {30, 90, 280, 160}, 0, false, ""},
    {"cileLbl", Kind::label, {340, 90, 0, 0}, -19, true, "CÍLE SCÉNÁŘE"},
    {"autorTitleLbl", Kind::label, {340, 668, 0, 0}, -15, true, "AUTOR:"},
    {"autorLbl", Kind::label, {420, 668, 0, 0}, -15, false, ""},
    {"hratBtn", Kind::button, {824, 660, 200, 38}, 0, false, "HRÁT"},
    {"zpetBtn", Kind::button, {1040, 660, 200, 38}, 0, false, "ZPĚT"},
};

// A picture of the scenario's folder decoded for its stretched place; undecodable or too large:
// nothing shown.
QPixmap filePicture(const std::optional<std::string>& bytes, QSize place, const std::string& origin) {
    // A missing file gives a null pixmap just as a broken one does; for the logo, showEvent tests
    // for that and falls back to a stock icon.
    if (!bytes) return {};
    return QPixmap::fromImage(decodeShownPicture(QByteArray::fromStdString(*bytes), place, true, origin));
}

}  // namespace

Tscendetailf::Tscendetailf(QWidget* parent) : THistoryForm(parent, "scendetailf") {
    buildFixed(kControls);
    onClick("zpetBtn", [this] { goBack(); });
    onClick("hratBtn", [this] { hratBtnClick(); });
}

void Tscendetailf::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    play = false;
    // Without a scenario filled_ stays false, so a later show can still fill the form. Once set,
    // the flag also holds after a failed fill, which is not tried again.
    if (filled_ || !scenario) return;
    filled_ = true;
    try {
        const World& w = world();
        const TScenario& s = *scenario;
        setBackground("scenario");
        TImage* logo = get<TImage>("logoImg");
        const QPixmap icon = filePicture(scenarioIcon(w, s), logo->size(), s.folder + "/icon.png");
        if (icon.isNull())
            loadIcon(logo, "ico_kamera");
        else
            logo->setPicture(icon);
        TImage* motiv = get<TImage>("motivImg");
        motiv->setPicture(filePicture(scenarioPicture(w, s), motiv->size(), s.folder + "/motiv.jpg"));
        // doneImg has the same rectangle as motivImg, so an unfinished scenario gets a null pixmap
        // here to keep its picture uncovered.
        get<TImage>("doneImg")->setPicture(scenarioCompleted(s) ? getIcon("scenar_completed") : QPixmap());
        get<TSmoothLabel>("titleLbl")->setCaption(toUpper(s.title));

        TSmoothLabel* story =
            makeSmoothLabel(this, {40, 280}, tahoma(-15), QString::fromStdString(storyText(s)));
        story->setObjectName("storyLbl");
        // Autosizing goes off first so that the text wraps inside a fixed box: x 40 to 300 within
        // the panel's 30 to 310, y 280 to 697 within 270 to 700.
        story->setAutoSize(false);
        story->setWordWrap(true);
        story->setGeometry(40, 280, 260, 417);
        dynamic_.add(story);

        get<QWidget>("hratBtn")->setVisible(!inGame);
        get<QWidget>("autorTitleLbl")->setVisible(!s.author.empty());
        get<TSmoothLabel>("autorLbl")->setCaption(toUpper(s.author));
        get<QWidget>("autorLbl")->setVisible(!s.author.empty());

        // The same inGame flag picks the rows' content and the column widths, 26 and 700 in a game
        // or a single 700 in the preview, so the two must change together.
        const auto rows = scenarioGoalRows(w, programFolders().programFolder, s, inGame);
        static constexpr std::array<int, 2> kGame{26, 700};
        static constexpr std::array<int, 1> kPreview{700};
        TMyGrid* grid = inGame ? makeHistoryGrid(this, "goalsGrid", {340, 120}, kGame, rows, 30, 16,
                                                 kScenarioGoalsPerPage)
                               : makeHistoryGrid(this, "goalsGrid", {340, 120}, kPreview, rows, 30, 16,
                                                 kScenarioGoalsPerPage);
        grid->rowLines = true;
        dynamic_.add(grid);
        // Rounds up: with N rows to a page, N rows give (2N-1)/N = 1 page and N+1 rows give 2.
        // Below two pages no pager is made.
        const int pages = (int(rows.size()) + kScenarioGoalsPerPage - 1) / kScenarioGoalsPerPage;
        if (pages > 1) {
            std::vector<std::string> captions;
            for (int p = 1; p <= pages; ++p) captions.push_back(std::to_string(p));
            dynamic_.add(
                makePageToggle(this, "goalsPager", QRect(490, 90, 50 * pages, 23), captions, grid, 0));
        }
        grid->show();
    } catch (...) {
        // An exception must not leave a Qt event handler, so whatever the fill throws is reported
        // here.
        appExceptionFromCurrent();
    }
}

void Tscendetailf::hratBtnClick() {
    const std::string answer = showMessageBox(
        "Scénář", "Chcete začít hru pro tento scénář? Po potvrzení se již nebude možno vrátit zpět.", "Ano",
        "Ne");
    // The answer is compared with the button's caption, so this text must match the one passed
    // above; any other answer leaves the form open.
    if (answer != "Ano") return;
    play = true;
    goBack();
}

bool runScenarioDetail(const TScenario& s, bool inGame) {
    bool play = false;
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Tscendetailf> form = new Tscendetailf(parent);
    // The form keeps a pointer to the caller's scenario, not a copy, so the scenario must live
    // until the modal show ends.
    form->scenario = &s;
    form->inGame = inGame;
    showModal(form);
    // The QPointer turns null if the form was destroyed during the modal show; the result is then
    // false and the delete does nothing.
    if (form) play = form->play;
    delete form;
    return play;
}

}  // namespace kvr
