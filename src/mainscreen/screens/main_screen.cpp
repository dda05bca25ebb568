/*
 * Lays out the game's main screen and turns clicks and keys on it into work on the world. The
 * constructor places the fixed controls once; showing the form runs formShow, which goes through
 * refreshMainScreen to redrawPanels and the show methods that fill the controls from world(). The
 * programme and transfers controls are thrown away and built again on a redraw, so pointers to
 * them do not last beyond it. Menu entries reach other screens through the shared
 * MainScreenActions table, whose entries may be empty. A day's press or a developer's batch that
 * fails with UndonePress has its screens restored and the panels redrawn. The form refuses to
 * close until quitGame sets mainScreenMayClose.
 */
#include "mainscreen/screens/main_screen.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include "core/error.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/developer_panel.h"
#include "mainscreen/main_panels.h"
#include "mainscreen/refresh_state.h"
#include "mainscreen/saved_game.h"
#include "mainscreen/search_box.h"
#include "newgame/scenario_goals.h"
#include "newgame/screens/club_chooser_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "squad/player_card_model.h"
#include "squad/team_screen_rules.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/file_dialogs.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// QString::fromStdString reads the bytes as UTF-8, which is why world text with Czech letters goes
// through it.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A translucent panel behind a group of controls.
class PanelBackground : public QWidget {
  public:
    PanelBackground(QWidget* parent, QRect r, const char* name) : QWidget(parent) {
        setObjectName(name);
        setGeometry(r);
        // A press on the panel passes through to what lies beneath it, as if the panel were not
        // there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        show();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(106, 169, 232, 90), 1));
        p.setBrush(QColor(0, 20, 50, 150));
        // The one pixel pen is centred on the path, so the half pixel inset puts it on whole
        // pixels and keeps the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// The animated continue button.
class ContinueButton : public QLabel {
  public:
    ContinueButton(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
    }

  protected:
    // A click needs a left press that began on this button. A press of another button disarms it,
    // and so does the release, wherever it lands.
    void mousePressEvent(QMouseEvent* e) override { armed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A left press dragged off the button and let go outside it fails the rect test and does
        // nothing.
        const bool click =
            armed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        // Cleared before the callback, which may run for a long time: a release that arrives
        // meanwhile must not count as a second click.
        armed_ = false;
        if (click && onClick_) onClick_();
    }
    void paintEvent(QPaintEvent* e) override {
        // A movie is set only when loadFirstShowPictures could load the animation; QLabel then
        // paints its current frame.
        if (movie()) return QLabel::paintEvent(e);
        // Without the picture package: a plain button of the same size.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(bgr(0xE8A96A), 1.5));
        p.setBrush(bgr(0xB45900));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
        p.setPen(Qt::white);
        p.setFont(tahoma(-16, true));
        p.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("POKRAČOVAT"));
    }

  private:
    std::function<void()> onClick_;
    bool armed_ = false;
};

// One row of the left menu. y is the top of the 25 pixel icon, and buildMenu sets the caption 3
// pixels lower. The icon's text serves both as the widget's object name and as the picture name
// given to getIcon.
struct MenuRow {
    int y;
    const char* icon;
    const char* caption;
    const char* linkName;
};
// The competitions' group starts 45 pixels below the last personal row, not 54, so that the country
// coefficient table's row fits under the friendly inside the menu's panel.
constexpr MenuRow kMenuRows[13] = {
    {110, "ico_left_my", "Můj tým", "mujTymLbl"},
    {145, "ico_left_other", "Jiné týmy", "Link3"},
    {180, "ico_left_recent", "Nedávno navštívené", "Link11"},
    {215, "ico_left_career", "Moje kariéra", "Link1"},
    {250, "ico_left_program", "Program sezóny", "Link2"},
    {285, "ico_left_find", "Vyhledávání", "Link4"},
    {320, "ico_left_market", "Trh s hráči", "Link7"},
    {355, "ico_left_shortlist", "Sledovaní hráči", "Link10"},
    {400, "ico_left_league", "Liga", "leagueNameLbl"},
    {435, "ico_left_cup", "Pohár", "cupNameLbl"},
    {470, "ico_left_country", "Reprezentace", "Link8"},
    {505, "ico_left_friendly", "Přípravný turnaj", "Link9"},
    {540, "ico_left_coeff", "Koeficienty UEFA", "Link12"},
};
constexpr size_t kMenuRowCount = std::size(kMenuRows);
// Positions in kMenuRows. The handlers in buildMenu follow the same order, and that method also
// takes rows 8 and 9 by number, so a row inserted or moved means changing all of these together.
constexpr size_t kFriendlyRow = 11, kCoefficientsRow = 12;

void drawMagnifier(QPainter& p, const QRect& r) {
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(r.width() * 0.2, r.height() * 0.2, r.width() * 0.45, r.height() * 0.45));
    p.drawLine(QPointF(r.width() * 0.58, r.height() * 0.58), QPointF(r.width() * 0.82, r.height() * 0.82));
}

// Makes a clickable picture box without a picture; the callers set one later or leave it blank to
// catch clicks over another control. An empty onClick makes no connection, for a box that only
// decorates or whose handler needs the box's own pointer.
PictureBox* iconBox(QWidget* parent, QRect r, const char* name, std::function<void()> onClick) {
    auto* b = new PictureBox(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setCursor(Qt::PointingHandCursor);
    if (onClick) QObject::connect(b, &PictureBox::clicked, b, std::move(onClick));
    // Needed because showProgramPanel makes boxes while the screen is already up, and Qt leaves a
    // child added to a visible parent hidden until it is shown.
    b->show();
    return b;
}

// Pictures of the world shown in an image control.
void showCrest(TImage* image, const std::string& folder, const std::string& sub, const std::string& name) {
    // Without a subfolder the picture is looked up by folder and name alone.
    if (sub.empty())
        loadFolderPngImage(image, folder, name);
    else
        loadCrestImage(image, folder, sub, name);
}

// Hover swaps a competition icon's picture.
class HoverSwap : public QObject {
  public:
    // The box is the parent, so the filter is deleted with it and needs no owner of its own.
    HoverSwap(PictureBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }
    // Picture names filled in by showCompetitionIcons. While a name is empty, the matching enter
    // or leave event changes nothing.
    std::string normal, hover;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter && !hover.empty()) box_->setPicture(getIcon(hover));
        if (e->type() == QEvent::Leave && !normal.empty()) box_->setPicture(getIcon(normal));
        // The event is only watched, not taken, so the box still handles it itself.
        return false;
    }

  private:
    PictureBox* box_;
};

}  // namespace

// The one table of screen openers, made at the first call. An entry nobody has set is an empty
// std::function, so callers here test it or go through runOpener.
MainScreenActions& mainScreenActions() {
    static MainScreenActions actions;
    return actions;
}

// --- construction ---

Thlmenuf::Thlmenuf(QWidget* parent) : TBaseForm(parent) {
    formCreate();
    // pozadi is the background picture. showTransfersPanel and showLeagueExcerpt later hand its
    // picture and position to their grids.
    pozadi =
        setUpFullScreen(this, "hlmenuf", [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    heading = new PictureBox(this);
    heading->setObjectName("heading");
    heading->setGeometry(0, 0, 1280, 70);
    heading->setFallback([](QPainter& p, const QRect& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0, 20, 50, 190));
        g.setColorAt(1, QColor(0, 20, 50, 120));
        p.fillRect(r, g);
        p.fillRect(QRect(0, r.bottom() - 1, r.width(), 2), QColor(106, 169, 232, 120));
    });
    heading->show();
    // Made before the controls because Qt stacks later siblings on top: a panel created after them
    // would cover them. No pointer is kept, since the form owns the panels as its children.
    new PanelBackground(this, QRect(20, 90, 280, 490), "panelMenu");
    new PanelBackground(this, QRect(320, 90, 320, 610), "panelSeason");
    new PanelBackground(this, QRect(660, 90, 330, 280), "panelNews");
    new PanelBackground(this, QRect(660, 390, 330, 310), "panelTransfers");
    new PanelBackground(this, QRect(1010, 90, 250, 280), "panelTeam");
    new PanelBackground(this, QRect(1010, 390, 250, 252), "panel");
    new PanelBackground(this, QRect(20, 600, 280, 100), "panelCups");

    // formShow empties these registries without testing them, so they must exist before the first
    // show.
    transfersControls_ = std::make_unique<ControlRegistry>();
    programControls_ = std::make_unique<ControlRegistry>();
    otherControls_ = std::make_unique<ControlRegistry>();

    buildMenu();
    buildTopBar();
    buildDeveloperPanel();
    buildTeamBox();
    buildSeasonBox();
    buildNewsPanel();
    buildTransfersPanel();
    buildCompetitionIcons();
    // Made after the season panel, so it lies above it: the panel covers x 320 to 640 and the
    // button sits at 605 to 630, in the top right corner.
    programSettingsBtn =
        iconBox(this, QRect(605, 98, 25, 25), "programSettingsBtn", [this] { programSettingsBtnClick(); });
    programSettingsBtn->setToolTip(QString::fromUtf8("Nastavit program"));

    auto* cont = new ContinueButton(this, [this] { Pokraovat1Click(); });
    cont->setObjectName("pokrrb");
    cont->setGeometry(1051, 662, 175, 38);
    cont->show();
    pokrrb = cont;
    // The form stays hidden after building. The team, season and news are first read when
    // showEvent calls formShow.
    hide();
}

