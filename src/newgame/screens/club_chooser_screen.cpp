/*
 * Runs the modal page that shows one country's facts beside its clubs, which are drawn as columns
 * of links. Showing the form fills the facts and builds one page of controls, placed after hidden
 * templates; another page frees that set and builds its own. A click passes the club or the
 * national team on, and the outcome is read back from the world's chosenCountry: once that is
 * non-empty, the form closes and leaves the value to its opener. A close is refused unless the
 * form has allowed it first. country and noReturn must be set before the form is shown.
 */
#include "newgame/screens/club_chooser_screen.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

#include "core/strings.h"
#include "newgame/club_chooser.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Places in the first column, with the crest and the link in its first club row. Further columns
// add kLeagueColumnStep to x and further rows kClubRowStep to y, so moving one of these points
// moves its whole series.
constexpr QPoint kLevelImg{41, 97}, kLeagueName{68, 92}, kLogoImg{40, 123}, kTeamLbl{68, 126};

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// Creates the fixed controls with empty captions, since the opener sets country only after
// construction; fillFacts writes the texts when the form is shown.
TteamPickerF::TteamPickerF(QWidget* parent) : TBaseForm(parent) {
    pozadi = setUpFullScreen(this, "teamPickerF",
                             [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    flag = makeImage(this, QRect(40, 21, 50, 34), true);
    flag->setObjectName("flag");
    countryNameLbl = makeSmoothLabel(this, {103, 26}, tahoma(-27, true), {});
    countryNameLbl->setObjectName("countryNameLbl");
    teamNameLbl = makeSmoothLabel(this, {1020, 78}, tahoma(-27, true), {});
    teamNameLbl->setObjectName("teamNameLbl");
    regionImg = makeImage(this, QRect(1020, 118, 60, 60));
    countryShirtImg = makeImage(this, QRect(1100, 118, 60, 60));
    const QFont facts = tahoma(-15, true);
    // The two arrays run in parallel: entry i gives the member to fill and its object name, and
    // its line stands at y = 190 + 20 * i, so capitalLbl is at 190 and worstTeamLbl at 330. A new
    // fact needs an entry in both arrays and a higher loop bound.
    TSmoothLabel** labels[] = {&capitalLbl, &populationLbl, &foundedLbl,  &regionLbl,
                               &stadiumLbl, &capacityLbl,   &bestTeamLbl, &worstTeamLbl};
    const char* names[] = {"capitalLbl", "populationLbl", "foundedLbl",  "regionLbl",
                           "stadiumLbl", "capacityLbl",   "bestTeamLbl", "worstTeamLbl"};
    for (int i = 0; i < 8; ++i) {
        *labels[i] = makeSmoothLabel(this, {1020, 190 + 20 * i}, facts, {});
        (*labels[i])->setObjectName(names[i]);
    }
    repreImg = makeImage(this, QRect(1002, 371, 271, 200));
    repreImg->setObjectName("repreImg");
    repreBtn = makeMenuButton(this, QRect(1040, 607, 200, 38), "reprezentace", [this] { repreBtnClick(); });
    repreBtn->setObjectName("repreBtn");
    zpetBtn = makeMenuButton(this, QRect(1040, 655, 200, 38), QString::fromUtf8("ZPĚT"),
                             [this] { zpetBtnClick(); });
    zpetBtn->setObjectName("zpetBtn");
    // Templates of the page's controls: place, size and font.
    levelImg = makeImage(this, QRect(kLevelImg, QSize(24, 24)), true);
    leagueNameLbl = makeSmoothLabel(this, kLeagueName, tahoma(-17, true), {});
    logoImg = makeImage(this, QRect(kLogoImg, QSize(22, 22)));
    teamLbl = makeSmoothLabel(this, kTeamLbl, tahoma(-14, false), {});
    teamLbl->setCursor(Qt::PointingHandCursor);
    // The templates stay hidden but must live as long as the form, because addClub, changeLevel
    // and showOtherTeams read them for every page they build.
    for (QWidget* t : {levelImg, leagueNameLbl, logoImg, teamLbl}) t->hide();
    controls_ = std::make_unique<ControlRegistry>();
    hide();
}

TteamPickerF::~TteamPickerF() = default;

// Prepares the form for a showing, then picks the view: a country with leagues opens on the page
// named by firstLevelPage, one without leagues gets the plain list of its other teams.
void TteamPickerF::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    if (!noReturn) registerBackHandler(this, [this](QObject*) { zpetBtnClick(); });
    // Reset at each showing, because the close that ended an earlier one left it true.
    closeAllowed_ = false;
    prepareGameForm(this);
    // A disabled Qt parent disables its child widgets too, so the panel has to be enabled for the
    // links and buttons to take clicks.
    if (parentWidget()) parentWidget()->setEnabled(true);
    fillFacts();
    repreBtn->setVisible(!noReturn);
    zpetBtn->setVisible(!noReturn);
    const World& w = world();
    // An index outside the table ends here with no club controls; fillFacts has made the same
    // check and left the captions as they were.
    if (country < 0 || size_t(country) >= w.countries.size()) return;
    if (!w.countries[size_t(country)].leagues.empty())
        changeLevel({firstLevelPage(w, country)});
    else
        showOtherTeams();
}

void TteamPickerF::fillFacts() {
    const World& w = world();
    if (country < 0 || size_t(country) >= w.countries.size()) return;
    const Tcountry& c = w.countries[size_t(country)];
    const std::string code = c.code.str();
    // The region index is checked at both ends before the lookup, as a negative one would become a
    // huge size_t.
    const std::string region =
        c.region >= 0 && size_t(c.region) < w.regions.size() ? w.regions[size_t(c.region)].code.str() : "";
    pozadi->setPicture(getBackground("reg_" + region));
    const CountryFacts f = countryFacts(w, country);
    countryNameLbl->setCaption(qs(f.title));
    teamNameLbl->setCaption(qs(c.name.str()));
    capitalLbl->setCaption(qs(f.capital));
    populationLbl->setCaption(qs(f.population));
    foundedLbl->setCaption(qs(f.association));
    regionLbl->setCaption(qs(f.region));
    stadiumLbl->setCaption(qs(f.stadium));
    capacityLbl->setCaption(qs(f.capacity));
    const BestAndWorst ranks = bestAndWorst(countryRanking(w, country));
    bestTeamLbl->setCaption(qs("Nejlepší: " + ranks.best));
    worstTeamLbl->setCaption(qs("Nejhorší: " + ranks.worst));
    loadFolderPngImage(flag, "vlajky123", code);
    loadFolderPngImage(regionImg, "asoc50", code);
    loadCrestImage(countryShirtImg, "dresy60", "repre", toLower(code));
    Picture photo;
    // The loader is given the size of repreImg, so that control must have its final geometry by
    // now.
    loadFolderJpeg(photo, "repmots", code, repreImg->size());
    showPicture(repreImg, photo);
}

// Adds one club as three controls: the link, its strength figure and its crest. Each is placed by
// adding offset to a template's position and is handed to controls_, so the next freeAll removes
// the whole row. The click handler captures key and row by value, because the caller's club list
// is gone by the time of a click.
void TteamPickerF::addClub(const std::string& key, int row, const std::string& name, int teamId,
                           const std::string& countryCode, int strength, bool own, QPoint offset,
                           bool crestFile) {
    TLink* link = TLink::createFromLabel(teamLbl, qs(key), qs(name), true,
                                         [this, key, row] { teamLblClick(key, row); });
    link->setObjectName("club_" + qs(key));
    link->tag = row;
    link->move(teamLbl->pos() + offset);
    if (own) link->setFontColor(kHighlightYellow);
    link->show();
    controls_->add(link);
    // Placed from the finished link, so it has to follow the move: a link at x 68 with text 90
    // wide puts the figure at 68 + 90 + 7 = 165.
    TSmoothLabel* figure = makeSmoothLabel(this, link->pos() + QPoint(link->getTextWidth() + 7, 2),
                                           tahoma(-12, false), qs(clubStrengthText(strength)), kSilver);
    controls_->add(figure);
    TImage* crest = makeImage(this, QRect(logoImg->pos() + offset, logoImg->size()));
    const World& w = world();
    // A loaded 22-pixel crest set takes precedence and is looked up by team id. Without it, the
    // picture comes from a file named by country and key, and only if the caller asked for that;
    // otherwise the crest control stays without a picture.
    if (!w.pictures.crests22.empty())
        crest->setPicture(getTeamCrest(teamId, 22));
    else if (crestFile)
        loadCrestImage(crest, "znaky22", countryCode, key);
    controls_->add(crest);
}

// Rebuilds the page for the first selected index, or for page 0 when nothing is selected. It
// indexes the countries without a check, so country must be valid, as showEvent makes sure before
// the first call.
void TteamPickerF::changeLevel(const std::vector<int>& selected) {
    // The toggle that calls this is among the freed controls: they go once its callback has returned.
    controls_->freeAll();
    toggle_ = nullptr;
    const World& w = world();
    page_ = selected.empty() ? 0 : selected.front();
    const int leagues = int(w.countries[size_t(country)].leagues.size());
    const std::vector<std::string> captions = levelPageCaptions(leagues);
    if (!captions.empty()) {
        const int pages = int(captions.size());
        toggle_ = new TToggle(this, captions, false);
        toggle_->setObjectName("levelToggle");
        // Keeps the toggle centred on x 580 with 90 pixels a page: three pages give a left edge of
        // 580 - 135 = 445 and a width of 270.
        toggle_->setGeometry(580 - 45 * pages, 24, 90 * pages, 25);
        // Selected before the callback is set, so this call cannot lead back into changeLevel.
        toggle_->selectItem(page_);
        toggle_->setChangeCallback([this](const std::vector<int>& items) { changeLevel(items); });
        toggle_->show();
        controls_->add(toggle_);
    }
    for (const ChooserLeague& league : levelPage(w, country, page_)) {
        const int dx = kLeagueColumnStep * league.column;
        TImage* level = makeImage(this, QRect(levelImg->pos() + QPoint(dx, 0), levelImg->size()), true);
        loadIcon(level, "ico_uroven_" + std::to_string(league.tier));
        controls_->add(level);
        TSmoothLabel* name = makeSmoothLabel(this, leagueNameLbl->pos() + QPoint(dx, 0),
                                             leagueNameLbl->font(), qs(league.title));
        controls_->add(name);
        for (size_t t = 0; t < league.clubs.size(); ++t) {
            const ChooserClub& club = league.clubs[t];
            addClub(club.key, club.row, club.name, club.teamId, club.countryCode, club.strength, club.own,
                    QPoint(dx, kClubRowStep * int(t)), true);
        }
    }
}

// The view for a country without leagues: one column under a heading that takes the league name's
// place, with no page toggle and no crest files.
void TteamPickerF::showOtherTeams() {
    controls_->freeAll();
    TLink* heading = TLink::createFromLabel(leagueNameLbl, {}, QString::fromUtf8("Ostatní týmy"), true);
    heading->show();
    controls_->add(heading);
    const std::vector<ChooserClub> teams = otherTeamsOfCountry(world(), country);
    for (size_t e = 0; e < teams.size(); ++e) {
        const ChooserClub& club = teams[e];
        addClub(club.key, club.row, club.name, club.teamId, club.countryCode, club.strength, club.own,
                QPoint(0, kClubRowStep * int(e)), false);
    }
}

void TteamPickerF::teamLblClick(const std::string& key, int row) {
    openChooserClub(world(), key, row);
    closeIfChosen();
}

void TteamPickerF::repreBtnClick() {
    nationalTeamButton(world(), country);
    closeIfChosen();
}

// An empty chosenCountry means that nothing was confirmed, so the chooser stays open for another
// pick. The permission has to be set before close(), which runs closeEvent at once.
void TteamPickerF::closeIfChosen() {
    if (world().chosenCountry.empty()) return;
    closeAllowed_ = true;
    close();
}

void TteamPickerF::zpetBtnClick() {
    closeAllowed_ = true;
    close();
}

// Ignoring the event keeps the form open. The back handler is removed under the same condition
// that registered it, so noReturn must not change while the form is shown.
void TteamPickerF::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    controls_->freeAll();
    toggle_ = nullptr;
    if (!noReturn) unregisterBackHandler(this);
    e->accept();
}

// With noReturn set, the back and national-team buttons are hidden and no back handler is
// registered, so the form closes itself only once a club has been chosen. The QPointer turns null
// if the form is destroyed during the modal run, which makes the delete harmless.
void runClubChooser(int country, bool noReturn) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<TteamPickerF> form = new TteamPickerF(parent);
    form->country = country;
    form->noReturn = noReturn;
    showModal(form);
    delete form;
}

}  // namespace kvr
