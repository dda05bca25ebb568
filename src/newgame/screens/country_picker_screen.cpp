/*
 * Lets the user choose a country, one confederation at a time, and starts a career from the
 * outcome. A region button rebuilds the flags and links, and a link runs the club chooser inside
 * the picker's own modal run. Both forms report through the world's chosenCountry, which holds a
 * team key when a choice was made and closes the picker as well. startNewGame clears that field,
 * runs the picker, takes the key out and passes it to setUpChosenTeam, which builds the world
 * behind a wait screen.
 */
#include "newgame/screens/country_picker_screen.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

#include "newgame/country_picker.h"
#include "newgame/screens/club_chooser_screen.h"
#include "season/new_game.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/screens/wait_screen.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// The row number is the button's tag and also the index into the world's regions, so the order
// must match theirs. The first text is the caption, the second the tooltip and the start of the
// object name.
constexpr const char* kRegionButtons[6][2] = {{"UEFA", "uefa"},         {"CONMEBOL", "conmebol"},
                                              {"CONCACAF", "concacaf"}, {"AFC", "afc"},
                                              {"CAF", "caf"},           {"OFC", "ofc"}};
// Place of the first flag and of its link, which stands 46 pixels to the right and 3 lower; both
// move by the same column and row steps.
constexpr int kFlagLeft = 40, kFlagTop = 95, kLinkLeft = 86, kLinkTop = 98;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TcountryPickerF::TcountryPickerF(QWidget* parent) : TBaseForm(parent) {
    pozadi = setUpFullScreen(this, "countryPickerF",
                             [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    regionNameLbl = makeSmoothLabel(this, {38, 26}, tahoma(-pointsToPixels(20), true), {});
    regionNameLbl->setObjectName("regionNameLbl");
    regionImg = makeImage(this, QRect(1055, 48, 170, 170));
    regionImg->setObjectName("regionImg");
    foundedLbl = makeSmoothLabel(this, {1040, 246}, tahoma(-15, true), {});
    memberCountLbl = makeSmoothLabel(this, {1040, 266}, foundedLbl->font(), {});
    hqLbl = makeSmoothLabel(this, {1040, 286}, foundedLbl->font(), {});
    foundedLbl->setObjectName("foundedLbl");
    memberCountLbl->setObjectName("memberCountLbl");
    hqLbl->setObjectName("hqLbl");
    for (int tag = 0; tag < 6; ++tag) {
        // The buttons stand 48 pixels apart, from y 331 for tag 0 to 571 for tag 5. The handler
        // takes tag by value, since the loop variable is gone when a click comes.
        TMenuButton* b = makeMenuButton(this, QRect(1040, 331 + 48 * tag, 200, 38), kRegionButtons[tag][0],
                                        [this, tag] { regionLblClick(tag); });
        b->setObjectName(QString(kRegionButtons[tag][1]) + "Btn");
        b->setToolTip(kRegionButtons[tag][1]);
        b->tag = tag;
        regionBtns[size_t(tag)] = b;
    }
    zpetBtn = makeMenuButton(this, QRect(1040, 655, 200, 38), QString::fromUtf8("ZPĚT"),
                             [this] { zpetLinkClick(); });
    zpetBtn->setObjectName("zpetBtn");
    randomBtn = makeMenuButton(this, QRect(800, 20, 200, 38), QString::fromUtf8("NÁHODNÝ TÝM"),
                               [this] { randomBtnClick(); });
    randomBtn->setObjectName("randomBtn");
    randomBtn->hide();
    // Templates of the flags and links: place, font, cursor.
    countryFlagImg = makeImage(this, QRect(kFlagLeft, kFlagTop, 36, 24));
    countryFlagImg->hide();
    countryLbl = makeSmoothLabel(this, {kLinkLeft, kLinkTop}, tahoma(-17, false), {});
    countryLbl->setCursor(Qt::PointingHandCursor);
    countryLbl->hide();
    controls_ = std::make_unique<ControlRegistry>();
    hide();
}

TcountryPickerF::~TcountryPickerF() = default;

void TcountryPickerF::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    if (!noReturn) registerBackHandler(this, [this](QObject*) { zpetLinkClick(); });
    closeAllowed_ = false;
    prepareGameForm(this);
    if (parentWidget()) parentWidget()->setEnabled(true);
    // The marks and selected_ are cleared before the initial region is picked. Otherwise
    // regionLblClick would return early for a region still selected from an earlier showing, and
    // the controls freed at closing would not be built again.
    for (TMenuButton* b : regionBtns) b->deselect();
    selected_ = -1;
    // An initial region outside 0 to 5 selects nothing, and the page has no countries until a
    // button is clicked.
    if (initialRegion >= 0 && initialRegion < 6) regionLblClick(initialRegion);
    zpetBtn->setVisible(!noReturn);
    randomBtn->setVisible(randomTeamOffered(world(), noReturn));
}

// Moves the mark from the old button to the new one and then fills the page. tag indexes
// regionBtns directly, so it must lie in 0 to 5.
void TcountryPickerF::regionLblClick(int tag) {
    if (tag == selected_) return;
    if (selected_ >= 0) regionBtns[size_t(selected_)]->deselect();
    selected_ = tag;
    regionBtns[size_t(tag)]->select();
    pickRegion(tag);
}

// Frees the old flags and links before the range check, so an unknown region leaves no countries
// on the page, while the facts and the background stay as they were.
void TcountryPickerF::pickRegion(int region) {
    controls_->freeAll();
    World& w = world();
    shownRegion_ = region;
    if (region < 0 || size_t(region) >= w.regions.size()) return;
    const std::string code = w.regions[size_t(region)].code.str();
    pozadi->setPicture(getBackground("reg_" + code));
    loadIcon(regionImg, "reg_" + code + "_170");
    const RegionFacts facts = regionFacts(w, region);
    regionNameLbl->setCaption(qs(facts.title));
    foundedLbl->setCaption(qs(facts.founded));
    memberCountLbl->setCaption(qs(facts.memberCount));
    hqLbl->setCaption(qs(facts.seat));
    for (const CountryLink& c : regionCountryLinks(w, region, inGame)) {
        const int dx = kCountryColumnStep * c.column, dy = kCountryRowStep * c.row;
        const QPixmap flag = getCountryFlag(c.country, 24);
        TImage* img = makeImage(this, QRect(QPoint(kFlagLeft + dx, kFlagTop + dy), flag.size()));
        img->setPicture(flag);
        controls_->add(img);
        // Copied out of the loop's element, because the handler outlives the list of links.
        const int country = c.country;
        TLink* link = TLink::createFromLabel(countryLbl, qs(c.code), qs(c.name), c.enabled,
                                             [this, country] { countryLblClick(country); });
        link->setObjectName("country_" + qs(c.code));
        link->tag = c.country;
        link->move(kLinkLeft + dx, kLinkTop + dy);
        link->show();
        controls_->add(link);
    }
}

// The chooser runs to its end before the next line. If the user came back without a choice,
// chosenCountry is empty and the picker stays on the same region.
void TcountryPickerF::countryLblClick(int country) {
    runClubChooser(country, false);
    if (!world().chosenCountry.empty()) {
        closeAllowed_ = true;
        close();
    }
}

// When no team was chosen, the picker simply stays open.
void TcountryPickerF::randomBtnClick() {
    if (chooseRandomTeam(world())) {
        closeAllowed_ = true;
        close();
    }
}

void TcountryPickerF::zpetLinkClick() {
    closeAllowed_ = true;
    close();
}

// Refuses a close that none of the form's own paths has allowed, then undoes what showEvent and
// pickRegion set up.
void TcountryPickerF::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    controls_->freeAll();
    if (!noReturn) unregisterBackHandler(this);
    e->accept();
}