Thlmenuf::~Thlmenuf() {
    // Cleared only if it still points here, so that another main screen registered in the meantime
    // keeps its entry.
    if (forms().hlmenuf == this) forms().hlmenuf = nullptr;
    // The hook captures this form, and calling it after the form is gone would read freed memory.
    frameHooks().searchKeyBusy = nullptr;
}

void Thlmenuf::buildMenu() {
    const QFont font = tahoma(-16, true);
    // Keeps a pointer to the member, not a copy of the function. The entry is read from the table
    // at the click, so an opener set after this screen was built still works.
    auto opener = [this](std::function<void()> MainScreenActions::*field) {
        return [this, field] {
            runOpener(mainScreenActions().*field);
            rewriteMoneyLabel();
        };
    };
    const auto search = [this] { openSearch(""); };
    // In the order of kMenuRows: the first handler belongs to the caption, the second to the icon.
    // They differ on purpose in some rows. The recent teams icon opens the picker for other teams,
    // the market and shortlist icons open the search, and the national team icon opens the chooser
    // for the league's country.
    const std::function<void()> handlers[kMenuRowCount][2] = {
        {[this] { Vtm1Click(); }, [this] { Vtm1Click(); }},
        {[this] { jineTymyClick(); }, [this] { jineTymyClick(); }},
        {opener(&MainScreenActions::recentTeams), [this] { jineTymyClick(); }},
        {opener(&MainScreenActions::career), opener(&MainScreenActions::career)},
        {opener(&MainScreenActions::programme), opener(&MainScreenActions::programme)},
        {search, search},
        {opener(&MainScreenActions::market), search},
        {opener(&MainScreenActions::shortlist), search},
        {opener(&MainScreenActions::league), opener(&MainScreenActions::league)},
        {opener(&MainScreenActions::nationalCup), opener(&MainScreenActions::nationalCup)},
        {opener(&MainScreenActions::nationalTeam), [this] { countryClick(); }},
        {opener(&MainScreenActions::friendly), opener(&MainScreenActions::friendly)},
        {opener(&MainScreenActions::coefficients), opener(&MainScreenActions::coefficients)},
    };
    for (size_t i = 0; i < kMenuRowCount; ++i) {
        const MenuRow& row = kMenuRows[i];
        menuIcons[i] = iconBox(this, QRect(40, row.y, 25, 25), row.icon, handlers[i][1]);
        menuLinks[i] = makeLink(this, {76, row.y + 3}, font, QString::fromUtf8(row.caption), handlers[i][0]);
        menuLinks[i]->setObjectName(row.linkName);
    }
    // These two captions from the table are placeholders: redrawPanels writes the names of the
    // current league and national cup over them.
    leagueNameLbl = menuLinks[8];
    cupNameLbl = menuLinks[9];
}

// Does nothing while a continue press runs or while a key in the search box is still being
// handled. searchEKeyDown therefore has to drop searchKeyBusy before it calls this.
void Thlmenuf::openSearch(const std::string& text) {
    if (world().continueRunning || searchKeyBusy) return;
    if (mainScreenActions().search) mainScreenActions().search(text);
    rewriteMoneyLabel();
}

void Thlmenuf::buildTopBar() {
    const QFont font = tahoma(-16, true);
    // The frame behind the search box, with no click handler. searchE is made after it and so lies
    // on top.
    searchPanelImg = iconBox(this, QRect(806, 20, 240, 30), "searchPanelImg", {});
    searchPanelImg->setCursor(Qt::IBeamCursor);
    searchE = new TAlignEdit(this);
    searchE->setObjectName("searchE");
    searchE->setGeometry(816, 24, 200, 22);
    searchE->setFrame(false);
    searchE->setFont(tahoma(-14, false));
    searchE->setStyleSheet("QLineEdit { background: #003D7A; color: white; border: none; }");
    searchE->show();
    // Lets eventFilter see the arrows, Enter and Escape before the line edit does.
    searchE->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText or clear, so code that empties
    // the box must also hide the result list itself.
    connect(searchE, &QLineEdit::textEdited, this, [this] { searchEKeyUp(); });
    searchResultsGrid = new TMyGrid(this);
    searchResultsGrid->setObjectName("searchResultsGrid");
    // Without header rows the grid's row 0 is the first result, and a clicked row can index
    // searchResultIds directly.
    searchResultsGrid->headerRows = 0;
    searchResultsGrid->setFont(tahoma(-14, false));
    searchResultsGrid->setColCount(2);
    searchResultsGrid->setColWidth(0, 32);
    searchResultsGrid->setColWidth(1, 218);
    searchResultsGrid->setDefaultRowHeight(30);
    searchResultsGrid->gridColor = 0x7A3D00;  // the box's own colour
    searchResultsGrid->setClickCallback([this](int row) { openSearchResult(row); });
    searchResultsGrid->hide();
    // Lets code outside the form ask whether a key is being handled; the destructor takes the hook
    // back.
    frameHooks().searchKeyBusy = [this] { return searchKeyBusy; };
    lupaImg = iconBox(this, QRect(1020, 24, 22, 22), "lupaImg", [this] {
        if (searchE->text().isEmpty()) return;
        // Copied first, because the box is emptied before the search opens.
        const std::string text = searchE->text().toStdString();
        searchE->clear();
        openSearch(text);
    });
    lupaImg->setFallback(drawMagnifier);
    ulozitImg = iconBox(this, QRect(1085, 22, 25, 25), "ulozitImg", [this] { UlozitHru1Click(); });
    Link5 = makeLink(this, {1114, 25}, font, QString::fromUtf8("Uložit"), [this] { UlozitHru1Click(); });
    Link5->setObjectName("Link5");
    ukoncitImg = iconBox(this, QRect(1175, 22, 25, 25), "ukoncitImg", [this] { quitGame(); });
    Link6 = makeLink(this, {1204, 25}, font, QString::fromUtf8("Ukončit"), [this] { quitGame(); });
    Link6->setObjectName("Link6");
    // This place lies inside the search bar's usual one. formShow moves the bar to the left when
    // it shows the scenario's entry.
    scenarImg = iconBox(this, QRect(985, 22, 25, 25), "scenarImg",
                        [this] { runOpener(mainScreenActions().scenarioDetail); });
    scenarBtn = makeLink(this, {1014, 25}, font, QString::fromUtf8("Scénář"),
                         [this] { runOpener(mainScreenActions().scenarioDetail); });
    scenarBtn->setObjectName("scenarBtn");
    scenarImg->hide();
    scenarBtn->hide();
}

