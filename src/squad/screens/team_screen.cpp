/*
 * Runs the screen of one club or national team as a modal step on a copy of it. runTeamScreen
 * copies the team in, shows the form and copies it back if the form has closed itself through
 * formClose. formShow fixes teamViewMode, builds the controls and shows those the mode allows;
 * edits then go into the member team, from which the grid, role labels and finance lines are
 * redrawn. The player card is a shared form that works on a further copy and reports back through
 * two callbacks. Leaving needs closeAllowed, which the back button, a confirmed choice or a closed
 * preset card can set.
 */
#include "squad/screens/team_screen.h"

#include <fmt/format.h>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "competitions/screens/programme_screen.h"
#include "core/error.h"
#include "market/screens/transfers_overview_screen.h"
#include "squad/screens/player_card.h"
#include "squad/squad_day.h"
#include "ui/controls/colors.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/rounded_corners.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/role_icons.h"
#include "ui/squad/team_formation.h"
#include "ui/squad/team_grid.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/national_pools.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// The order is that of the amounts in showFinanceValues: captions 0 to 7 go with team.finance, 8
// with team.cupShare and 9 with team.stadiumFund. Moving a caption means moving its amount.
constexpr const char* kFinanceCaptions[10] = {
    "Sezónní náklady:", "Soutěžní prémie:", "Příchody hráčů:",  "Odchody hráčů:",       "Peníze z lístků:",
    "Platy hráčům:",    "Sponzoři a TV:",   "Stavba stadionu:", "Podíl z poh. prémií:", "Fond pro stavbu:"};
constexpr int kBoardLeft = 420, kBoardTop = 84, kPanelLeft = kFinanceLeft, kPanelRight = kFinanceRight;
constexpr int kExecLeft = 509, kExecTop = 520;

QFont labelFont(int points, bool bold = true) {
    return makeFont("Tahoma", -pointsToPixels(points), bold);
}

TSmoothLabel* smoothLabel(QWidget* parent, QRect r, int points, const QString& caption = {}, bool bold = true,
                          TAlignment a = TAlignment::LeftJustify) {
    auto* l = new TSmoothLabel(parent);
    l->setGeometry(r);
    l->setFont(labelFont(points, bold));
    l->setFontColor(kWhite);
    l->setAlignment(a);
    l->setCaption(caption);
    return l;
}

TImage* image(QWidget* parent, QRect r, bool stretch = false) {
    auto* i = new TImage(parent);
    i->setGeometry(r);
    i->stretch = stretch;
    return i;
}

// The explicit hide() also sets the Qt attribute that formShow tests when it shows the children no
// step has touched. Without it the buttons that do not belong to the mode would appear there.
TMenuButton* button(QWidget* parent, QRect r, const QString& caption) {
    auto* b = new TMenuButton(parent);
    b->setGeometry(r);
    b->setCaption(caption);
    b->hide();
    return b;
}

std::string money(int64_t amount) {
    return formatInt64(amount) + " " + std::string(kEuroSign);
}

}  // namespace

Tsestf::Tsestf(QWidget* parent) : TBaseForm(parent) {
    setObjectName("sestf");
    hide();
}

// The card belongs to forms() and its callbacks hold this object, so they must be dropped before
// it goes.
Tsestf::~Tsestf() {
    detachCard();
}

// --- showing ---

void Tsestf::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    // The build belongs to the first show; running it again would create a second set of controls.
    if (shown_) return;
    shown_ = true;
    try {
        formShow();
    } catch (const Error& error) {
        // Nothing escapes the show handler: the screen stays up with what it could build.
        debugLog({"Team screen", error.what()});
    }
}

