#include "match/screens/match_screen.h"

#include <fmt/format.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "core/error.h"
#include "match/match_engine.h"
#include "match/screens/pitch_view.h"
#include "match/screens/tactics_screen.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/pictures/frame_pictures.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr uint32_t kFormColour = 0x9B4E00;
constexpr uint32_t kDerbyTitleBar = 0x100F7C;
constexpr uint32_t kDerbyGridLine = 0x020264;
// The screen's own event: the live match starts once the screen is on view.
constexpr QEvent::Type kStartEvent = QEvent::User;

const char* const kStatLabels[10] = {"Počet akcí",    "Střely",      "Střely na bránu", "Přihrávky",
                                     "Centry",        "Průniky",     "Obranné souboje", "Vybojované míče",
                                     "Obranné fauly", "Útočné fauly"};

std::array<int, 10> statValues(const TMatchSideStats& s) {
    return {s.attacks,       s.shots,          s.shotsOnTarget, s.passes,         s.crosses,
            s.breakthroughs, s.defensiveDuels, s.ballsWon,      s.defensiveFouls, s.attackingFouls};
}

QFont labelFont(int points, bool bold = true) {
    return makeFont("Tahoma", -pointsToPixels(points), bold);
}

TSmoothLabel* smoothLabel(QWidget* parent, QRect r, const QFont& font, const QString& caption = {},
                          TAlignment a = TAlignment::LeftJustify, uint32_t colour = kWhite) {
    auto* l = new TSmoothLabel(parent);
    l->setGeometry(r);
    l->setFont(font);
    l->setFontColor(colour);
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

TMenuButton* menuButton(QWidget* parent, QRect r, const QString& caption) {
    auto* b = new TMenuButton(parent);
    b->setGeometry(r);
    b->setFont(labelFont(16));
    b->setCaption(caption);
    b->setCursor(Qt::PointingHandCursor);
    b->hide();
    return b;
}

// A picture centred in a box of the control's size (crests and flags of any size).
QPixmap centred(const QPixmap& picture, QSize box) {
    if (picture.isNull()) return picture;
    QPixmap out(box);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2, picture);
    return out;
}

std::string teamKeyOf(int32_t teamId) {
    const World& w = world();
    return teamId >= 0 && size_t(teamId) < w.teamKeys.size() ? w.teamKeys[size_t(teamId)].str() : "";
}

std::string surnameCell(std::string_view name) {
    return playerSurname(name);
}

std::string conditionCell(double condition) {
    return fmt::format("={};", int(std::nearbyint(condition)));
}

}  // namespace

// ---- splitting team names ----

void splitTeamName(TSmoothLabel* first, TSmoothLabel* second, const std::string& name) {
    const QStringList words = qs(name).toUpper().split(' ', Qt::SkipEmptyParts);
    QString line1 = words.isEmpty() ? QString() : words.front();
    QStringList rest;
    bool overflowed = false;
    for (int i = 1; i < words.size(); ++i) {
        const QString candidate = line1 + " " + words[i];
        if (!overflowed && smoothTextWidth(first->font(), candidate) <= first->width())
            line1 = candidate;
        else {
            overflowed = true;
            rest.push_back(words[i]);
        }
    }
    const QString line2 = rest.join(' ');
    for (auto [label, text] : {std::pair{first, line1}, std::pair{second, line2}}) {
        QFont f = label->font();
        while (!text.isEmpty() && smoothTextWidth(f, text) > label->width() &&
               pointSizeOf(f) > kMinFontPoints)
            setPointSize(f, pointSizeOf(f) - 1);
        label->setFont(f);
        label->setCaption(text);
    }
    second->setVisible(!line2.isEmpty());
    if (!line2.isEmpty()) {
        first->move(first->x(), first->y() - 15);
        second->move(second->x(), second->y() - 15);
    }
}

// ---- the form ----

Tdetailyf::Tdetailyf(QWidget* parent)
    : TBaseForm(parent),
      timeline_([this] { return clock_.elapsed(); }),
      cosmetic_(uint32_t(QDateTime::currentMSecsSinceEpoch())) {
    clock_.start();
    setObjectName("detailyf");
    setGeometry(0, 0, 1280, 720);
    setFocusPolicy(Qt::StrongFocus);
    playTimer_.setSingleShot(true);
    playTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&playTimer_, &QTimer::timeout, this, [this] { playNext(); });
    buildControls();
    forms().detailyf = this;
    hide();
}

Tdetailyf::~Tdetailyf() {
    // A screen freed without its close (a failed press) still gives the frame its colour back.
    if (shown_ && !closed_)
        if (TMasterForm* frame = forms().MasterForm) frame->setTitleBarColor(savedTitleBarColor_);
    timeline_.clear();
    if (engine && engine->view == this) engine->view = nullptr;
}