void Thlmenuf::buildDeveloperPanel() {
    developerBtn = new QPushButton(QString::fromUtf8("Vývoj"), this);
    developerBtn->setObjectName("developerBtn");
    developerBtn->setGeometry(699, 24, 94, 25);
    developerBtn->hide();
    betaPnl = new QWidget(this);
    betaPnl->setObjectName("betaPnl");
    betaPnl->setGeometry(740, 90, 250, 610);
    // The platform's own light look: its black captions could not be read on the screen's blue.
    betaPnl->setPalette(QApplication::style()->standardPalette());
    betaPnl->setAutoFillBackground(true);
    betaPnl->hide();
    // The top of the row being filled, shared by the helpers below by reference. Only flagBox
    // moves it on by itself; after the others the caller adds the step, so that a button and its
    // spin box can share a row.
    int y = 6;
    auto place = [&](QWidget* c, const char* name, int x, int w, int h = 22) {
        // The names are lookup keys too: showDeveloperFigures finds several of these widgets with
        // findChild, so a renamed one silently stops being updated.
        c->setObjectName(name);
        c->setGeometry(x, y, w, h);
    };
    auto label = [&](const char* name, const char* text, int x = 10, int w = 230) {
        place(new QLabel(QString::fromUtf8(text), betaPnl), name, x, w);
    };
    auto button = [&](const char* name, const char* text, int x, int w, std::function<void()> action) {
        auto* b = new QPushButton(QString::fromUtf8(text), betaPnl);
        place(b, name, x, w);
        // Wraps the button's action, because an exception must not travel out of a slot into Qt's
        // event loop. The screens are noted before the action runs, so an undone press can put
        // them back.
        connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
            ScreensBeforePress screens;
            try {
                action();
            } catch (const UndonePress& e) {
                // Goes first, because pressUndone then shows a box and redraws this form if it is
                // visible.
                screens.restore();
                pressUndone(e);
            } catch (...) {
                appExceptionFromCurrent();
            }
        });
        return b;
    };
    // A box that writes one of the world's developer flags.
    auto flagBox = [&](const char* name, const char* text, bool World::*flag) {
        auto* box = new QCheckBox(QString::fromUtf8(text), betaPnl);
        place(box, name, 10, 230);
        // The flag changes at once, with no confirmation. toggled also fires when code calls
        // setChecked, as formShow does for mezinObchod, but there it writes back the value just
        // read.
        connect(box, &QCheckBox::toggled, this, [flag](bool on) { world().*flag = on; });
        y += 24;
        return box;
    };
    auto spin = [&](const char* name, int lo, int hi) {
        auto* sp = new QSpinBox(betaPnl);
        place(sp, name, 180, 60);
        sp->setRange(lo, hi);
        sp->setValue(1);
        return sp;
    };
    // The batch lets the events run between its presses; a handler that failed there ends it.
    const auto pump = [] {
        QCoreApplication::processEvents();
        raiseKeptPressError();
    };
    label("Label3", "SIMULACE");
    y += 24;
    QSpinBox* seasons = spin("SimSezonCount", 1, 100);
    // The redraw after a batch, with what it judges and saves, is part of the batch's press.
    button("SimSezonu", "Simulovat Sezony", 10, 160, [this, seasons, pump] {
        runPress(world(), PressKind::simulation, [&] {
            // The count is read at the press, and the spin box's range holds it between 1 and 100.
            simulateSeasons(world(), seasons->value(), pump);
            refreshMainScreen();
        });
    });
    y += 26;
    flagBox("simOffers", "Nahodne prestupovat mezi tymy", &World::simulationMovesUser);
    flagBox("CheckBox2", "Ukazovat nabidky na me hrace", &World::showOffersForMyPlayers);
    QSpinBox* presses = spin("simKola", 1, 100000);
    button("SimKolo", "Simulovat Pokracovat", 10, 160, [this, presses, pump] {
        runPress(world(), PressKind::simulation, [&] {
            simulatePresses(world(), presses->value(), pump);
            refreshMainScreen();
        });
    });
    y += 26;
    // showDeveloperFigures enables this button only while seasonTransitionAllowed agrees, so its
    // state is as fresh as the last refresh of the figures.
    button("spb", "Simulovat prechod", 10, 160, [this] {
        runPress(world(), PressKind::seasonEnd, [this] {
            runSeasonTransition(world());
            refreshMainScreen();
        });
    });
    y += 26;
    flagBox("showFinalTbl", "Ukaz tabulky", &World::showFinalTablesInSimulation);
    label("Label4", "MANAGEMENT");
    y += 24;
    label("Label5", "Penize:", 10, 70);
    button("Button4", "+ 100 milionu", 90, 150, [this] {
        World& w = world();
        // The slot is used as the index into leagueTeams; at zero or below there is no club to
        // credit.
        if (w.userTeamSlot <= 0) return;
        addDeveloperMoney(w.leagueTeams[size_t(w.userTeamSlot)]);
        rewriteMoneyLabel();
    });
    y += 26;
    label("Label6", "Vysledky:", 10, 70);
    auto* rig = new QComboBox(betaPnl);
    place(rig, "gameRigCombobox", 90, 150);
    rig->addItems({"Normal Zapasy", "Souper neskoruje", "Muj tym neskoruje"});
    // Connected after the items are added, so the jump to entry 0 that adding them causes does not
    // write the flags. Entry 1 sets the first flag, entry 2 the second and entry 0 clears both, so
    // the two are never set together from here.
    connect(rig, &QComboBox::currentIndexChanged, this, [](int i) {
        world().opponentCannotScore = i == 1;
        world().userCannotScore = i == 2;
    });
    y += 26;
    label("Label7", "Zmena tymu:", 10, 82);
    auto* teams = new QComboBox(betaPnl);
    place(teams, "tymySwitch", 92, 148);
    // activated fires for the user's own choice and not when code changes the box. That lets
    // showDeveloperFigures clear, refill and reselect the list without switching the team.
    connect(teams, &QComboBox::activated, this, [this](int i) {
        ScreensBeforePress screens;
        try {
            switchManagedTeam(world(), i);
        } catch (const UndonePress& e) {
            screens.restore();
            pressUndone(e);
        } catch (...) {
            appExceptionFromCurrent();
        }
    });
    y += 26;
    // Kept in a member because formShow sets it from the world; the other flag boxes only write to
    // theirs.
    mezinObchod = flagBox("mezinObchod", "Vypnout obchodovani", &World::mezinObchod);
    flagBox("preskak", "Preskakovat zapasy", &World::skipUserMatches);
    flagBox("CheckBox1", "Ukazovat navstevy v soutezi", &World::showCupAttendance);
    {
        // A run flag of the card, not of the world: it is never saved.
        auto* talent = new QCheckBox(QString::fromUtf8("Ukaz talent hracu v karte"), betaPnl);
        place(talent, "cbUkazTalent", 10, 230);
        talent->setChecked(showTalentInCard());
        connect(talent, &QCheckBox::toggled, this, [](bool on) { showTalentInCard() = on; });
        y += 24;
    }
    flagBox("cbLogConsole", "Povol logovani", &World::consoleLog);
    button("Button6", "Test omezeni prestupu", 10, 230, [] { doubleTransferCheck(world()); });
    y += 30;
    label("Label9", "PAMET");
    y += 24;
    label("Label11", "Pouzita pamet:", 10, 110);
    label("Label15", "0.0 MB", 130, 110);
    y += 24;
    label("Label10", "Volna pamet:", 10, 110);
    label("Gauge1", "0 %", 130, 110);
    y += 24;
    label("Label12", "GDI objekty:", 10, 110);
    label("Label1", "0", 130, 110);
    y += 24;
    button("Button1", "Refresh memoery stats", 10, 230, [this] { showDeveloperFigures(); });
    y += 30;
    label("Label2", "Match type");
    y += 26;
    // Hides the button, the panel and the overlay and leaves developer mode. The developer word
    // typed in the search box is the way back in.
    button("Button2", "Skryt", 10, 94, [this] {
        developerBtn->hide();
        betaPnl->hide();
        showVersionOverlay(this, false);
        world().developerMode = false;
    });
    // The figures are read before the panel appears. It must be raised because the team, season,
    // news and transfers controls are made after it and would otherwise lie over it.
    connect(developerBtn, &QPushButton::clicked, this, [this] {
        showDeveloperFigures();
        betaPnl->setVisible(!betaPnl->isVisible());
        betaPnl->move(740, betaPnl->y());
        betaPnl->raise();
    });
}

// Fills the panel from the world and the memory figures, whether or not the panel is open:
// refreshMainScreen calls it whenever developer mode is on. Each widget is looked up by name and
// skipped if it is not found.
void Thlmenuf::showDeveloperFigures() {
    const World& w = world();
    if (auto* box = betaPnl->findChild<QCheckBox*>("mezinObchod")) box->setChecked(w.mezinObchod);
    const MemoryFigures m = memoryFigures();
    if (auto* l = betaPnl->findChild<QLabel*>("Label15")) l->setText(QString::fromStdString(m.usedText));
    if (auto* l = betaPnl->findChild<QLabel*>("Gauge1")) l->setText(QString::number(m.freePercent) + " %");
    // This platform has no graphics objects to count: the program's widgets are the nearest figure.
    if (auto* l = betaPnl->findChild<QLabel*>("Label1"))
        l->setText(QString::number(QApplication::allWidgets().size()));
    // A day index outside the calendar leaves the label empty instead of reading past the
    // calendar's ends.
    if (auto* l = betaPnl->findChild<QLabel*>("Label2"))
        l->setText(w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size()
                       ? QString::fromStdString(w.calendar[size_t(w.dayIndex)].caption.str())
                       : QString());
    if (auto* b = betaPnl->findChild<QPushButton*>("spb")) b->setEnabled(seasonTransitionAllowed(w));
    if (auto* teams = betaPnl->findChild<QComboBox*>("tymySwitch")) {
        teams->setEnabled(false);
        teams->clear();
        for (const std::string& item : teamSwitchItems(w)) teams->addItem(QString::fromStdString(item));
        // The entry's position is the team's slot: slot 7 selects entry 7. Slots outside 1 to 24,
        // such as 25, select nothing.
        teams->setCurrentIndex(w.userTeamSlot > 0 && w.userTeamSlot < 25 ? w.userTeamSlot : -1);
        teams->setEnabled(true);
    }
    if (auto* rig = betaPnl->findChild<QComboBox*>("gameRigCombobox"))
        if (rig->currentIndex() < 0) rig->setCurrentIndex(0);
}