// The field is cleared first, so that an old value cannot close the picker by itself, and again
// after copying, so that the key is not taken for a later choice. Leaving by the back button gives
// an empty key and no set-up.
void startNewGame() {
    World& w = world();
    w.chosenCountry.clear();
    runCountryPicker(0, false, false);
    const std::string chosen = w.chosenCountry;
    w.chosenCountry.clear();
    if (!chosen.empty()) setUpChosenTeam(chosen);
}

bool setUpChosenTeam(const std::string& teamKey) {
    World& w = world();
    // The set-up shows the main game screen behind the wait screen; a failure leaves the title
    // screen with the reason.
    UiPort& port = uiPort();
    // A new career waits behind a random long-wait picture; the home club's own is a season's start.
    const bool wasUp = port.beginWaitScreen(Tioform::LongWait);
    NewGameOptions options;
    // Passes the percentage on to the wait screen while setUpWorld is still running.
    options.progress = [&port](int percent) { port.setWaitProgress(percent); };
    try {
        setUpWorld(w, teamKey, options);
    } catch (const std::exception& e) {
        // The failing path gives wasUp back just as the successful one does, and it ends the wait
        // screen before the message is shown.
        port.endWaitScreen(wasUp);
        showMessageBox("Nová hra", e.what(), "OK");
        return false;
    }
    port.endWaitScreen(wasUp);
    return true;
}

// Returns nothing: the caller finds the choice in chosenCountry. The three settings are read in
// showEvent and pickRegion, so they are set before showModal.
void runCountryPicker(int initialRegion, bool inGame, bool noReturn) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<TcountryPickerF> form = new TcountryPickerF(parent);
    form->initialRegion = initialRegion;
    form->inGame = inGame;
    form->noReturn = noReturn;
    showModal(form);
    delete form;
}

}  // namespace kvr