void Tdetailyf::setPace(AnimationTimeline::Pace pace) {
    fastest_ = pace == AnimationTimeline::Pace::fastest;
    timeline_.setPace(pace);
    if (fastest_) tickInterval_ = 0;
}

void Tdetailyf::buildControls() {
    pozadi = setUpFullScreen(this, "detailyf",
                             [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(kFormColour)); });
    heading = image(this, QRect(0, 0, 1280, 175), true);
    heading->setPicture(getIcon("panel"));
    znak1 = image(this, QRect(305, 24, 135, 135));
    znak2 = image(this, QRect(840, 24, 135, 135));
    const QFont nameFont = makeFont("Tahoma", 25, true);
    tym1 = smoothLabel(this, QRect(20, 77, 260, 27), nameFont, {}, TAlignment::RightJustify);
    tym12 = smoothLabel(this, QRect(20, 107, 260, 27), nameFont, {}, TAlignment::RightJustify);
    tym2 = smoothLabel(this, QRect(1000, 77, 260, 27), nameFont);
    tym22 = smoothLabel(this, QRect(1000, 107, 260, 27), nameFont);
    skore1 = image(this, QRect(485, 24, 148, 135));
    skore2 = image(this, QRect(650, 24, 148, 135));
    odvSkore1 = image(this, QRect(449, 128, 33, 30));
    odvSkore2 = image(this, QRect(801, 128, 33, 30));
    casomira = image(this, QRect(607, 184, 19, 23));
    casomira->hide();
    Lmin = smoothLabel(this, QRect(633, 183, 60, 36), labelFont(16));
    Lmin->hide();
    panel = image(this, QRect(305, 216, 670, 448), true);
    panel->setPicture(getIcon("panel"));
    motiv = image(this, QRect(498, 216, 284, 222));
    motiv->hide();
    stadiumPanel = image(this, QRect(498, 374, 284, 64), true);
    const QFont small = tahoma(-13, true);
    Label2 = smoothLabel(this, QRect(510, 387, 66, 18), small);
    stadionl = smoothLabel(this, QRect(576, 387, 200, 18), small);
    Label3 = smoothLabel(this, QRect(510, 405, 66, 18), small);
    divakul = smoothLabel(this, QRect(576, 405, 200, 18), small);
    statsLabel = smoothLabel(this, QRect(498, 444, 284, 20), tahoma(-13, true),
                             "STATISTIKY Z DŮLEŽITÝCH AKCÍ", TAlignment::Center);
    hristeImg = image(this, QRect(498, 216, 284, 222));
    hristeImg->setObjectName("hristeImg");
    hristeImg->hide();
    eventImg = image(this, QRect(498, 216, 284, 222));
    eventImg->setObjectName("eventImg");
    eventImg->hide();
    znamky1 = smoothLabel(this, QRect(377, 184, 60, 20), small);
    znamky2 = smoothLabel(this, QRect(849, 184, 60, 20), small);
    prumer1 = smoothLabel(this, QRect(185, 148, 60, 20), small);
    prumer2 = smoothLabel(this, QRect(1033, 148, 60, 20), small);
    for (TSmoothLabel* l : {znamky1, znamky2, prumer1, prumer2}) l->hide();
    sestavyBtn = menuButton(this, QRect(436, 670, 200, 38), "sestavy");
    vykopBtn = menuButton(this, QRect(644, 670, 200, 38), "Výkop");
    pokrBtn = menuButton(this, QRect(540, 670, 200, 38), "POKRAČOVAT");
    assistentBtn = menuButton(this, QRect(1030, 670, 228, 38), "SVĚŘIT ASISTENTOVI");
    QObject::connect(sestavyBtn, &TLabelBase::clicked, this, [this] { sestavyBtnClick(); });
    QObject::connect(vykopBtn, &TLabelBase::clicked, this, [this] { vykopBtnClick(); });
    QObject::connect(pokrBtn, &TLabelBase::clicked, this, [this] { pokrBtnClick(); });
    QObject::connect(assistentBtn, &TLabelBase::clicked, this, [this] { assistentBtnClick(); });

    popisp = new QWidget(this);
    popisp->setGeometry(498, 312, 284, 25);
    popisp->setAutoFillBackground(true);
    QPalette pal = popisp->palette();
    pal.setColor(QPalette::Window, Qt::white);
    popisp->setPalette(pal);
    Label1 = smoothLabel(popisp, QRect(8, 2, 240, 21), tahoma(-16, true), "ZOBRAZOVAT ANIMACE",
                         TAlignment::LeftJustify, kBlack);
    Label1->setCursor(Qt::PointingHandCursor);
    QObject::connect(Label1, &TLabelBase::clicked, this, [this] { Label1Click(); });
    popis = new QCheckBox(popisp);
    popis->setGeometry(258, 4, 20, 18);
    popis->setChecked(true);
    popis->setFocusPolicy(Qt::NoFocus);
    QObject::connect(popis, &QCheckBox::clicked, this, [this] { setFocus(); });
    popisp->hide();

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void Tdetailyf::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    if (shown_) return;
    shown_ = true;
    try {
        formShow();
    } catch (const Error& error) {
        // Nothing escapes the show handler: the screen stays up with what it could build.
        debugLog({"Match screen", error.what()});
    }
    setFocus();
}