void Thlmenuf::buildTeamBox() {
    logoImg = makeImage(this, QRect(20, 10, 50, 50));
    logoImg->setObjectName("logoImg");
    tyml = makeSmoothLabel(this, {82, 20}, tahoma(-27, true), {});
    tyml->setObjectName("tyml");
    znak = makeImage(this, QRect(1020, 100, 135, 135));
    znak->setObjectName("znak");
    znak->setCursor(Qt::PointingHandCursor);
    // A blank box laid exactly over the crest takes its clicks and opens the user's team. It is
    // raised so that the picture does not lie above it. The region's badge below works the same
    // way.
    auto* znakClick = iconBox(this, znak->geometry(), "znakClick", [this] { Vtm1Click(); });
    znakClick->raise();
    teamShirtImg = makeImage(this, QRect(1180, 102, 60, 60));
    teamShirtImg->setObjectName("teamShirtImg");
    regionImg = makeImage(this, QRect(1185, 176, 50, 50));
    regionImg->setObjectName("regionImg");
    auto* regionClick = iconBox(this, regionImg->geometry(), "regionClick", [this] { countryClick(); });
    regionClick->raise();
    const QFont desc = tahoma(-15, false), value = tahoma(-15, true);
    leagueDescLbl = makeSmoothLabel(this, {1025, 248}, desc, "Liga:");
    flagImg = makeImage(this, QRect(1100, 250, 21, 14));
    flagImg->setObjectName("flagImg");
    shortLeagueNameLbl = makeSmoothLabel(this, {1126, 248}, value, {});
    shortLeagueNameLbl->setObjectName("shortLeagueNameLbl");
    qualityDescLbl = makeSmoothLabel(this, {1025, 276}, desc, "Kvalita:");
    qualityLbl = makeSmoothLabel(this, {1100, 276}, value, {});
    qualityLbl->setObjectName("qualityLbl");
    stadiumDescLbl = makeSmoothLabel(this, {1025, 304}, desc, "Stadion:");
    stadiumLbl = makeSmoothLabel(this, {1100, 304}, value, {});
    stadiumLbl->setObjectName("stadiumLbl");
    moneyDescLbl = makeSmoothLabel(this, {1025, 332}, desc, QString::fromUtf8("Peníze:"));
    // The caption stays empty here; showTeamBox fills it and rewriteMoneyLabel keeps it current.
    // The transfers overview may change the money, hence the rewrite after it closes.
    moneyLbl = makeLink(this, {1100, 332}, value, {}, [this] {
        runOpener(mainScreenActions().transfersOverview);
        rewriteMoneyLabel();
    });
    moneyLbl->setObjectName("moneyLbl");
}

void Thlmenuf::buildSeasonBox() {
    seasonLbl = makeLink(this, {1025, 402}, tahoma(-18, true), {},
                         [this] { runOpener(mainScreenActions().seasonReport); });
    seasonLbl->setObjectName("seasonLbl");
    const QFont desc = tahoma(-14, false);
    makeSmoothLabel(this, {1025, 440}, desc, QString::fromUtf8("Úplnost sezóny:"));
    makeSmoothLabel(this, {1025, 470}, desc, QString::fromUtf8("Možných bodů:"));
    Guplnost = new TMyProgressBar(this);
    Guplnost->setObjectName("Guplnost");
    Guplnost->setGeometry(1140, 438, 108, 20);
    Guspesnost = new TMyProgressBar(this);
    Guspesnost->setObjectName("Guspesnost");
    Guspesnost->setGeometry(1140, 468, 108, 20);
    for (TMyProgressBar* bar : {Guplnost, Guspesnost}) bar->show();

    leagueMiniTable = new TMyGrid(this);
    leagueMiniTable->setObjectName("leagueMiniTable");
    leagueMiniTable->setColCount(3);
    leagueMiniTable->setColWidth(0, 36);
    leagueMiniTable->setColWidth(1, 140);
    leagueMiniTable->setColWidth(2, 34);
    leagueMiniTable->setColAlignment(2, TAlignment::RightJustify);
    leagueMiniTable->setDefaultRowHeight(24);
    leagueMiniTable->hoverEnabled = false;
    leagueMiniTable->setFont(tahoma(-15, false));
    leagueMiniTable->move(1030, 508);
    // The row is ignored: a click anywhere in the excerpt opens the whole league.
    leagueMiniTable->setClickCallback([this](int) { runOpener(mainScreenActions().league); });
    leagueMiniTable->hide();
}

void Thlmenuf::buildNewsPanel() {
    makeSmoothLabel(this, {675, 100}, tahoma(-17, true), "NOVINKY");
    const QFont font = tahoma(-13, true);
    for (int i = 0; i < 4; ++i) {
        // The rows are 55 pixels apart. The last one starts at 295 and its separator lies at 340,
        // just above the count and the delete link at 346.
        const int top = 130 + 55 * i;
        auto* line = new TSmoothLabel(this);
        line->setObjectName(QString("news%1").arg(i + 1));
        line->setFont(font);
        line->setFontColor(kWhite);
        line->setWordWrap(true);
        line->setGeometry(675, top, 275, 38);
        line->setCursor(Qt::PointingHandCursor);
        // The line's position doubles as the message's index in the inbox, so line i has to show
        // inbox entry i for newsClick and newsCloseClick to act on the right message.
        connect(line, &TLabelBase::clicked, this, [this, i] { newsClick(i); });
        news[size_t(i)] = line;
        auto* separator = new QWidget(this);
        separator->setObjectName(QString("newsPanel%1").arg(i + 1));
        separator->setGeometry(675, top + 45, 300, 1);
        separator->setAutoFillBackground(true);
        QPalette pal = separator->palette();
        pal.setColor(QPalette::Window, QColor(106, 169, 232, 110));
        separator->setPalette(pal);
        newsPanels[size_t(i)] = separator;
        newsClose[size_t(i)] =
            iconBox(this, QRect(962, top + 2, 14, 14), "newsClose", [this, i] { newsCloseClick(i); });
        newsClose[size_t(i)]->setObjectName(QString("newsClose%1").arg(i + 1));
    }
    noNewsLbl = makeSmoothLabel(this, {675, 132}, font, QString::fromUtf8("Žádné novinky"));
    noNewsLbl->setObjectName("noNewsLbl");
    moreNewsLbl = makeSmoothLabel(this, {675, 346}, tahoma(-13, false), {}, kSilver);
    moreNewsLbl->setObjectName("moreNewsLbl");
    deleteAllNews = makeLink(this, {900, 346}, tahoma(-13, true), QString::fromUtf8("Smazat vše"),
                             [this] { deleteAllNewsClick(); });
    deleteAllNews->setObjectName("deleteAllNews");
}

void Thlmenuf::buildTransfersPanel() {
    makeSmoothLabel(this, {675, 406}, tahoma(-17, true), QString::fromUtf8("PŘESTUPY"));
    noTransfers =
        makeSmoothLabel(this, {684, 442}, tahoma(-13, true), QString::fromUtf8("Žádné aktuální přestupy"));
    noTransfers->setObjectName("noTransfers");
}

void Thlmenuf::buildCompetitionIcons() {
    for (int k = 0; k < kCompetitionIcons; ++k) {
        // Five icons to a row, 52 pixels apart, with rows 48 pixels apart. Icon 7 is third in the
        // second row, at x 139 and y 654, and ends at 694, inside the panel that ends at 700.
        PictureBox* icon =
            iconBox(this, QRect(35 + 52 * (k % 5), 606 + 48 * (k / 5), 40, 40), "cup", [this, k] {
                // Read at the click and not captured, because showCompetitionIcons gives the same
                // box another competition when the list changes.
                const int index = cups[size_t(k)]->tag;
                if (mainScreenActions().clubCompetition) mainScreenActions().clubCompetition(index);
                rewriteMoneyLabel();
            });
        icon->setObjectName(QString("cup%1").arg(k));
        new HoverSwap(icon);
        icon->hide();
        cups[size_t(k)] = icon;
    }
}