// Builds everything first and settles visibility near the end, because the show functions use the
// controls without creating them. Changing teamViewMode later would not rebuild anything.
void Tsestf::formShow() {
    World& w = world();
    chosen = unsavedChanges = tacticsShown = financeShown = stadiumShown = false;
    // The qualified name reaches the free function, which the member of the same name hides.
    teamViewMode = kvr::teamViewMode(w, team, request);
    // Before a match no back handler is registered, so formClose and playerClick skip the matching
    // unregister under the same condition.
    if (!request.preMatch) registerBackHandler(this, [this](QObject*) { zpetbClick(); });
    pozadi =
        setUpFullScreen(this, "sestf", [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    pozadi->setPicture(getBackground("team"));
    prepareGameForm(this);
    closeAllowed = false;

    const int mode = teamViewMode;
    // Clubs of others are noted as recently viewed. The own club, offers and new careers are not,
    // nor is a team whose id is clubTeamCount or higher.
    if ((mode == viewLeagueClub || mode == viewOtherClub) && team.id < w.clubTeamCount)
        addRecentTeam(team.key.str());
    buildTitle();
    buildStadiumAndFinance();
    captainForDisplay(w, team);

    // A screen opened for a preset player has no board: formationBoard stays null, and the code
    // that uses it tests for that. The background is lowered after the board, which puts it
    // beneath the board and both beneath the other controls.
    if (request.presetPlayer.empty()) {
        formationBoard = new TTeamFormation(this, team);
        formationBoard->setGeometry(kBoardLeft, kBoardTop, 560, 430);
        formationBoard->showFitness = isTacticsMode(mode);
        formationBoard->show();
        formationBoard->lower();
        pozadi->lower();
    }
    teamGrid = new TTeamGrid(this);
    const bool staticView = mode == viewNewCareer || mode == viewNoLeague || mode == viewOffer;
    if (!isTacticsMode(mode)) teamGrid->setViewType(2);
    if (staticView) {
        teamGrid->hoverEnabled = false;
        teamGrid->staticView = true;
    }
    // Done before refreshGrid hands the team to the grid, so the rows already follow the new
    // grouping. In the own club and for national teams the slots stay as they came.
    if (mode == viewLeagueClub || mode == viewOtherClub || mode == viewNewCareer || mode == viewOffer)
        regroupReserves(team);
    teamGrid->move(30, 84);
    refreshGrid();
    teamGrid->setBackground(pozadi->picture(), pozadi->pos());
    if (isTacticsMode(mode) && request.presetPlayer.empty()) {
        teamGrid->enableDrag();
        // The grid reports rows and the board reports slots, so rows are translated before both
        // meet in swapPlayers.
        teamGrid->setSwapCallback([this](int fromRow, int toRow) {
            swapPlayers(teamGrid->slotOfRow(fromRow), teamGrid->slotOfRow(toRow));
        });
        formationBoard->enableDragging();
        formationBoard->setSwapCallback([this](int a, int b) { swapPlayers(a, b); });
    }
    if (mode == viewOwnClub || mode == viewLeagueClub || mode == viewOtherClub)
        teamGrid->setClickCallback([this](int row) { playerClick(teamGrid->slotOfRow(row)); });

    takerNames = takerNamesOf(team);
    buildTactics();
    buildButtons();
    if (mode == viewOwnClub || mode == viewLeagueClub) {
        viewToggle = new TToggle(this, {"Taktika", "Detail"}, false);
        viewToggle->setGeometry(560, 24, 280, 25);
        viewToggle->selectItem(0);
        viewToggle->setChangeCallback([this](const std::vector<int>&) { teamViewChanged(); });
        viewToggle->show();
    }
    showStadiumPanel(true);
    showFinancePanel(showsFinancePanel(mode));
    // The next steps depend on each other: this one sets tacticsShown, refreshSetPieceLabels needs
    // that flag for the automatic button, and showAccountPanel then looks for "--" in the labels
    // just written.
    showTacticsControls(isTacticsMode(mode));
    if (isTacticsMode(mode)) refreshSetPieceLabels();
    showAccountPanel();
    if (formationBoard) roundControlCorners(formationBoard, 10);
    // Controls made after the screen came up stay hidden until shown: show those no step hid.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
    if (parentWidget()) parentWidget()->setEnabled(true);
    teamGrid->prerenderCells();
    if (!request.presetPlayer.empty()) {
        teamGrid->markedRow = teamGrid->rowOfSlot(playerSlotByName(team, request.presetPlayer));
        teamGrid->update();
        // The card opens once the screen is up, for the stored name only.
        QTimer::singleShot(0, this, [this] {
            // The name is compared after the lookup, so a slot that holds another name opens no
            // card, and neither does slot 0.
            const int slot = playerSlotByName(team, request.presetPlayer);
            if (slot > 0 && team.players[size_t(slot)].name.str() == request.presetPlayer) playerClick(slot);
        });
    }
}

// Picks one of three looks: the country's own pictures, a club found by its key, or, for a key
// containing "_", pictures under the name that pictureKeyRegio gives. An age limit of 21 adds "
// U21" to the title of a national team.
void Tsestf::buildTitle() {
    World& w = world();
    const int mode = teamViewMode;
    crestImg = image(this, QRect(30, 9, 50, 50));
    QString title = qs(team.name.str()).toUpper();
    if ((mode == viewCoachedNation || mode == viewNoLeague) && nationalAgeLimit() > 0)
        title += QString(" U%1").arg(nationalAgeLimit());
    tyml = smoothLabel(this, QRect(90, 14, 460, 30), 20, title);
    skillLbl = smoothLabel(this, QRect(90, 14, 80, 30), 14);
    skillLbl->hide();
    skillsLbl = smoothLabel(this, QRect(90, 706, 700, 14), 8, {}, false);
    skillsLbl->hide();
    if (w.developerMode && team.id < w.clubTeamCount) {
        // The values are divided by 22, so an origin of 1430 and a strength of 1540 read 65.00 and
        // 70.00 (+5.00). sign supplies the plus, while a negative difference brings its own minus.
        // A team without an entry in teamOrigins gets target 0.
        const double origin = team.origin / 22.0, current = teamStrength(team) / 22.0;
        const double target = team.id >= 0 && size_t(team.id) < w.teamOrigins.size()
                                  ? w.teamOrigins[size_t(team.id)] / 22.0
                                  : 0.0;
        auto sign = [&](double v) { return origin > v ? "" : "+"; };
        skillsLbl->setCaption(
            qs(fmt::format("Origin: {:.2f}, Current: {:.2f} ({}{:.2f}), Target: {:.2f} ({}{:.2f})", origin,
                           current, sign(current), current - origin, target, sign(target), target - origin)));
        skillsLbl->show();
    }
    const std::string country = shownCountry(team);
    // Two pixels below the place of old: the tail of a "J" in the name above reaches the accents here.
    flagImg = image(this, QRect(90, 52, 21, 14));
    flagImg->setPicture(getCountryFlagByCode(country, 14));
    std::string countryLine = nationalityName(country, false);
    countryLbl = smoothLabel(this, QRect(116, 49, 460, 20), 11, {}, false);

    logoImg = image(this, QRect(1115, 372, 135, 135));
    logoImg->hide();
    btymIcon = image(this, QRect(30, 62, 40, 20));
    btymIcon->setPicture(getIcon("btym"));
    btymIcon->hide();
    const std::string key = team.key.str(), code = team.country.str();
    if (showsCountryLook(w, team, mode)) {
        loadFolderPngImage(crestImg, "asoc50", code);
        flagImg->hide();
        countryLbl->hide();
        tyml->move(tyml->x(), 26);
        loadFolderPngImage(logoImg, "vlajky123", code);
        logoImg->show();
    } else if (key.find('_') == std::string::npos) {
        loadCrestImage(crestImg, "znaky50", code, key);
        try {
            // Throws for a club without a league, and the jump then skips the logo too, which
            // stays hidden. Otherwise the logo is shown when the club's league is not the current
            // one, or for an offer. A league with code "jine" adds nothing to the country line.
            const Tliga& league = leagueOfTeam(key);
            if (league.code != "jine") {
                countryLine += ", " + league.name.str();
                if (!team.altCountry.empty()) countryLine += " (" + nationalityName(code, false) + ")";
            }
            loadCrestImage(logoImg, "znaky135", code, key);
            logoImg->setVisible(league.code != w.currentLeague.code || mode == viewOffer);
        } catch (const Error&) {
            // A club the league index lacks is shown without its league line.
        }
        if (request.openedFrom == "search") {
            skillLbl->setCaption(qs(fmt::format("({:.1f})", teamStrength(team) / 22.0)));
            skillLbl->move(tyml->x() + tyml->getTextWidth() + 6, tyml->y());
            skillLbl->show();
        }
    } else {
        const std::string regio = pictureKeyRegio(team.name.str());
        loadCrestImage(crestImg, "znaky50", code, regio);
        loadCrestImage(logoImg, "znaky135", code, regio);
        logoImg->show();
    }
    countryLbl->setCaption(countryLine);
    // If the test throws, the icon keeps the hidden state it was given above.
    try {
        btymIcon->setVisible(isReserveTeam(team.id));
    } catch (const Error&) {
    }
}

void Tsestf::buildStadiumAndFinance() {
    World& w = world();
    stadiumPanel = image(this, QRect(kPanelLeft, 84, kPanelRight - kPanelLeft, 270), true);
    stadiumPanel->setPicture(getIcon("panel"));
    stadiumImg = image(this, QRect(kPanelLeft + 3, 87, kPanelRight - kPanelLeft - 6, 191), true);
    const std::string key = team.key.str(), code = team.country.str();
    Picture p;
    if (showsCountryLook(w, team, teamViewMode)) {
        // The national stadium, else the team's photo, else the generic stadium (a loader that shows
        // no file holds its icon, no JPEG).
        loadFolderJpeg(p, "repstadiony", code, stadiumImg->size());
        if (p.format != PictureFormat::Jpeg) loadFolderJpeg(p, "repmots", code, stadiumImg->size());
        if (p.format != PictureFormat::Jpeg) loadIconPicture(p, "default_stadium");
    } else {
        const std::string name = key.find('_') == std::string::npos ? key : pictureKeyRegio(team.name.str());
        loadStadiumPhoto(p, code, name, stadiumImg->size());
    }
    showPicture(stadiumImg, p);
    stadiumCaptions[0] = smoothLabel(this, QRect(kPanelLeft + 8, 284, 80, 20), 10, "Stadion:");
    stadiumCaptions[1] = smoothLabel(this, QRect(kPanelLeft + 8, 306, 80, 20), 10, "Kapacita:");
    // The value column starts 72 pixels into the panel. The capacity uses the same box 22 pixels
    // lower, at 284 + 22 = 306, level with its caption.
    const QRect value(kPanelLeft + 72, 284, kPanelRight - 2 - (kPanelLeft + 72), 20);
    stadionl = smoothLabel(this, value, 10, qs(team.stadiumName.str()), false);
    kapacitl = smoothLabel(this, value.translated(0, 22), 10, qs(capacityText(team.capacity)), false);
    stadiumBtn = button(this, QRect(kPanelRight - 120, 326, 115, 26), "stadion");
    QObject::connect(stadiumBtn, &TLabelBase::clicked, this, [this] { stadiumBtnClick(); });

    // For a new career the amounts stay blank and cupShareLocked_ stays false, so showFinancePanel
    // does not show the lock.
    const bool withFinance = teamViewMode != viewNewCareer;
    cupShareLocked_ = false;
    QPixmap line(kPanelRight - kPanelLeft, 1);
    line.fill(bgr(outlineColor));
    for (int i = 0; i < kFinanceLines; ++i) {
        const int y = kFinanceTop + kFinanceRowHeight * i;
        financeCaptions[size_t(i)] =
            smoothLabel(this, QRect(kPanelLeft, y, 140, kFinanceRowHeight), 10, kFinanceCaptions[i]);
        financeValues[size_t(i)] = smoothLabel(this, QRect(kPanelRight - 130, y, 130, kFinanceRowHeight), 10,
                                               {}, false, TAlignment::RightJustify);
        financeLines[size_t(i)] = image(this, QRect(kPanelLeft, y + kFinanceRowHeight - 1, line.width(), 1));
        financeLines[size_t(i)]->setObjectName(QString("financeLine%1").arg(i + 1));
        financeLines[size_t(i)]->setPicture(line);
    }
    showFinanceValues();
    // Placed on row 8, the cup share, whose amount turns silver under the same condition that
    // shows the lock.
    lock = image(this, QRect(kPanelLeft + 126, kFinanceTop + kFinanceRowHeight * 8 + 2, 14, 16));
    lock->setPicture(getIcon("lock"));
    lock->setToolTip("Vyplaceno na konci sezóny");
    lock->hide();
    if (withFinance) {
        cupShareLocked_ = cupShareLocked(w, team);
        financeValues[8]->setFontColor(cupShareLocked_ ? kSilver : kWhite);
    }
}

// Rereads the amounts from team, so it has to follow a transfer or a change made in the card. The
// stadium fund is scaled by the club's league; if that fails, the stored amount is shown unscaled.
void Tsestf::showFinanceValues() {
    if (teamViewMode == viewNewCareer) return;
    for (int i = 0; i < 10; ++i) {
        int64_t amount = 0;
        if (i < 8)
            amount = team.finance[size_t(i)];
        else if (i == 8)
            amount = team.cupShare;
        else
            try {
                amount = scaleByLeague(team.stadiumFund);
            } catch (const Error&) {
                amount = team.stadiumFund;
            }
        financeValues[size_t(i)]->setCaption(money(amount));
    }
    kapacitl->setCaption(qs(capacityText(team.capacity)));
}

// Makes the role panel in all modes, because showTacticsControls and showAccountPanel use its
// controls without a null test. The toggles and percentage labels are made in tactics modes and
// stay null otherwise, so those are tested.
void Tsestf::buildTactics() {
    execImg = image(this, QRect(kExecLeft, kExecTop, 456, 46));
    {
        QPixmap panel = getIcon("exekutori-sestava");
        if (!panel.isNull()) {
            QPainter p(&panel);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(bgr(outlineColor));
            p.drawRoundedRect(QRectF(0.5, 0.5, panel.width() - 1, panel.height() - 1), 10, 10);
            for (int x : {114, 228, 342}) p.drawLine(x, 0, x, 46);
        }
        execImg->setPicture(panel);
    }
    std::array<QPoint, 4> at;
    for (int role = 0; role < 4; ++role) {
        // Four columns of 114 pixels fill the panel's 456, with dividers at 114, 228 and 342. For
        // role 2 the icon stands at 509 + 228 + 14 = 751 and the number at 787.
        at[size_t(role)] = QPoint(kExecLeft + 114 * role + 14, kExecTop + 7);
        const QRect place(kExecLeft + 114 * role + 50, kExecTop + 8, 56, 30);
        executorLbls[size_t(role)] = smoothLabel(this, place, 18, "--");
        fitRoleNumberLabel(executorLbls[size_t(role)], place);
    }
    executorImgs = makeRoleIcons(this, at,
                                 {[this](int role, QPoint grabbed) { executorPress(role, grabbed); },
                                  [this](QPoint p) { executorMove(p); }, [this] { executorRelease(); }});
    autoExecBtn =
        makeAutoRolesButton(this, QPoint(kExecLeft + 462, kExecTop + 7), [this] { autoExecBtnClick(); });
    autoExecBtn->setObjectName("autoExecBtn");
    buildSlotImages();
    utocnostLbl = smoothLabel(this, QRect(kBoardLeft, 617, 88, 22), 10, "Útočnost %:");
    stylLbl = smoothLabel(this, QRect(kBoardLeft, 665, 88, 22), 10, "Herní styl:");
    if (!isTacticsMode(teamViewMode)) return;
    // A team without a style becomes "n" with aggression 50, replacing any aggression it carried,
    // so the toggles below have values to show.
    if (team.style.empty()) {
        team.style = "n";
        team.aggression = 50;
    }
    std::vector<std::string> attack;
    for (int i = 0; i <= 10; ++i) attack.push_back(std::to_string(i * 10));
    aggressionToggle = new TToggle(this, attack, false);
    aggressionToggle->setGeometry(kExecLeft, 615, 456, 25);
    // Each item stands for ten per cent. An aggression of 55 selects item 5, shown as 50, while
    // the team keeps 55 until the toggle is changed. Values outside 0 to 100 are held on the end
    // items.
    aggressionToggle->selectItem(std::clamp(int(team.aggression) / 10, 0, 10));
    aggressionToggle->setChangeCallback([this](const std::vector<int>&) { aggressionChanged(); });
    styleToggle = new TToggle(this, {" Normální", "Přihrávky", "Centry", "Průniky"}, false);
    styleToggle->setGeometry(kExecLeft, 663, 456, 25);
    const std::string& style = team.style.str();
    // The letters are those of kStyles in styleChanged, and both places must agree. An unknown
    // letter selects item 0.
    styleToggle->selectItem(style == "p" ? 1 : style == "l" ? 2 : style == "b" ? 3 : 0);
    styleToggle->setChangeCallback([this](const std::vector<int>&) { styleChanged(); });
    // The percentages stand under items 1 to 3 of the style toggle, whose four items share 456
    // pixels; item 0 has none.
    for (int i = 0; i < 3; ++i)
        stylePercentLbls[size_t(i)] = smoothLabel(this, QRect(kExecLeft + 114 * (i + 1), 690, 114, 20), 10,
                                                  {}, false, TAlignment::Center);
    std::array<int32_t, 3> percentages{};
    stylePercentages(team.style.str(), percentages);
    for (int i = 0; i < 3; ++i)
        stylePercentLbls[size_t(i)]->setCaption(QString("%1%").arg(percentages[size_t(i)]));
}

// Makes the buttons hidden and lets the mode show its own. Several share a place: obchody and
// nominace at y 572; dorost, zápasy and the choice button at y 616. The switch may show just one
// of those at a place, which is why zápasy moves up for viewOtherClub.
void Tsestf::buildButtons() {
    World& w = world();
    const int mode = teamViewMode;
    zpetBtn = button(this, QRect(1110, 660, 140, 38), request.preMatch ? "Pokračovat" : "Zpět");
    zpetBtn->show();
    QObject::connect(zpetBtn, &TLabelBase::clicked, this, [this] { zpetbClick(); });
    obchodyBtn = button(this, QRect(1110, 572, 140, 38), "obchody");
    QObject::connect(obchodyBtn, &TLabelBase::clicked, this, [this] { obchodyBtnClick(); });
    dorostBtn = button(this, QRect(1110, 616, 140, 38), "dorost");
    QObject::connect(dorostBtn, &TLabelBase::clicked, this, [this] { dorostBtnClick(); });
    zapasyBtn = button(this, QRect(1110, 616, 140, 38), "zápasy");
    QObject::connect(zapasyBtn, &TLabelBase::clicked, this,
                     [this] { runProgrammeScreen(team.id, team.country.str(), false); });
    nominaceBtn = button(this, QRect(1110, 572, 140, 38), "nominace");
    QObject::connect(nominaceBtn, &TLabelBase::clicked, this, [this] { nominaceBtnClick(); });
    vybratBtn = button(this, QRect(1110, 616, 140, 38), "Vybrat");
    QObject::connect(vybratBtn, &TLabelBase::clicked, this, [this] { vybratBtnClick(); });
    // Under the takers' panel: the right column holds the finance lines down to its buttons.
    autoBtn = button(this, QRect(825, 572, 140, 34), "Autopick");
    QObject::connect(autoBtn, &TLabelBase::clicked, this, [this] { autoBtnClick(); });
    // True on a calendar day with code "k", which holds back the dorost button of the own club. A
    // day index outside the calendar counts as false.
    const bool lastDay = w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
                         w.calendar[size_t(w.dayIndex)].code == "k";
    switch (mode) {
        case viewOwnClub:
            dorostBtn->setVisible(!lastDay);
            obchodyBtn->show();
            break;
        case viewLeagueClub:
            obchodyBtn->show();
            zapasyBtn->setVisible(!request.noFixtures);
            break;
        case viewOtherClub:
            zapasyBtn->move(nominaceBtn->pos());
            zapasyBtn->setVisible(!request.noFixtures);
            break;
        case viewNewCareer:
            vybratBtn->show();
            break;
        case viewCoachedNation:
            nominaceBtn->setVisible(!request.preMatch);
            break;
        case viewNoLeague:
            zapasyBtn->setVisible(!request.noFixtures);
            break;
        case viewOffer:
            // An offer always has its accept button; in interest mode the button appears with
            // another caption, and only if interestAllowed is set.
            if (!request.interestMode) {
                vybratBtn->setCaption(QString("Přijmout"));
                vybratBtn->show();
            } else if (request.interestAllowed) {
                vybratBtn->setCaption(QString("Projevit zájem"));
                vybratBtn->show();
            }
            break;
        default:
            break;
    }
}

// stadiumShown is set on showing and not cleared on hiding. It thus records that the panel belongs
// to this screen, and playerPanelClosed uses it to decide what to bring back. The finance and
// tactics flags work the same way.
void Tsestf::showStadiumPanel(bool on) {
    for (QWidget* c : {static_cast<QWidget*>(stadiumPanel), static_cast<QWidget*>(stadiumImg),
                       static_cast<QWidget*>(stadionl), static_cast<QWidget*>(kapacitl),
                       static_cast<QWidget*>(stadiumCaptions[0]), static_cast<QWidget*>(stadiumCaptions[1])})
        c->setVisible(on);
    stadiumBtn->setVisible(on && teamViewMode == viewOwnClub);
    if (on) stadiumShown = true;
}

void Tsestf::showFinancePanel(bool on) {
    for (int i = 0; i < kFinanceLines; ++i) {
        financeCaptions[size_t(i)]->setVisible(on);
        financeValues[size_t(i)]->setVisible(on);
        financeLines[size_t(i)]->setVisible(on);
    }
    lock->setVisible(on && cupShareLocked_);
    if (on) financeShown = true;
}

void Tsestf::showTacticsControls(bool on) {
    for (QWidget* c :
         {static_cast<QWidget*>(utocnostLbl), static_cast<QWidget*>(stylLbl), static_cast<QWidget*>(execImg)})
        c->setVisible(on);
    for (int i = 0; i < 4; ++i) {
        executorImgs[size_t(i)]->setVisible(on);
        executorLbls[size_t(i)]->setVisible(on);
    }
    for (QWidget* c : {static_cast<QWidget*>(styleToggle), static_cast<QWidget*>(aggressionToggle)})
        if (c) c->setVisible(on);
    for (TSmoothLabel* l : stylePercentLbls)
        if (l) l->setVisible(on);
    for (int i = 0; i < 3; ++i) slotImgs[size_t(i)]->setVisible(on);
    if (on)
        showSlotImages();
    else
        for (int i = 0; i < 3; ++i) {
            slotCloseImgs[size_t(i)]->hide();
            slotOverwriteImgs[size_t(i)]->hide();
        }
    if (on) tacticsShown = true;
}

// Runs again after transfers and card changes, so the four labels are created once and refilled
// afterwards. A coached nation gets no amounts, just the state of the automatic button.
void Tsestf::showAccountPanel() {
    World& w = world();
    const int mode = teamViewMode;
    const Ttym* user = userTeam(w);
    if (!mateNaKonteLbl) {
        mateNaKonteLbl = smoothLabel(this, QRect(880, 21, 200, 20), 11);
        kontoLbl = smoothLabel(this, QRect(1050, 21, 200, 20), 11, {}, true, TAlignment::RightJustify);
        predchoziTxtLbl = smoothLabel(this, QRect(880, 43, 200, 20), 10, {}, false);
        predchoziLbl = smoothLabel(this, QRect(1050, 43, 200, 20), 10, {}, false, TAlignment::RightJustify);
        for (TSmoothLabel* l : {mateNaKonteLbl, kontoLbl, predchoziTxtLbl, predchoziLbl}) l->hide();
    }
    // Read from the role labels rather than from the team, so refreshSetPieceLabels must have run
    // for the answer to be current.
    const bool missing = executorLbls[0] && std::any_of(executorLbls.begin(), executorLbls.end(),
                                                        [](auto* l) { return l->caption() == "--"; });
    // A wider amount pushes its caption to the left. With edge 1146, an amount 90 wide and a
    // caption 100 wide, the caption starts at 1146 - 90 - 100 - 8 = 948. The amount keeps its own
    // x and is aligned right within its label.
    auto place = [&](TSmoothLabel* caption, TSmoothLabel* amount, int top, const std::string& captionText,
                     int64_t value, int edge) {
        caption->setCaption(captionText);
        amount->setCaption(money(value));
        const int width = smoothTextWidth(amount->font(), amount->caption());
        caption->move(edge - width - caption->getTextWidth() - 8, top);
        amount->move(amount->x(), top);
        caption->show();
        amount->show();
    };
    if (mode == viewCoachedNation) {
        autoExecBtn->setVisible(missing);
        return;
    }
    if (mode == viewNewCareer || mode == viewOffer) {
        // An offer from a team with id clubTeamCount or higher shows no balance. If
        // startingBalance throws, the line still appears, with 0.
        if (mode == viewNewCareer || team.id < w.clubTeamCount) {
            int64_t start = 0;
            try {
                start = startingBalance(team);
            } catch (const Error&) {
            }
            place(mateNaKonteLbl, kontoLbl, 29, "Startovní konto:", start, 1136);
        }
        return;
    }
    if (isNationalCoach()) return;
    switch (mode) {
        case viewOwnClub: {
            autoExecBtn->setVisible(missing);
            autoBtn->setVisible(w.developerMode);
            place(mateNaKonteLbl, kontoLbl, 21, "Máte na kontě:", team.money, 1146);
            // A season index outside the list gives 0 instead of reading past it.
            const int64_t start = w.seasonIndex >= 0 && size_t(w.seasonIndex) < w.seasons.size()
                                      ? w.seasons[size_t(w.seasonIndex)].moneyStart
                                      : 0;
            place(predchoziTxtLbl, predchoziLbl, 43, "Počátek sezóny:", start, 1146);
            break;
        }
        case viewLeagueClub:
            place(mateNaKonteLbl, kontoLbl, 21, "Konto klubu:", team.money, 1146);
            place(predchoziTxtLbl, predchoziLbl, 43, "Vaše konto:", user ? user->money : 0, 1146);
            predchoziLbl->setFont(labelFont(10, true));
            break;
        default:
            place(mateNaKonteLbl, kontoLbl, 29, "Máte na kontě:", user ? user->money : 0, 1146);
            break;
    }
}

// --- the squad ---

void Tsestf::refreshGrid() {
    const SquadMarkContext context = squadMarkContext(world(), team, teamGrid->staticView);
    // The grid is given the current team here, so this function has to follow each change to team
    // that the list should show.
    teamGrid->setTeam(team, context);
    teamGrid->clearCellCache();
    teamGrid->update();
}

// Dragging in the grid and on the board both end here; a pair that canSwap refuses changes
// nothing. With slots 3 and 14 swapped, a card open on 14 goes on with slot 3, and the marked row
// moves with it.
void Tsestf::swapPlayers(int a, int b) {
    if (!canSwap(team, a, b)) return;
    swapSquadSlots(team, a, b);
    unsavedChanges = true;
    refreshGrid();
    if (ThracF* card = forms().hracF; card && cardOpen_) {
        // The card and the marked row follow the player.
        if (card->slot == a)
            card->slot = b;
        else if (card->slot == b)
            card->slot = a;
        // The card has a team copy of its own. Left with the old one, its next change would come
        // back through playerPanelChange and undo the swap.
        card->replaceTeamCopy(team);
        teamGrid->markedRow = teamGrid->rowOfSlot(card->slot);
        teamGrid->update();
    }
    if (formationBoard) formationBoard->updateTeam(team);
    refreshSetPieceLabels();
}

// Opens the shared card for a slot, or moves an open card to another player. In the second case
// cardOpen_ stays true and the panels are already hidden, so just the card's data is replaced.
void Tsestf::playerClick(int slot) {
    if (slot <= 0 || closed_) return;
    ThracF* card = forms().hracF;
    if (!card) return;
    if (cardOpen_ && card->isVisible()) {
        card->closeSilently();
        // The preset no longer names the player shown, so it is cleared. cardReplaced remembers
        // how the screen was opened, so closing the new card still ends the whole screen.
        if (!request.presetPlayer.empty()) {
            request.presetPlayer.clear();
            cardReplaced = true;
        }
    } else {
        cardOpen_ = true;
        if (viewToggle) {
            viewToggle->hide();
            // The "Detail" list gives way to view type 1 while the card is open. The toggle keeps
            // its choice, from which playerPanelClosed restores the long list.
            if (viewToggle->isItemSelected(1)) {
                teamGrid->setViewType(1);
                teamGrid->clearCellCache();
            }
        }
        showStadiumPanel(false);
        showFinancePanel(false);
        showTacticsControls(false);
        autoExecBtn->hide();
        // Withdrawn while the card is open and registered again in playerPanelClosed. With a
        // preset player it stays, as closing that card closes the screen.
        if (request.presetPlayer.empty() && !request.preMatch) unregisterBackHandler(this);
    }
    teamGrid->markedRow = teamGrid->rowOfSlot(slot);
    teamGrid->update();
    // Card and screen need the same parent, because geometry() is relative to it. Subtracting
    // pos() further down turns the card's place into this screen's coordinates, in which the
    // buttons lie.
    if (card->parentWidget() != parentWidget()) card->setParent(parentWidget());
    card->setCloseCallback([this] { playerPanelClosed(); });
    card->setChangeCallback([this](const Ttym& copy) { playerPanelChange(copy); });
    card->team = team;
    card->slot = slot;
    card->viewMode = teamViewMode;
    card->preMatch = request.preMatch;
    card->teamLeague = Tliga{};
    try {
        card->teamLeague = leagueOfTeam(team.key.str());
    } catch (const Error&) {
        // A team without a league: the empty record.
    }
    // A card that cannot be built gives the screen back at once.
    if (!card->openCard()) return playerPanelClosed();
    hideButtonsUnderCard(card->geometry().translated(-pos()));
}

// Takes visible buttons alone, so one that the mode keeps hidden is not brought up later by
// showButtonsUnderCard. When the card moves to another player, buttons hidden earlier are skipped
// and do not enter the list twice.
void Tsestf::hideButtonsUnderCard(const QRect& card) {
    for (TMenuButton* b : findChildren<TMenuButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisible() && b->geometry().intersects(card)) {
            b->hide();
            underCard_.push_back(b);
        }
}

void Tsestf::showButtonsUnderCard() {
    for (TMenuButton* b : underCard_) b->show();
    underCard_.clear();
}

// Not available while the card is open. The change flag is set whether or not a transfer was made,
// and list, finance lines and balance are redrawn.
void Tsestf::obchodyBtnClick() {
    if (closed_ || cardOpen_) return;
    runTransfersOverview(team);
    unsavedChanges = true;
    refreshGrid();
    showFinanceValues();
    showAccountPanel();
}

// Brings back what playerClick hid. Clearing cardOpen_ first makes a second call return at once. A
// screen opened for a preset player has nothing to return to and closes, without asking
// teamScreenMayClose.
void Tsestf::playerPanelClosed() {
    if (!cardOpen_) return;
    cardOpen_ = false;
    showButtonsUnderCard();
    if (!request.presetPlayer.empty() || cardReplaced) {
        closeAllowed = true;
        formClose();
        return;
    }
    if (!request.preMatch) registerBackHandler(this, [this](QObject*) { zpetbClick(); });
    if (stadiumShown) showStadiumPanel(true);
    if (financeShown) showFinancePanel(true);
    teamGrid->markedRow = -1;
    teamGrid->update();
    if (viewToggle) {
        viewToggle->show();
        // In "Detail" the tactics must stay hidden, so teamViewChanged sets up the view and the
        // steps below are skipped.
        if (viewToggle->isItemSelected(1)) {
            teamViewChanged();
            return;
        }
    }
    if (tacticsShown) showTacticsControls(true);
    if (isTacticsMode(teamViewMode)) refreshSetPieceLabels();
}

void Tsestf::playerPanelChange(const Ttym& copy) {
    team = copy;
    unsavedChanges = true;
    refreshGrid();
    if (formationBoard && !cardReplaced) {
        formationBoard->updateTeam(team);
        if (teamViewMode == viewOwnClub) refreshSetPieceLabels();
    }
    // A transaction moves the account and its season lines together: both are drawn afresh, also
    // while the card hides the finance panel.
    showFinanceValues();
    showAccountPanel();
}

// Clears cardOpen_ and both callbacks before closing the card, so the closing cannot run
// playerPanelClosed and start leaving a second time.
void Tsestf::detachCard() {
    ThracF* card = forms().hracF;
    if (!card || !cardOpen_) return;
    cardOpen_ = false;
    card->setCloseCallback({});
    card->setChangeCallback({});
    card->closeSilently();
}

// Writes the number of the player in each role, or "--" for a role without one; showAccountPanel
// searches for that text, so it must match there. The board is given the team as well.
void Tsestf::refreshSetPieceLabels() {
    const RoleNumbers numbers = resolveRoles(team, takerNames, false);
    for (int role = 0; role < 4; ++role) {
        const int n = numbers.number[size_t(role)];
        executorLbls[size_t(role)]->setCaption(n > 0 ? QString::number(n) : QString("--"));
    }
    // The button needs three things: an empty role, tactics belonging to this screen, and the view
    // toggle, if there is one, on "Taktika".
    autoExecBtn->setVisible(numbers.anyMissing() && tacticsShown &&
                            (!viewToggle || viewToggle->isItemSelected(0)));
    if (formationBoard) formationBoard->updateTeam(team);
}

void Tsestf::teamViewChanged() {
    if (viewToggle && viewToggle->isItemSelected(1)) {
        // "Detail": the long list over the place of the board and the tactics.
        if (tacticsShown) showTacticsControls(false);
        if (formationBoard) formationBoard->hide();
        autoExecBtn->hide();
        teamGrid->setViewType(0);
        teamGrid->setBackground(pozadi->picture(), pozadi->pos());
    } else {
        if (tacticsShown) showTacticsControls(true);
        if (formationBoard) formationBoard->show();
        if (teamViewMode == viewOwnClub) refreshSetPieceLabels();
        teamGrid->setViewType(1);
    }
    teamGrid->update();
    teamGrid->clearCellCache();
    teamGrid->prerenderCells();
}

// Stores the letter for the chosen item, so item 2 gives "l", and recomputes the three percentages
// from it. An empty selection counts as item 0.
void Tsestf::styleChanged() {
    unsavedChanges = true;
    const std::vector<int> items = styleToggle->getSelectedItems();
    const int item = items.empty() ? 0 : items.front();
    static const char* const kStyles[4] = {"n", "p", "l", "b"};
    team.style = kStyles[std::clamp(item, 0, 3)];
    std::array<int32_t, 3> percentages{};
    stylePercentages(team.style.str(), percentages);
    for (int i = 0; i < 3; ++i)
        stylePercentLbls[size_t(i)]->setCaption(QString("%1%").arg(percentages[size_t(i)]));
}

void Tsestf::aggressionChanged() {
    unsavedChanges = true;
    const std::vector<int> items = aggressionToggle->getSelectedItems();
    // Item 7 gives 70, and the top item gives 100, which still fits int8_t.
    team.aggression = static_cast<int8_t>(10 * (items.empty() ? 0 : items.front()));
}

// --- captain and set-piece icons ---

void Tsestf::executorPress(int role, QPoint grabbed) {
    if (!formationBoard || !isTacticsMode(teamViewMode)) return;
    draggedRole_ = role;
    // Roles other than captain cannot be dropped on the goalkeeper. The block lasts for this drag
    // and is lifted in executorRelease.
    if (role != int(TeamRole::captain)) formationBoard->blockDropTarget(kGoalkeeperSlot);
    formationBoard->update();
    showRoleDragCursor(executorImgs[size_t(role)], grabbed);
}

// Turns form coordinates into board coordinates: with the board at 420, 84 the point 500, 200
// becomes 80, 116. Points outside the board are not passed on.
void Tsestf::executorMove(QPoint atForm) {
    if (draggedRole_ < 0 || !formationBoard) return;
    if (formationBoard->geometry().contains(atForm))
        formationBoard->trackDropTarget(atForm.x() - formationBoard->x(), atForm.y() - formationBoard->y());
}

void Tsestf::executorRelease() {
    if (draggedRole_ < 0 || !formationBoard) return;
    // The role is kept in a local because draggedRole_ is reset at once, after which further move
    // or release calls do nothing. The team changes only if a slot above 0 was hit and assignRole
    // accepts it.
    const int role = draggedRole_;
    draggedRole_ = -1;
    endRoleDragCursor(executorImgs[size_t(role)]);
    const int slot = formationBoard->takeDropTarget();
    formationBoard->unblockDropTarget(kGoalkeeperSlot);
    formationBoard->update();
    if (slot > 0 && assignRole(team, takerNames, TeamRole(role), slot, false)) {
        unsavedChanges = true;
        refreshSetPieceLabels();
    }
}

void Tsestf::autoExecBtnClick() {
    const RoleNumbers numbers = resolveRoles(team, takerNames, false);
    // Fills the roles found empty and redraws the labels. The button is hidden last, since
    // refreshSetPieceLabels would show it again if a role were still empty.
    fillMissingRoles(team, takerNames, numbers);
    refreshSetPieceLabels();
    autoExecBtn->hide();
}

// --- leaving ---

void Tsestf::vybratBtnClick() {
    // Refusing the confirmation leaves the screen open and unchanged. chosen is what runTeamScreen
    // returns, and this is the one place that sets it to true.
    if (!confirmTeamChoice(team, teamViewMode, request.interestMode)) return;
    closeAllowed = true;
    chosen = true;
    formClose();
}

// Closes an open card first. That may already end the screen by way of playerPanelClosed, hence
// the second look at closed_. teamScreenMayClose can refuse, and the screen then stays up with its
// role labels redrawn.
void Tsestf::zpetbClick() {
    if (closed_) return;
    if (cardOpen_ && forms().hracF) {
        forms().hracF->playerCloseBtnClick();
        if (closed_) return;
    }
    closeAllowed = teamScreenMayClose(team, teamViewMode, request.preMatch);
    if (isTacticsMode(teamViewMode)) refreshSetPieceLabels();
    if (closeAllowed) formClose();
}

// The one way out that sets closed_. The season snapshot is refreshed from the edited copy for
// clubs, but not before a match or for a national coach. The card is detached and closed_ set
// before hide(), because runTeamScreen reads closed_ once the modal loop ends.
void Tsestf::formClose() {
    if (!closeAllowed || closed_) return;
    World& w = world();
    const int mode = teamViewMode;
    if (!request.preMatch && !isNationalCoach() &&
        (mode == viewOwnClub || mode == viewLeagueClub || mode == viewOtherClub))
        refreshSeasonSnapshot(w, team);
    if (!request.preMatch) unregisterBackHandler(this);
    detachCard();
    closed_ = true;
    hide();
}

void Tsestf::closeEvent(QCloseEvent* e) {
    // Only the back button after its checks, or a confirmed choice, leaves the screen.
    if (!closed_) e->ignore();
}

// Returns whether the team was chosen; the caller's team is updated after any proper close, chosen
// or not. The QPointer turns null if the form is destroyed during the loop, so neither the test
// nor the delete touches a dead object.
bool runTeamScreen(Ttym& team, const TeamScreenRequest& request) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Tsestf> form = new Tsestf(parent);
    form->team = team;
    form->request = request;
    // The screen hides itself only once the user may leave; a loop ended from outside (the program
    // is quitting) changes nothing.
    showModal(form);
    bool chosen = false;
    if (form && form->closed()) {
        team = form->team;
        chosen = form->chosen;
    }
    delete form;
    return chosen;
}

}  // namespace kvr