bool Tdetailyf::userPlays() const {
    const World& w = world();
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) return false;
    const int32_t id = w.leagueTeams[size_t(w.userTeamSlot)].id;
    return match.teams[1].teamId == id || match.teams[2].teamId == id;
}

void Tdetailyf::formShow() {
    World& w = world();
    spaceReleased_ = true;
    prepareGameForm(this);
    if (parentWidget()) parentWidget()->setEnabled(true);
    Label2->setCaption(QString("Stadion:"));
    Label3->setCaption(QString("Návštěva:"));
    registerBackHandler(this, [this](QObject*) { pokrBtnClick(); });
    closeAllowed_ = false;
    scorePrefix_.clear();

    const TMatchTeam& home = match.teams[1];
    const TMatchTeam& away = match.teams[2];
    const std::string id = competition ? competition->info.id.str() : "";
    const bool national = competition && competition->info.national;
    derbyMatch = id == "l" && isDerby(home.teamId, away.teamId);
    casomira->setPicture(getIcon("casomira"));
    TMasterForm* frame = forms().MasterForm;
    savedTitleBarColor_ = matchTitleBarColor_ = frame ? frame->titleBarColor() : 0;

    if (derbyMatch) {
        scorePrefix_ = "d_";
        pozadi->setPicture(loadBackgroundPicture("derby"));
        stadiumPanel->setPicture(getIcon("panelderby"));
        for (TMenuButton* b : {vykopBtn, sestavyBtn, pokrBtn}) {
            b->redStyle = true;
            b->setFontColor(kDarkRed);
            b->invalidateCache();
        }
        matchTitleBarColor_ = kDerbyTitleBar;
        if (frame) frame->setTitleBarColor(kDerbyTitleBar);
    } else {
        pozadi->setPicture(loadBackgroundPicture("match"));
        stadiumPanel->setPicture(getIcon("panel"));
    }
    if (match.secondLeg) {
        odvSkore1->setPicture(getIcon(fmt::format("odv_skore_{}", home.goals + home.firstLegGoals)));
        odvSkore2->setPicture(getIcon(fmt::format("odv_skore_{}", away.goals + away.firstLegGoals)));
    }

    std::string homeName = home.name.str(), awayName = away.name.str();
    if (national && nationalAgeLimit() > 0) {
        homeName += " U" + std::to_string(nationalAgeLimit());
        awayName += " U" + std::to_string(nationalAgeLimit());
    }
    splitTeamName(tym1, tym12, homeName);
    splitTeamName(tym2, tym22, awayName);
    skore1->setPicture(getIcon(scorePrefix_ + "skore_" + std::to_string(home.goals)));
    skore2->setPicture(getIcon(scorePrefix_ + "skore_" + std::to_string(away.goals)));

    showStadiumPicture();
    for (int side = 1; side <= 2; ++side) {
        const TMatchTeam& t = match.teams[side];
        TImage* crest = side == 1 ? znak1 : znak2;
        Picture p;
        if (national) {
            loadFolderPng(p, "vlajky123", t.country.str(), crest->size());
        } else {
            const std::string key = teamKeyOf(t.teamId);
            loadCrest(p, "znaky135", t.country.str(),
                      key.find('_') != std::string::npos ? pictureKeyRegio(t.name.str()) : key,
                      crest->size());
        }
        crest->setPicture(centred(p.pixmap(), crest->size()));
    }
    motiv->show();
    divakul->setCaption(qs(fmt::format("{} diváků ({})", match.attendance, match.capacity)));
    stadionl->setCaption(qs(match.venueName.str()));

    buildGrids();

    if (!live && w.developerMode) {
        for (int side = 1; side <= 2; ++side) {
            int sum = 0;
            for (int r = 1; r <= 11; ++r) sum += match.sides[side].lineup[size_t(r)].grade;
            TSmoothLabel* grades = side == 1 ? znamky1 : znamky2;
            grades->setCaption(qs(fmt::format("{:.2f}", sum / 11.0)));
            grades->show();
            try {
                Ttym t;
                findTeam(teamKeyOf(match.teams[side].teamId), t);
                TSmoothLabel* strength = side == 1 ? prumer1 : prumer2;
                strength->setCaption(qs(fmt::format("{:.2f}", teamStrength(t) / 22.0)));
                strength->show();
            } catch (const Error&) {
                // A team the world cannot load shows no strength.
            }
        }
    }

    assistentBtn->hide();
    vykopBtn->pressOffset = false;
    if (live && engine && userPlays()) {
        QCoreApplication::postEvent(this, new QEvent(kStartEvent));
        assistentBtn->setVisible(id == "p");
    } else if (live && engine) {
        startLive();
        showCommentaryPanel(true);
        vykopBtn->setCaption(QString("Výkop"));
        vykopBtn->show();
        sestavyBtn->show();
    } else {
        pokrBtn->show();
        popisp->hide();
    }
}