// --- showing ---

void Thlmenuf::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    try {
        formShow();
    } catch (const std::exception& error) {
        // Nothing escapes the show handler: the screen stays up with what it could draw.
        debugLog({"Main screen", error.what()});
    }
}

// Runs once, from the first formShow, so building the form needs no pictures. It must come before
// shownOnce_ is set.
void Thlmenuf::loadFirstShowPictures() {
    searchPanelImg->setPicture(getIcon("search_bar"));
    for (PictureBox* b : newsClose) b->setPicture(getIcon("news_close"));
    if (!continueMovie_) {
        try {
            const GifPicture& gif = getGif("but_continue");
            // The movie reads its frames from this buffer while it plays, so the buffer has to
            // live as long as the movie; the form owns both.
            auto* buffer = new QBuffer(this);
            buffer->setData(gif.data);
            continueMovie_ = new QMovie(buffer, "GIF", this);
            continueMovie_->setScaledSize(pokrrb->size());
            // pokrrb is the ContinueButton made in the constructor, which is a QLabel, so the cast
            // holds. From here its paintEvent shows the movie instead of the drawn button.
            static_cast<QLabel*>(pokrrb)->setMovie(continueMovie_);
            continueMovie_->start();
        } catch (const Error&) {
            continueMovie_ = nullptr;  // the button draws itself
        }
    }
    ulozitImg->setPicture(getIcon("ico_top_save"));
    ukoncitImg->setPicture(getIcon("ico_top_quit"));
    scenarImg->setPicture(getIcon("ico_top_kamera"));
    programSettingsBtn->setPicture(getIcon("ico_program_settings"));
    for (size_t i = 0; i < kMenuRowCount; ++i) menuIcons[i]->setPicture(getIcon(kMenuRows[i].icon));
}

// Runs on each show. The pictures and the form's preparation are done the first time only, guarded
// by shownOnce_; the layout for a scenario and the refresh are done every time, since the world
// may have changed while the form was hidden.
void Thlmenuf::formShow() {
    World& w = world();
    // Drops what the last showing built, so nothing from an earlier world stays on the form while
    // the new one is read.
    transfersControls_->freeAll();
    programControls_->freeAll();
    otherControls_->freeAll();
    if (parentWidget()) setGeometry(parentWidget()->rect());
    reportTeamDirectoryFaults(teamDirectoryFaults(w));
    if (!shownOnce_) loadFirstShowPictures();
    // A scenario's entry takes the place the search box leaves.
    const bool scenario = w.scenarioMode;
    developerBtn->setVisible(w.developerMode);
    if (shownOnce_) showVersionOverlay(this, w.developerMode);
    mezinObchod->setChecked(w.mezinObchod);
    scenarImg->setVisible(scenario);
    scenarBtn->setVisible(scenario);
    // In a scenario the bar, its box, the magnifier and the developer button move left together.
    // The bar then covers 712 to 952 and leaves room for the scenario's icon at 985, while the
    // developer button ends at 699, just before the bar.
    const int shift = scenario ? 94 : 0;
    searchPanelImg->move(806 - shift, 20);
    lupaImg->move(1020 - shift, 24);
    searchE->move(816 - shift, 24);
    developerBtn->move(699 - shift, 24);
    if (!shownOnce_) {
        prepareMainScreenForm(this);
        setActivityCode("HL_FS");
        shownOnce_ = true;
    }
    repairMoneyFraction(w);
    // Pokraovat1Click redraws after a season's end only while this flag is off, so it is cleared
    // whenever the user is back at this screen.
    w.simulationMode = false;
    // Arms closeEvent again: an earlier quitGame may have left the flag set.
    mainScreenMayClose = false;
    refreshMainScreen();
    setActivityCode("NORM");
}

// The full refresh: figures, drawing, then the checks for goals and autosave. Where only the
// drawing is wanted, as in pressUndone, redrawPanels is called instead.
void Thlmenuf::refreshMainScreen() {
    World& w = world();
    searchE->clear();
    // Clearing the box by code does not run searchEKeyUp, so the result list has to be hidden
    // separately.
    hideSearchResults();
    if (w.developerMode) showDeveloperFigures();
    refreshGameFigures(w);
    redrawPanels();
    // The goals' boxes and the autosave's come after the drawing: a box after a season's end or a
    // batch simulation stands over the new season, not the screen as it was before.
    checkAfterRedraw(w);
    // redrawPanels has already set the button, but the checks just made can end the scenario, so
    // it is judged again.
    showContinueButton();
}

void Thlmenuf::redrawPanels() {
    World& w = world();
    showContinueButton();
    for (TMyProgressBar* bar : {Guplnost, Guspesnost}) {
        bar->fontSize = 11;
        bar->fontHeight = -15;
        bar->fillColor = 0xDA6C00;
        bar->backColor = 0x974A00;
    }
    leagueNameLbl->setCaption(qs(w.currentLeague.name.str()));
    // With no national cup the menu row keeps its general caption.
    cupNameLbl->setCaption(w.nationalCup ? qs(w.nationalCup->info.name.str()) : QString::fromUtf8("Pohár"));
    showTeamBox();
    // Comes before the transfers and the league excerpt, because their grids take the background
    // picture as it is at that moment.
    showBackground(w.mainScreenBackground);
    // Lowering the heading first and the background second leaves the background at the very
    // bottom with the heading directly above it.
    heading->lower();
    pozadi->lower();
    const SeasonBox season = seasonBox(w);
    seasonLbl->setCaption(qs(season.caption));
    Guplnost->setPosition(season.completeness);
    Guspesnost->setPosition(season.pointsPercent);
    showProgramPanel();
    showTransfersPanel();
    showLeagueExcerpt();
    showNews();
    showCompetitionIcons();
    keepDeveloperPanelOnTop();
    setActivityCode("INFO_K");
}

void Thlmenuf::keepDeveloperPanelOnTop() {
    // The redraw makes the transfers' grid, filter and pager afresh; they would cover the panel.
    betaPnl->raise();
}

void Thlmenuf::showContinueButton() {
    // A failed scenario, or one whose success ends the career, leaves nothing to continue.
    pokrrb->setVisible(!continueHiddenByScenario(world()));
}

void Thlmenuf::showBackground(int number) {
    // The day's upkeep picks a number now and then; the labels and links cache their look over the
    // picture, so a new picture redraws them.
    if (number == shownBackground_) return;
    shownBackground_ = number;
    // Number 3 picks "main3"; zero or a negative number picks plain "main".
    pozadi->setPicture(getBackground(number > 0 ? "main" + std::to_string(number) : "main"));
    for (TSmoothLabel* l : findChildren<TSmoothLabel*>()) l->invalidateCache();
    for (TLink* l : findChildren<TLink*>()) l->invalidateCache();
}

// Shows the managed team, a club or a national side. A national side has no money row and wears
// its country's badge in the top bar in place of a club crest.
void Thlmenuf::showTeamBox() {
    const World& w = world();
    const TeamBox box = teamBox(w);
    tyml->setCaption(qs(box.title));
    showCrest(znak, box.crestFolder, box.crestSubfolder, box.crestName);
    Picture kit;
    loadCrest(kit, "dresy60", box.kitSubfolder, box.kitName, teamShirtImg->size());
    // A picture at most one pixel wide counts as no kit found. A club then gets the default kit
    // for its id; a national side is left with the empty picture.
    if (kit.image.width() <= 1 && !box.national)
        loadGraphicFile(kit, defaultKitPath(box.teamId, 60), teamShirtImg->size());
    showPicture(teamShirtImg, kit);
    if (box.national)
        loadFolderPngImage(logoImg, "asoc50", box.countryCode);
    else
        loadCrestImage(logoImg, "znaky50", box.crestSubfolder, box.crestName);
    loadFolderPngImage(regionImg, "asoc50", box.countryCode);
    flagImg->setPicture(getCountryFlagByCode(box.countryCode, 14));
    shortLeagueNameLbl->setCaption(qs(box.leagueText));
    qualityLbl->setCaption(qs(box.quality));
    stadiumLbl->setCaption(qs(box.stadium));
    moneyLbl->setCaption(qs(box.money));
    moneyLbl->setVisible(!box.national);
    moneyDescLbl->setVisible(!box.national);
    menuIcons[kFriendlyRow]->setVisible(box.showFriendly);
    menuLinks[kFriendlyRow]->setVisible(box.showFriendly);
    // Without the friendly its row is left to the coefficients, so the menu has no gap.
    const int coefficientsY = kMenuRows[box.showFriendly ? kCoefficientsRow : kFriendlyRow].y;
    menuIcons[kCoefficientsRow]->move(40, coefficientsY);
    menuLinks[kCoefficientsRow]->move(76, coefficientsY + 3);
}

// Called after another screen closes, because what the user did there may have cost or earned
// money. It spares a full redraw. With a slot of zero or less the old caption stays.
void Thlmenuf::rewriteMoneyLabel() {
    const World& w = world();
    if (w.userTeamSlot > 0) moneyLbl->setCaption(qs(moneyLabel(w.leagueTeams[size_t(w.userTeamSlot)].money)));
}

void Thlmenuf::showNews() {
    const NewsPanel panel = newsPanel(world());
    noNewsLbl->setVisible(panel.noNews);
    for (int i = 0; i < 4; ++i) {
        // The panel may bring fewer than four lines; the rest are hidden along with their
        // separators and closing icons.
        const bool shown = i < int(panel.lines.size());
        news[size_t(i)]->setVisible(shown);
        newsPanels[size_t(i)]->setVisible(shown);
        newsClose[size_t(i)]->setVisible(shown);
        if (!shown) continue;
        // At most two lines: cut the end and mark it.
        TSmoothLabel* line = news[size_t(i)];
        QString text = qs(panel.lines[size_t(i)]);
        line->setCaption(text);
        if (line->getLineCount() > 2) {
            line->setCaption(text + "...");
            // The text is measured with its dots, so what finally fits in two lines is the marked
            // text and not just the shortened one. One character goes each round, and the size
            // test ends the loop even if the dots alone did not fit.
            while (line->getLineCount() > 2 && text.size() > 0) {
                text.chop(std::min<qsizetype>(1, text.size()));
                line->setCaption(text + "...");
            }
        }
    }
    deleteAllNews->setVisible(panel.deleteAll);
    moreNewsLbl->setVisible(!panel.moreLabel.empty());
    moreNewsLbl->setCaption(qs(panel.moreLabel));
}

void Thlmenuf::showTransfersPanel() {
    World& w = world();
    // Frees the old grid, filter and pager together. The three pointers below are set again at
    // once, the pager's to null if none is needed.
    transfersControls_->freeAll();
    transfersGrid = new TMyGrid(this);
    transfersGrid->setObjectName("transfersGrid");
    transfersGrid->setColCount(5);
    const int widths[5] = {116, 26, 16, 26, 100};
    for (int c = 0; c < 5; ++c) transfersGrid->setColWidth(c, widths[c]);
    for (int c = 1; c <= 3; ++c) transfersGrid->setColAlignment(c, TAlignment::Center);
    transfersGrid->setDefaultRowHeight(22);
    transfersGrid->setFont(tahoma(-13, false));
    transfersGrid->move(684, 438);
    transfersGrid->rowsPerPage = kTransfersPerPage;
    transfersGrid->firstRow = 0;
    transfersControls_->add(transfersGrid);
    const std::vector<TransferRow> rows = transferRows(w, w.transfersLeagueOnly);
    for (const TransferRow& row : rows) transfersGrid->AddRow(row.cells);
    // Sized only after the rows are in, because the pager's position below is taken from the
    // grid's final height.
    transfersGrid->fitWidth();
    transfersGrid->fitHeight();
    // Gives the grid the background's picture and position, so that it can match what lies behind
    // it.
    transfersGrid->setBackground(pozadi->picture(), pozadi->pos());
    transfersGrid->setClickCallback([this](int row) { openTransferTeam(row); });
    transfersGrid->setVisible(!rows.empty());
    noTransfers->setVisible(rows.empty());

    transfersFilter = new TToggle(this, {"Vše", "Liga"}, false);
    transfersFilter->setObjectName("transfersFilter");
    // The grid's right edge: its left is 684 and its widths 116, 26, 16, 26 and 100 add up to 284.
    // The filter, 100 wide, ends there.
    const int right = 684 + 284;
    transfersFilter->setGeometry(right - 100, 408, 100, 20);
    transfersFilter->fontHeight = 12;
    transfersFilter->selectItem(w.transfersLeagueOnly ? 1 : 0);
    // Attached after the selection above, so that first selection cannot start
    // transfersFilterChanged and build the panel a second time.
    transfersFilter->setChangeCallback(
        [this](const std::vector<int>& items) { transfersFilterChanged(items); });
    transfersFilter->show();
    transfersControls_->add(transfersFilter);

    transfersPager = nullptr;
    const std::vector<std::string> pages = transferPagerCaptions(int(rows.size()));
    // No captions means no pager is made. The pointer was cleared above because the old pager is
    // already freed.
    if (!pages.empty()) {
        transfersPager = new TToggle(this, pages, false);
        transfersPager->setObjectName("transfersPager");
        transfersPager->fontHeight = 12;
        transfersPager->setGeometry(684, transfersGrid->y() + transfersGrid->height() + 10, 284, 20);
        transfersPager->selectItem(0);
        // The pager keeps this very grid. Both sit in the same registry and are freed together, so
        // it cannot turn the pages of a grid that has gone.
        TMyGrid* grid = transfersGrid;
        transfersPager->setChangeCallback(
            [grid](const std::vector<int>& items) { grid->pageChanged(items); });
        transfersPager->show();
        transfersControls_->add(transfersPager);
    }
}

void Thlmenuf::showLeagueExcerpt() {
    const LeagueExcerpt excerpt = leagueExcerpt(world());
    leagueMiniTable->setVisible(excerpt.visible);
    if (!excerpt.visible) return;
    // Unlike the transfers grid this one is kept between redraws, so its old rows must go before
    // new ones are added, and its cell cache is dropped below.
    leagueMiniTable->setRowCount(0);
    for (const ExcerptRow& row : excerpt.rows)
        leagueMiniTable->AddRow({" " + row.place, row.name, row.points});
    leagueMiniTable->markedRow = excerpt.markedRow;
    leagueMiniTable->fitWidth();
    leagueMiniTable->fitHeight();
    leagueMiniTable->clearCellCache();
    leagueMiniTable->setBackground(pozadi->picture(), pozadi->pos());
    leagueMiniTable->update();
}

void Thlmenuf::showCompetitionIcons() {
    const std::vector<CompetitionIcon> icons = competitionIcons(world());
    for (int k = 0; k < kCompetitionIcons; ++k) {
        PictureBox* box = cups[size_t(k)];
        // Boxes beyond the list are hidden. Competitions beyond kCompetitionIcons have no box and
        // are not shown.
        if (k >= int(icons.size())) {
            box->hide();
            continue;
        }
        const CompetitionIcon& icon = icons[size_t(k)];
        // The click handler made in buildCompetitionIcons reads this to know which competition to
        // open.
        box->tag = icon.cupIndex;
        box->setPicture(getIcon(icon.icon));
        box->setToolTip(qs(icon.hint));
        if (auto* swap = box->findChild<HoverSwap*>()) {
            swap->normal = icon.icon;
            swap->hover = icon.hoverIcon;
        }
        box->show();
    }
}