void Tdetailyf::showStadiumPicture() {
    const World& w = world();
    const std::string id = competition ? competition->info.id.str() : "";
    const bool national = competition && competition->info.national;
    const bool lastStage = competition && competition->isLastStage(stageIndex);
    Picture p;
    if (match.venueTeam > 0 && match.venueTeam < w.clubTeamCount && (!lastStage || id == "p")) {
        const std::string key = teamKeyOf(match.venueTeam);
        Ttym venue;
        try {
            findTeam(key, venue);
        } catch (const Error&) {
            venue = emptyTeam;
        }
        loadSubfolderJpeg(p, "stadiony", venue.country.str(), key, motiv->size());
    } else if (national) {
        if (id != "r" && !id.starts_with("q"))
            loadBackgroundPicture(p, "mot_" + id);
        else
            loadFolderJpeg(p, "repstadiony", match.teams[1].country.str(), motiv->size());
    } else if ((id == "n" || id.size() > 1) && lastStage) {
        loadBackgroundPicture(p, "mot_" + id);
    } else {
        const std::string key = teamKeyOf(match.teams[1].teamId);
        loadSubfolderJpeg(
            p, "stadiony", match.teams[1].country.str(),
            key.find('_') != std::string::npos ? pictureKeyRegio(match.teams[1].name.str()) : key,
            motiv->size());
    }
    QPixmap picture = p.pixmap();
    if (picture.width() <= 1) picture = getIcon("default_stadium");
    motiv->setPicture(picture);
}

void Tdetailyf::buildGrids() {
    const bool derby = derbyMatch;
    for (int i = 0; i < 2; ++i) {
        auto* g = new TMyGrid(this);
        g->setObjectName(i == 0 ? "playerGrid1" : "playerGrid2");
        g->setColCount(3);
        const std::array<int, 3> widths =
            live ? std::array<int, 3>{18, 133, 29} : std::array<int, 3>{18, 140, 22};
        for (int c = 0; c < 3; ++c) g->setColWidth(c, widths[size_t(c)]);
        g->separatorRow = 9;
        g->colFont(0).bold = true;
        g->setColAlignment(2, TAlignment::Center);
        g->hoverEnabled = false;
        g->fitWidth();
        g->move(motiv->x() + 484 * i - 190, motiv->y());
        if (derby) g->rowLineColor = kDerbyGridLine;
        g->setDefaultRowHeight(28);
        g->setRowCount(16);
        const int side = i + 1;
        for (int r = 1; r <= 16; ++r) {
            if (live && engine) {
                const Thrac& p = engine->matchTeams[size_t(side)].players[size_t(r)];
                g->setCell(0, r - 1, p.position.str());
                g->setCell(1, r - 1, surnameCell(p.name.str()));
                g->setCell(2, r - 1, conditionCell(p.condition));
            } else {
                const TMatchLineupRow& row = match.sides[size_t(side)].lineup[size_t(r)];
                g->setCell(0, r - 1, row.position.str());
                g->setCell(1, r - 1, surnameCell(row.name.str()));
                g->setCell(2, r - 1, row.grade >= 1 ? fmt::format("&ico_znamka_{};", row.grade) : "");
            }
        }
        g->fitHeight();
        g->setBackground(pozadi->picture(), QPoint(0, 0));
        if (live)
            g->cacheCells = false;
        else
            g->prerenderCells();
        g->show();
        playerGrids[size_t(i)] = g;
    }
    for (int i = 0; i < 2; ++i) {
        auto* g = new TMyGrid(this);
        g->setObjectName(i == 0 ? "eventGrid1" : "eventGrid2");
        g->setColCount(3);
        g->setColWidth(0, 38);
        g->setColWidth(1, 182);
        g->setColWidth(2, 30);
        g->setColAlignment(2, TAlignment::Center);
        g->hoverEnabled = false;
        g->fitWidth();
        g->move(i == 0 ? 30 : 1250 - g->width(), motiv->y());
        g->setDefaultRowHeight(28);
        g->setFont(tahoma(-19));
        if (derby) g->rowLineColor = kDerbyGridLine;
        const std::vector<TMatchEvent>& events = match.teams[size_t(i + 1)].events;
        g->setRowCount(std::max<int>(1, int(events.size())));
        for (size_t k = 0; k < events.size(); ++k) {
            const TMatchEvent& e = events[k];
            g->setCell(0, int(k), e.minute > 120 ? "RP" : fmt::format("{}.", e.minute));
            g->setCell(1, int(k), e.surname.str());
            g->setCell(2, int(k), fmt::format("&{};", eventIconName(e.kind)));
        }
        g->fitHeight();
        g->setBackground(pozadi->picture(), QPoint(0, 0));
        g->setVisible(!events.empty());
        eventGrids[size_t(i)] = g;
    }
    statsGrid = new TMyGrid(this);
    statsGrid->setObjectName("statsGrid");
    statsGrid->setColCount(3);
    statsGrid->setColWidth(0, 40);
    statsGrid->setColWidth(1, 204);
    statsGrid->setColWidth(2, 40);
    for (int c = 0; c < 3; ++c) statsGrid->setColAlignment(c, TAlignment::Center);
    statsGrid->colFont(0).bold = true;
    statsGrid->colFont(2).bold = true;
    statsGrid->hoverEnabled = false;
    statsGrid->fitWidth();
    statsGrid->move(motiv->x(), motiv->y() + motiv->height() + 26);
    if (derby) statsGrid->rowLineColor = kDerbyGridLine;
    statsGrid->setDefaultRowHeight(20);
    statsGrid->setRowCount(10);
    const std::array<int, 10> home = statValues(match.sides[1]), away = statValues(match.sides[2]);
    for (int r = 0; r < 10; ++r) {
        statsGrid->setCell(0, r, std::to_string(home[size_t(r)]));
        statsGrid->setCell(1, r, kStatLabels[r]);
        statsGrid->setCell(2, r, std::to_string(away[size_t(r)]));
    }
    statsGrid->fitHeight();
    statsGrid->setBackground(pozadi->picture(), QPoint(0, 0));
    if (live)
        statsGrid->cacheCells = false;
    else
        statsGrid->prerenderCells();
    statsGrid->show();
}

// ---- the live match ----

void Tdetailyf::syncMatchRunning() {
    if (engine) world().matchRunning = engine->matchRunning;
}

void Tdetailyf::startLive() {
    if (!engine) return;
    engine->view = this;
    engine->startLiveMatch();
    pitch_ = std::make_unique<THriste>(engine->matchTeams[1], engine->matchTeams[2], hristeImg, eventImg,
                                       timeline_, cosmetic_, derbyMatch);
    syncMatchRunning();
    schedule();
}

void Tdetailyf::customEvent(QEvent* e) {
    if (e->type() != kStartEvent) return TBaseForm::customEvent(e);
    if (!engine) return;
    startLive();
    engine->openMatchTactics();
    syncMatchRunning();
    showCommentaryPanel(true);
    vykopBtn->setCaption(QString("Výkop"));
    vykopBtn->show();
    sestavyBtn->show();
    schedule();
    setFocus();
}

void Tdetailyf::Timer1Timer() {
    if (!engine || engine->matchOver || closed_) return;
    // The next minute waits until the last one has been shown.
    if (!timeline_.drained()) {
        tickWaiting_ = true;
        return;
    }
    tickWaiting_ = false;
    const bool played = engine->liveTimerTick();
    syncMatchRunning();
    if (played) refreshStatistics();
    schedule();
}

void Tdetailyf::vykopBtnClick() {
    assistentBtn->hide();
    if (busy || !engine || engine->matchOver) return;
    // A click acts on the caption the user sees: a break's "Pokračovat" still queued behind the
    // animation is not his to press yet.
    if (shownKickOffCaption() != qs(std::string(kickOffCaptionText(engine->kickOffCaption)))) return;
    busy = true;
    engine->kickOffButton();
    busy = false;
    syncMatchRunning();
    schedule();
}

void Tdetailyf::sestavyBtnClick() {
    if (busy || !engine || engine->matchOver) return;
    busy = true;
    engine->openMatchTactics();
    busy = false;
    syncMatchRunning();
    schedule();
    setFocus();
}

void Tdetailyf::assistentBtnClick() {
    if (!engine || engine->matchOver) return;
    assistentBtn->hide();
    sestavyBtn->hide();
    vykopBtn->hide();
    engine->entrustToAssistant();
    vykopBtnClick();
}

void Tdetailyf::pokrBtnClick() {
    if (!pokrBtn->isVisible()) return;
    closeAllowed_ = true;
    close();
}

void Tdetailyf::Label1Click() {
    popis->setChecked(!popis->isChecked());
    setFocus();
}