// Builds the coming rounds afresh, since the kinds of controls differ from row to row.
// programControls_ holds them all until the next call. programSettingsBtnClick calls it alone,
// without the other panels.
void Thlmenuf::showProgramPanel() {
    programControls_->freeAll();
    World& w = world();
    // The opponent is set in the round caption's size but not in its bold face.
    const QFont roundFont = tahoma(-15, true), typeFont = tahoma(-13, false),
                opponentFont = tahoma(-15, false);
    int r = 0;
    const auto skippable = [&w](int32_t day) { return isDaySkippable(w, day); };
    for (const ProgrammeRow& row : programmeRows(w, skippable)) {
        // Each row takes 65 pixels: the third has top 130, so its caption sits at y 240.
        const int top = 65 * r++;
        TLink* round = makeLink(this, {376, 110 + top + (row.endOfSeason ? 9 : 0)}, roundFont, qs(row.line1));
        round->setObjectName("programRound");
        round->setToolTip(qs(row.code));
        round->tag = row.tag;
        if (row.endOfSeason) {
            round->passive = true;
            round->setCursor(Qt::ArrowCursor);
        } else {
            // Copied into the handler, because the list of rows is gone when this method returns
            // and the click comes later.
            const std::string code = row.code;
            const int tag = row.tag;
            connect(round, &TLabelBase::clicked, this, [this, code, tag] {
                if (mainScreenActions().programmeRound)
                    mainScreenActions().programmeRound(code, tag / 100, tag % 100);
            });
        }
        programControls_->add(round);
        if (!row.line2.empty())
            programControls_->add(makeSmoothLabel(this, {376, 127 + top}, typeFont, qs(row.line2)));

        QWidget* opponent = nullptr;
        // A positive opponent is a team's id and becomes a link to that team. Otherwise the text
        // is a plain label, with flags on both sides when the row names a home flag.
        if (row.opponent > 0) {
            const int id = row.opponent;
            opponent = makeLink(this, {376, 145 + top}, opponentFont, qs(row.opponentText),
                                [this, id] { souperlClick(id); });
        } else if (!row.endOfSeason) {
            auto* label = makeSmoothLabel(this, {376, 145 + top}, opponentFont, qs(row.opponentText));
            const bool flags = !row.homeFlag.empty();
            if (flags) {
                TImage* home = makeImage(this, QRect(376, 150 + top, 15, 10));
                home->setPicture(getCountryFlagByCode(row.homeFlag, 10));
                programControls_->add(home);
                // The flag covers 376 to 391, so the label moves to 398 to stand clear of it.
                label->move(label->x() + 22, label->y());
            }
            // The final's names shrink until they end inside the panel.
            QFont f = label->font();
            // Goes down one pixel of font size at a time until the label ends by 635, 5 pixels
            // inside the panel's edge. With flags 19 more are kept free: a gap of 4 and the away
            // flag's 15. At kMinFontPixels it stops, even if the text is still too wide.
            while (label->x() + label->width() + (flags ? 19 : 0) > 635 && f.pixelSize() > kMinFontPixels) {
                f.setPixelSize(f.pixelSize() - 1);
                label->setFont(f);
            }
            // Placed after the shrinking, because the away flag follows the label's final width.
            if (flags) {
                TImage* away = makeImage(this, QRect(label->x() + label->width() + 4, 150 + top, 15, 10));
                away->setPicture(getCountryFlagByCode(row.awayFlag, 10));
                programControls_->add(away);
            }
            opponent = label;
        }
        if (opponent) {
            opponent->setObjectName("opposition");
            programControls_->add(opponent);
        }
        if (!row.endOfSeason) {
            TImage* picture = makeImage(this, QRect(341, 114 + top, 25, 25));
            // The pictures are found in different ways: a crest by the opponent's id, a flag by
            // its code, a regional crest by folder and name, a competition by its icon's name.
            switch (row.picture) {
                case ProgrammeRow::Picture::Crest:
                    picture->setPicture(getTeamCrest(row.opponent, 22));
                    break;
                case ProgrammeRow::Picture::Flag:
                    picture->setPicture(getCountryFlagByCode(row.pictureName, 14));
                    break;
                case ProgrammeRow::Picture::RegionalCrest:
                    loadCrestImage(picture, "znaky22", row.pictureFolder, row.pictureName);
                    break;
                case ProgrammeRow::Picture::CompetitionIcon:
                    loadIcon(picture, row.pictureName);
                    break;
            }
            programControls_->add(picture);
        }
        if (row.watchIcon) {
            // The eye follows the caption's measured text, 6 pixels behind it, so it must come
            // after the caption is made.
            const int left = round->x() + round->getTextWidth() + 6;
            // Made without a handler, because the handler needs the box's own pointer to change
            // its picture. The tag holds the day's index in the calendar.
            PictureBox* view = iconBox(this, QRect(left, 110 + top + 2, 16, 16), "viewImg", {});
            view->setPicture(getIcon(row.watched ? "view" : "view_off"));
            view->tag = row.day;
            connect(view, &PictureBox::clicked, this, [this, view] { viewImgHolderClick(view->tag, view); });
            programControls_->add(view);
        }
    }
}

// --- handlers ---

void Thlmenuf::hideSearchResults() {
    searchResultsGrid->hide();
    // Minus one means no row is marked, so Enter opens the search instead of a result.
    searchResultsGrid->markedRow = -1;
}

// Lists the teams that match what has been typed so far. searchResultIds is filled side by side
// with the grid's rows, and openSearchResult and searchEKeyDown count on the two matching. An
// empty text hides the list, and so does a search without matches.
void Thlmenuf::searchEKeyUp() {
    const World& w = world();
    if (w.continueRunning) return;
    const std::string text = searchE->text().toStdString();
    if (text.empty()) return hideSearchResults();
    const std::vector<TeamSearchRow> rows = searchResults(w, text);
    searchResultIds.clear();
    searchResultsGrid->markedRow = -1;
    searchResultsGrid->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        searchResultIds.push_back(rows[r].id);
        searchResultsGrid->setCell(0, int(r), rows[r].picture);
        searchResultsGrid->setCell(1, int(r), rows[r].name);
    }
    // Placed on each edit, because formShow moves the search bar when a scenario is played.
    searchResultsGrid->move(searchPanelImg->x(), searchPanelImg->y() + searchPanelImg->height());
    searchResultsGrid->fitWidth();
    searchResultsGrid->fitHeight();
    searchResultsGrid->setVisible(!rows.empty());
    searchResultsGrid->raise();
}

// Handles the keys the search box does not know. True means the key is used up; false passes it on
// to the line edit, as for ordinary letters.
bool Thlmenuf::searchEKeyDown(int key) {
    World& w = world();
    if (w.continueRunning || searchKeyBusy) return false;
    searchKeyBusy = true;
    // Clears the flag on whichever way the method is left, including an exception; otherwise one
    // failure would block the search keys for good.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{searchKeyBusy};
    TMyGrid* grid = searchResultsGrid;
    const int rows = int(searchResultIds.size());
    // The arrows are taken even when the list is hidden. From no mark, Down marks row 0; Up at row
    // 0 and Down at the last row stay where they are.
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        if (grid->isVisible()) {
            if (key == Qt::Key_Down && grid->markedRow < rows - 1) ++grid->markedRow;
            if (key == Qt::Key_Up && grid->markedRow > 0) --grid->markedRow;
        }
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const std::string text = searchE->text().toStdString();
        // The code words are tried before the marked result and the search, so they work even with
        // a result marked.
        switch (searchCodeWord(text)) {
            case SearchWord::digest:
                searchE->setText(QString::fromStdString(w.dataDigest.str()));
                searchE->selectAll();
                return true;
            case SearchWord::developer:
                w.developerMode = true;
                developerBtn->show();
                showVersionOverlay(this, true);
                searchE->clear();
                return true;
            case SearchWord::none:
                break;
        }
        if (grid->isVisible() && grid->markedRow >= 0 && grid->markedRow < rows) {
            const int row = grid->markedRow;
            // Dropped before the team's screen opens, not when it closes, so that nothing asking
            // the busy hook meanwhile is told a key is still being handled.
            searchKeyBusy = false;
            openSearchResult(row);
            return true;
        }
        setFocus();
        searchE->clear();
        hideSearchResults();
        // openSearch returns at once while this flag is set, so it has to be cleared here and not
        // left to Release.
        searchKeyBusy = false;
        openSearch(text);
        return true;
    }
    if (key == Qt::Key_Escape) {
        searchE->clear();
        hideSearchResults();
        return true;
    }
    // Another key usually changes the text, so a mark on the old list no longer counts.
    grid->markedRow = -1;
    return false;
}