QString Tdetailyf::shownKickOffCaption() const {
    return vykopBtn->caption();
}

void Tdetailyf::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Space) return TBaseForm::keyPressEvent(e);
    // X11 turns a held key into release and press pairs: only the first press counts.
    if (e->isAutoRepeat()) return;
    if (vykopBtn->isVisible() && !(engine && engine->tacticsOpen) && spaceReleased_) vykopBtnClick();
    spaceReleased_ = false;
}

void Tdetailyf::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Space) return TBaseForm::keyReleaseEvent(e);
    if (!e->isAutoRepeat()) spaceReleased_ = true;
}

void Tdetailyf::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_) {
        e->ignore();
        return;
    }
    if (TMasterForm* frame = forms().MasterForm) frame->setTitleBarColor(savedTitleBarColor_);
    timeline_.clear();
    playTimer_.stop();
    Timer1->stop();
    unregisterBackHandler(this);
    pitch_.reset();
    if (engine && engine->view == this) engine->view = nullptr;
    world().matchRunning = false;
    closed_ = true;
    e->accept();
}

// ---- the timeline ----

void Tdetailyf::queue(std::function<void()> action) {
    timeline_.update(std::move(action));
    schedule();
}

void Tdetailyf::schedule() {
    if (!timeline_.drained() && !playTimer_.isActive()) playTimer_.start(0);
}

void Tdetailyf::playNext() {
    const int wait = timeline_.advance();
    if (wait >= 0) {
        playTimer_.start(wait);
        return;
    }
    if (tickWaiting_) Timer1Timer();
}

void Tdetailyf::offerContinue() {
    pokrBtn->show();
    pokrBtn->raise();
}

void Tdetailyf::refreshStatistics() {
    if (!engine) return;
    struct Row {
        std::string position, surname, condition;
    };
    std::array<std::array<int, 10>, 3> values{};
    std::array<std::array<Row, 16>, 3> rows{};
    for (int side = 1; side <= 2; ++side) {
        values[size_t(side)] = statValues(engine->currentMatch.sides[size_t(side)]);
        for (int s = 1; s <= 16; ++s) {
            const Thrac& p = engine->matchTeams[size_t(side)].players[size_t(s)];
            rows[size_t(side)][size_t(s - 1)] = {p.position.str(), surnameCell(p.name.str()),
                                                 conditionCell(p.condition)};
        }
    }
    queue([this, values, rows] {
        for (int r = 0; r < 10; ++r) {
            statsGrid->setCell(0, r, std::to_string(values[1][size_t(r)]));
            statsGrid->setCell(2, r, std::to_string(values[2][size_t(r)]));
        }
        statsGrid->update();
        for (int side = 1; side <= 2; ++side) {
            TMyGrid* g = playerGrids[size_t(side - 1)];
            for (int r = 0; r < 16; ++r) {
                const Row& row = rows[size_t(side)][size_t(r)];
                g->setCell(0, r, row.position);
                g->setCell(1, r, row.surname);
                g->setCell(2, r, row.condition);
            }
            g->update();
        }
    });
}

// ---- MatchView: the screen ----

void Tdetailyf::showMinute(int minute) {
    queue([this, minute] {
        Lmin->setCaption(QString("%1.").arg(minute));
        Lmin->show();
        casomira->show();
    });
}

void Tdetailyf::showScore(int homeGoals, int awayGoals) {
    const bool secondLeg = engine && engine->currentMatch.secondLeg;
    queue([this, homeGoals, awayGoals, secondLeg] {
        skore1->setPicture(getIcon(scorePrefix_ + "skore_" + std::to_string(homeGoals)));
        skore2->setPicture(getIcon(scorePrefix_ + "skore_" + std::to_string(awayGoals)));
        if (secondLeg) {
            odvSkore1->setPicture(
                getIcon(fmt::format("odv_skore_{}", homeGoals + match.teams[1].firstLegGoals)));
            odvSkore2->setPicture(
                getIcon(fmt::format("odv_skore_{}", awayGoals + match.teams[2].firstLegGoals)));
        }
    });
}

void Tdetailyf::addEventLine(int side, int minute, std::string_view surname, std::string_view icon) {
    if (side < 1 || side > 2) return;
    const std::string name(surname), iconName(icon);
    queue([this, side, minute, name, iconName] {
        TMyGrid* g = eventGrids[size_t(side - 1)];
        const bool first = !g->isVisible();
        const int row = first ? 0 : g->rowCount();
        if (!first) g->setRowCount(row + 1);
        g->setCell(0, row, minute > 120 ? "RP" : fmt::format("{}.", minute));
        g->setCell(1, row, name);
        g->setCell(2, row, fmt::format("&{};", iconName));
        g->fitHeight();
        g->clearCellCache();
        g->show();
        g->update();
    });
}