bool Thlmenuf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchE && event->type() == QEvent::KeyPress) {
        try {
            return searchEKeyDown(static_cast<QKeyEvent*>(event)->key());
        } catch (...) {
            appExceptionFromCurrent();
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}

void Thlmenuf::openSearchResult(int row) {
    World& w = world();
    if (row < 0 || size_t(row) >= searchResultIds.size()) return;
    const int32_t id = searchResultIds[size_t(row)];
    const bool known = id > 0 && size_t(id) < w.teamKeys.size();
    const std::string key = known ? w.teamKeys[size_t(id)].str() : std::string();
    // Ids from clubTeamCount upwards are not clubs, and such a team opens only if its key names a
    // known country. An id outside teamKeys gives the same message.
    if (!known || (id >= w.clubTeamCount && countryIndex(key) < 0)) {
        showMessageBox("Příští soupeř", "U tohoto týmu není k dispozici soupiska.", "OK");
        return;
    }
    hideSearchResults();
    searchE->clear();
    openTeamScreen(w, key);
    rewriteMoneyLabel();
}

// An entry of the table that has not been set makes the click do nothing.
void Thlmenuf::runOpener(const std::function<void()>& opener) {
    if (opener) opener();
}

void Thlmenuf::programSettingsBtnClick() {
    if (world().continueRunning) return;
    runOpener(mainScreenActions().programmeSettings);
    // Hidden competitions leave the programme preview.
    showProgramPanel();
}

void Thlmenuf::Vtm1Click() {
    World& w = world();
    if (w.userTeamSlot <= 0) return;
    openTeamScreen(w, userTeamKey(w));
    // What the user did there (a better pitch bought on the spot) may end the scenario at once.
    checkScenarioGoals(w);
    showContinueButton();
    rewriteMoneyLabel();
}

void Thlmenuf::jineTymyClick() {
    const World& w = world();
    const int32_t ci = countryIndex(w.currentLeague.country.str());
    // If the league's country is unknown, the picker starts at region 0.
    runCountryPicker(ci >= 0 ? w.countries[size_t(ci)].region : 0, true, false);
    rewriteMoneyLabel();
}

void Thlmenuf::countryClick() {
    const int32_t ci = countryIndex(world().currentLeague.country.str());
    // Without a known country there is no list of clubs to choose from, so nothing opens.
    if (ci >= 0) runClubChooser(ci, false);
}

void Thlmenuf::newsClick(int index) {
    World& w = world();
    if (index < 0 || size_t(index) >= w.inbox.size()) return;
    showMessageBox("Novinka", w.inbox[size_t(index)], "OK");
    // Reading a message uses it up: it is deleted once its box is closed, and the redraw moves the
    // later ones up a line.
    deleteNews(w, index);
    showNews();
}

void Thlmenuf::newsCloseClick(int index) {
    deleteNews(world(), index);
    showNews();
}

void Thlmenuf::deleteAllNewsClick() {
    world().inbox.clear();
    showNews();
}

void Thlmenuf::transfersFilterChanged(const std::vector<int>& selected) {
    // Entry 1 is the league filter; entry 0 or an empty selection shows all transfers. The choice
    // is kept in the world, so it holds when the panel is built again.
    world().transfersLeagueOnly = !selected.empty() && selected.front() == 1;
    showTransfersPanel();
    keepDeveloperPanelOnTop();
}

void Thlmenuf::openTransferTeam(int row) {
    World& w = world();
    // The grid stores only cells, so the list is made again with the same filter to turn a row
    // into its transfer. It must be the same call that showTransfersPanel made, or the row would
    // point at another transfer.
    const std::vector<TransferRow> rows = transferRows(w, w.transfersLeagueOnly);
    if (row < 0 || row >= int(rows.size())) return;
    const size_t transfer = rows[size_t(row)].transfer;
    const int32_t buyer = transferTeamToOpen(w, transfer);
    // Zero means there is no team to open for this transfer.
    if (buyer == 0) return;
    TeamScreenRequest request;
    // Passes the transferred player's name along, so the request for the team's screen carries it.
    request.presetPlayer = w.dailyTransfers[transfer].playerName.str();
    openTeamScreen(w, w.teamKeys[size_t(buyer)].str(), request);
    rewriteMoneyLabel();
}

void Thlmenuf::souperlClick(int teamId) {
    World& w = world();
    if (w.userTeamSlot == 25) return;
    if (teamId <= 0 || size_t(teamId) >= w.teamKeys.size()) {
        showMessageBox("Příští soupeř", "U tohoto týmu není k dispozici soupiska.", "OK");
        return;
    }
    openTeamScreen(w, w.teamKeys[size_t(teamId)].str());
    rewriteMoneyLabel();
}

// Turns the watching of one day on or off in the calendar and changes that one icon, without
// building the programme again. The index is checked because it comes from the icon's tag.
void Thlmenuf::viewImgHolderClick(int day, PictureBox* icon) {
    World& w = world();
    if (day < 0 || size_t(day) >= w.calendar.size()) return;
    TCalendarDay& d = w.calendar[size_t(day)];
    d.watch = !d.watch;
    if (icon) icon->setPicture(getIcon(d.watch ? "view" : "view_off"));
}

// --- continue, save and quit ---

void Thlmenuf::Pokraovat1Click() {
    World& w = world();
    // A second press that arrives while one is still running is dropped.
    if (w.continueRunning) return;
    // However it is pressed, an ended scenario plays no more days.
    if (continueHiddenByScenario(w)) {
        showContinueButton();
        return;
    }
    ContinueResult result;
    // Notes the open screens before the press, so that restore can put them back if the press is
    // undone.
    ScreensBeforePress screens;
    try {
        // A day's press redraws the panels behind its wait screen before it closes it; after a
        // season's end the redraw, with the goals it judges and the autosave, is the press's too.
        result = continuePress({}, [this, &w](const ContinueResult& r) {
            // Redraws only after a season's end, outside a simulation and with the form visible.
            // It runs inside continuePress, so a failure in it reaches the same handlers below as
            // one in the press.
            if (r.outcome == ContinueOutcome::seasonEnded && !w.simulationMode && isVisible())
                refreshMainScreen();
        });
    } catch (const UndonePress& e) {
        screens.restore();
        pressUndone(e);
        return;
    } catch (...) {
        // The press has cleared its running flag; the wait screen must not hide the error's box.
        closeWaitScreen();
        appExceptionFromCurrent();
        return;
    }
    if (result.outcome == ContinueOutcome::careerOver) {
        // The overview comes before the question about quitting. quitGame can still be answered
        // with no, and then this screen stays open.
        if (result.careerOverviewWanted) runOpener(mainScreenActions().career);
        quitGame();
        return;
    }
    rewriteMoneyLabel();
}

// Tells the user that a press was taken back. It redraws with redrawPanels and not
// refreshMainScreen, so the goals and the autosave do not run again for a press that did not
// count.
void Thlmenuf::pressUndone(const UndonePress& e) {
    // The wait screen must not hide the box; the error itself goes to the report, not to the box.
    closeWaitScreen();
    writeCrashReport(e.cause());
    debugLog({"Stisk vracen", e.cause()});
    showMessageBox("Chyba", e.what(), "OK");
    if (isVisible()) {
        searchE->clear();
        hideSearchResults();
        if (world().developerMode) showDeveloperFigures();
        redrawPanels();
    }
}

void Thlmenuf::closeWaitScreen() {
    Tioform* wait = forms().ioform;
    if (!wait || !wait->isVisible()) return;
    // Set right before the close, as mainScreenMayClose is for this form. A missing or hidden wait
    // screen is left alone and the flag stays as it was.
    waitScreenMayClose = true;
    wait->close();
}

// Returns true only if saveGame reports success. quitGame relies on this to decide whether it may
// go on, so a cancelled dialog has to give false.
bool Thlmenuf::UlozitHru1Click() {
    // Joined without a separator, so userFolder must already end with one.
    const QString folder = QString::fromStdString(programFolders().userFolder) + "savegames";
    QDir().mkpath(folder);
    ModalScope modal;
    QString file;
    {
        // The inner block destroys the dialog before the game is written; only the chosen name
        // outlives it.
        QFileDialog dialog(window(), QString::fromUtf8("Uložit hru"), folder,
                           QString::fromUtf8("KVR - Uložené hry (*.svc)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts names that do not exist yet, as a new save needs. The suffix below turns
        // "liga" into "liga.svc".
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix("svc");
        prepareFileDialog(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().first();
    }
    if (file.isEmpty()) return false;
    return saveGame(file.toStdString());
}

void Thlmenuf::quitGame() {
    // showMessageBox returns the caption of the pressed button, so the comparison must use the
    // same text as the button. Any other answer counts as no.
    if (showMessageBox("Ukončit hru", "Opravdu chcete ukončit hru?", "Ano", "Ne") != "Ano") return;
    // A save the user asked for that did not happen keeps the game open: nothing is lost.
    if (showMessageBox("Uložení hry", "Chcete hru před ukončením uložit?", "Ano", "Ne") == "Ano" &&
        !UlozitHru1Click())
        return;
    // Must be set before close, or closeEvent refuses it.
    mainScreenMayClose = true;
    close();
    closeWaitScreen();
    titleScreenMayClose = true;
    // The title screen gets its own permission first, and there may be none to close.
    if (Tmf* title = forms().mf) title->close();
}

void Thlmenuf::closeEvent(QCloseEvent* e) {
    // Stops the window system and stray close calls from ending the game past quitGame's
    // questions. The flag is set there and cleared again by formShow.
    if (!mainScreenMayClose) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace kvr