void Tdetailyf::showMatchInfo(bool visible) {
    queue([this, visible] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{statsGrid, statsLabel, playerGrids[0], playerGrids[1],
                                             stadiumPanel, motiv, stadionl, divakul, Label2, Label3, panel})
            if (w) w->setVisible(visible);
        hristeImg->setVisible(!visible);
        if (visible) eventImg->hide();
        hristeImg->raise();
        if (eventImg->isVisible()) eventImg->raise();
    });
}

void Tdetailyf::pauseForBreak(bool matchOver) {
    showCommentaryPanel(!matchOver);
}

void Tdetailyf::doubleTickInterval() {
    queue([this] {
        if (!fastest_) tickInterval_ *= 2;
    });
}

void Tdetailyf::halveTickInterval() {
    queue([this] {
        if (!fastest_) tickInterval_ /= 2;
    });
}

void Tdetailyf::tacticsRequested() {
    queue([this] { sestavyBtn->select(); });
}

void Tdetailyf::shootoutStarted() {
    queue([this] {
        vykopBtn->hide();
        sestavyBtn->hide();
    });
}

void Tdetailyf::setTickInterval(int milliseconds) {
    queue([this, milliseconds] { tickInterval_ = fastest_ ? 0 : milliseconds; });
}

void Tdetailyf::startClock() {
    clockWanted_ = true;
    queue([this] {
        if (!closed_) Timer1->start(tickInterval_);
    });
}

void Tdetailyf::stopClock() {
    clockWanted_ = false;
    queue([this] { Timer1->stop(); });
}

void Tdetailyf::setKickOffCaption(std::string_view caption) {
    const QString text = qs(std::string(caption));
    queue([this, text] {
        vykopBtn->setCaption(text);
        vykopBtn->invalidateCache();
    });
}

void Tdetailyf::showKickOffPressed(bool pressed) {
    pressed ? vykopBtn->select() : vykopBtn->deselect();
    vykopBtn->repaint();
}

void Tdetailyf::showLineupPressed(bool pressed) {
    pressed ? sestavyBtn->select() : sestavyBtn->deselect();
    sestavyBtn->repaint();
}

bool Tdetailyf::commentaryChecked() const {
    return popis->isChecked();
}

void Tdetailyf::setCommentaryChecked(bool checked) {
    queue([this, checked] { popis->setChecked(checked); });
}

void Tdetailyf::showCommentaryPanel(bool visible) {
    panelShown_ = visible;
    queue([this, visible] { popisp->setVisible(visible); });
}

bool Tdetailyf::messageBoxOpen() const {
    return world().messageBoxOpen || forms().zpravaf;
}

void Tdetailyf::runTactics(TacticsSession& session) {
    TMasterForm* frame = forms().MasterForm;
    if (frame) frame->setTitleBarColor(savedTitleBarColor_);
    runTacticsScreen(session);
    if (frame) frame->setTitleBarColor(matchTitleBarColor_);
    setFocus();
}

void Tdetailyf::showLineup(int side, const Ttym& team) {
    if (side < 1 || side > 2) return;
    std::array<std::array<std::string, 3>, 16> rows;
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = team.players[size_t(s)];
        rows[size_t(s - 1)] = {p.position.str(), surnameCell(p.name.str()), conditionCell(p.condition)};
    }
    queue([this, side, rows] {
        TMyGrid* g = playerGrids[size_t(side - 1)];
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 3; ++c) g->setCell(c, r, rows[size_t(r)][size_t(c)]);
        g->update();
    });
}

void Tdetailyf::matchFinished() {
    finished_ = true;
    queue([this] {
        vykopBtn->hide();
        sestavyBtn->hide();
        assistentBtn->hide();
    });
    refreshStatistics();
}

void Tdetailyf::showGrades(const std::array<TMatchSideStats, 3>& stats) {
    queue([this, stats] {
        pitch_.reset();
        for (int side = 1; side <= 2; ++side) {
            TMyGrid* g = playerGrids[size_t(side - 1)];
            g->setColWidth(1, 140);
            g->setColWidth(2, 22);
            g->fitWidth();
            for (int r = 1; r <= 16; ++r) {
                const TMatchLineupRow& row = stats[size_t(side)].lineup[size_t(r)];
                g->setCell(0, r - 1, row.position.str());
                g->setCell(1, r - 1, surnameCell(row.name.str()));
                g->setCell(2, r - 1, row.grade > 0 ? fmt::format("&ico_znamka_{};", row.grade) : "");
            }
            g->clearCellCache();
            g->update();
        }
        // The only way out, once everything before it has been shown.
        offerContinue();
    });
}

// ---- MatchView: the pitch ----

void Tdetailyf::updateTeams(const Ttym& home, const Ttym& away) {
    if (pitch_) pitch_->updateTeams(home, away);
    schedule();
}

void Tdetailyf::preparePitch(int side) {
    if (pitch_) pitch_->preparePitch(side);
    schedule();
}

bool Tdetailyf::attackShown() const {
    return pitch_ && pitch_->attackShown();
}

void Tdetailyf::clearAttackShown() {
    if (pitch_) pitch_->clearAttackShown();
}

void Tdetailyf::showAttackStart(const SideGrids& grid, int column, int row, bool withBall, int side) {
    if (pitch_) pitch_->showAttackStart(grid, column, row, withBall, side);
    schedule();
}

void Tdetailyf::animatePass(const SideGrids& grid, int side, int receiverRow, int receiverColumn,
                            int passerRow, int passerColumn) {
    if (pitch_) pitch_->animatePass(grid, side, receiverRow, receiverColumn, passerRow, passerColumn);
    schedule();
}

void Tdetailyf::animateLoftedBall(const SideGrids& grid, int side, bool setUp, int targetRow,
                                  int targetColumn, int carrierRow, int carrierColumn) {
    if (pitch_)
        pitch_->animateLoftedBall(grid, side, setUp, targetRow, targetColumn, carrierRow, carrierColumn);
    schedule();
}

int Tdetailyf::animateShot(const SideGrids& grid, int side, bool setUp, int outcome, int missKind,
                           int shooterRow, int shooterColumn) {
    const int corner =
        pitch_ ? pitch_->animateShot(grid, side, setUp, outcome, missKind, shooterRow, shooterColumn)
               : kNoCornerSide;
    schedule();
    return corner;
}

void Tdetailyf::animateTackle(const SideGrids& grid, int sideInPossession, bool defenderWins, int carrierRow,
                              int carrierColumn, int defenderSlot) {
    if (pitch_)
        pitch_->animateTackle(grid, sideInPossession, defenderWins, carrierRow, carrierColumn, defenderSlot);
    schedule();
}

void Tdetailyf::animateRun(const SideGrids& grid, int side, int labelledSlot, bool runnerHasBall,
                           int targetRow, int targetColumn, int startRow, int startColumn) {
    if (pitch_)
        pitch_->animateRun(grid, side, labelledSlot, runnerHasBall, targetRow, targetColumn, startRow,
                           startColumn);
    schedule();
}

void Tdetailyf::animateCorner(int side, int cornerSide, const std::array<int, 5>& defenders,
                              const std::array<int, 5>& attackers, int index, int outcome, int takerSlot) {
    if (pitch_) pitch_->animateCorner(side, cornerSide, defenders, attackers, index, outcome, takerSlot);
    schedule();
}

void Tdetailyf::animatePenalty(int side, int kickerSlot, bool shootout, int awayShootoutGoals,
                               int homeShootoutGoals, int outcome) {
    if (pitch_)
        pitch_->animatePenalty(side, kickerSlot, shootout, awayShootoutGoals, homeShootoutGoals, outcome);
    schedule();
}

void Tdetailyf::showEventCaption(std::string_view kind, std::string_view name, bool small,
                                 std::string_view teamShortName) {
    if (pitch_) pitch_->showEventCaption(kind, name, small, teamShortName);
    schedule();
}

void Tdetailyf::pumpDelay(int milliseconds) {
    if (pitch_) pitch_->pumpDelay(milliseconds);
    schedule();
}

// ---- openers ----

void runMatchDetails(const TCup* competition, int32_t stageIndex, const Tzps& match) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Tdetailyf> form = new Tdetailyf(parent);
    form->competition = competition;
    form->stageIndex = stageIndex;
    form->match = match;
    form->live = false;
    showModal(form);
    delete form;
}

void QtMatchScreenPort::playLiveMatch(MatchEngine& engine, const TCup* competition, int32_t stage,
                                      const Tzps& shown) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    QPointer<Tdetailyf> form = new Tdetailyf(parent);
    form->competition = competition;
    form->stageIndex = stage;
    form->match = shown;
    form->live = true;
    form->engine = &engine;
    form->setPace(pace);
    {
        // The screen goes with this scope, also when a failed press unwinds through it: it points
        // at the engine, which goes with the press's day.
        struct Shown {
            QPointer<Tdetailyf>& form;
            MatchEngine& engine;
            MatchView* const before;
            ~Shown() {
                delete form;
                engine.view = before;
            }
        } shown{form, engine, engine.view};
        showModal(form);
    }
    // The screen went before the final whistle (the program is quitting): the match still ends.
    if (!engine.matchOver) runLiveMatchToEnd(engine);
    World& w = world();
    w.matchRunning = false;
    w.matchCommentary = engine.matchCommentary;
}

}  // namespace kvr
