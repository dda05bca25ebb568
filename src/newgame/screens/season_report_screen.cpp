/*
 * Shows a club's or national team's season on one page and lets the player step to the seasons
 * beside it. The buttons and the main form's arrow keys lead to fillSeason, which fetches a
 * SeasonReport into report_ and redraws the page from it; the drawing methods read report_ and
 * compute little but places. Fixed controls live as long as the form and get new content, while
 * controls whose number depends on the season go into dynamic_ and are freed at the next fill. The
 * arrow key callback must be taken back before the form goes.
 */
#include "newgame/screens/season_report_screen.h"

#include <QPainter>

#include "core/strings.h"
#include "newgame/screens/season_trades_screen.h"
#include "ui/controls/colors.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/lookups.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// fillSeason finds these controls by name, and the kind of each must suit the type asked for
// there, since get() casts with qobject_cast and gives null for another type.
constexpr ControlRow kControls[] = {
    {"uspechCaption", Kind::label, {450, 18, 0, 0}, -15, true, "Hodnocení:"},
    {"uspechImg", Kind::stretchedImage, {552, 16, 22, 22}, 0, false, ""},
    {"uspechLbl", Kind::label, {578, 18, 0, 0}, -15, false, ""},
    {"bodyCaption", Kind::label, {450, 42, 0, 0}, -15, true, "Možných bodů:"},
    {"startCaption", Kind::label, {660, 18, 0, 0}, -15, true, "Start:"},
    {"startLbl", Kind::label, {712, 18, 0, 0}, -15, false, ""},
    {"endCaption", Kind::label, {660, 42, 0, 0}, -15, true, "Konec:"},
    {"endLbl", Kind::label, {712, 42, 0, 0}, -15, false, ""},
    {"prevBtn", Kind::button, {840, 20, 200, 38}, 0, false, "Předchozí"},
    {"nextBtn", Kind::button, {1056, 20, 200, 38}, 0, false, "Další"},
    {"obchodyBtn", Kind::button, {840, 660, 200, 38}, 0, false, "soupiska"},
    {"zpetb", Kind::button, {1056, 660, 200, 38}, 0, false, "zpět"},
    {"leagueTitleLbl", Kind::label, {28, 94, 0, 0}, -15, true, ""},
    {"compsTitleLbl", Kind::label, {486, 94, 0, 0}, -15, true, ""},
    {"tableTitle", Kind::label, {28, 284, 0, 0}, -15, true, "TABULKA LIGY"},
    {"matchStatsTitle", Kind::label, {28, 480, 0, 0}, -15, true, "ZÁPASOVÉ STATISTIKY"},
    {"leagueStatsTitle", Kind::label, {850, 94, 0, 0}, -15, true, "LIGOVÉ STATISTIKY"},
    {"recordsTitle", Kind::label, {850, 286, 0, 0}, -15, true, "TÝMOVÉ REKORDY"},
    {"leagueGoalLbl", Kind::label, {28, 113, 0, 0}, -13, false, "", kSilver},
    {"graf", Kind::stretchedImage, {16, 128, kGraphWidth, kGraphHeight}, 0, false, ""},
    {"noLeagueLbl", Kind::label, {28, 312, 0, 0}, -14, false, ""},
    {"noLeagueLbl2", Kind::label, {28, 128, 0, 0}, -14, false, ""},
    {"noLeague2Lbl", Kind::label, {850, 120, 0, 0}, -14, false, ""},
    {"nejStrelci", Kind::label, {850, 128, 0, 0}, -14, true, "NEJ Střelci"},
    {"nejZnamky", Kind::label, {1063, 128, 0, 0}, -14, true, "NEJ Známky"},
    {"golZeStrelyCaption", Kind::label, {28, 592, 0, 0}, -13, false, "Gól z přesné střely:"},
    {"golZeStrelyLbl", Kind::label, {180, 592, 0, 0}, -13, true, ""},
    {"strelNaGolCaption", Kind::label, {240, 592, 0, 0}, -13, false, "Počet střel na gól:"},
    {"strelNaGolLbl", Kind::label, {385, 592, 0, 0}, -13, true, ""},
    {"venueCaption", Kind::label, {28, 616, 0, 0}, -12, false, "doma / venku", kSilver},
    {"halvesCaption", Kind::label, {28, 652, 0, 0}, -12, false, "1. / 2. poločas", kSilver},
    {"prumerTxt", Kind::label, {28, 688, 0, 0}, -13, false, "Průměr týmu:"},
    {"prumerLbl", Kind::label, {130, 688, 0, 0}, -13, true, ""},
};

constexpr const char* kRingCaptions[5] = {"střely zblízka", "střely zdálky", "centry přesnost",
                                          "souboje obrana", "souboje útok"};
// Five rings at a step of 84 start at x 28, 112, 196, 280 and 364; the last ends at 430, short of
// the right-hand columns.
constexpr QPoint kRingTopLeft{28, 502};
constexpr int kRingSize = 66, kRingStep = 84;
// The bars sit 16 below their captions at 616 and 652, and the first, 632 to 648, ends before the
// second caption.
constexpr int kBarTop[2] = {632, 668};
constexpr int kBarHeight = 16;
constexpr int kRecordTop = 312, kRecordStep = 26;
constexpr const char* kRecordCaptions[5] = {
    "NEJ Výhra:", "NEJ Prohra:", "NEJ Gólů:", "NEJ Karet:", "NEJ Návštěva:"};
constexpr const char* kRecordIcons[5] = {"ico_like", "ico_dislike", "ico_mice", "ico_karty", "ico_divak"};
// Maps the display row to the index in the report's records. The captions and icons above are in
// display order, so the three arrays must be reordered together.
constexpr int kRecordOrder[5] = {recordBiggestWin, recordBiggestDefeat, recordMostGoals, recordMostCards,
                                 recordHighestAttendance};
constexpr const char* kBestCaptions[5] = {
    "NEJ Střelec:", "NEJ Známky:", "NEJ Brankář:", "NEJ Koupě:", "NEJ Prodej:"};
constexpr const char* kBestIcons[5] = {"ico_mic", "ico_znamka", "ico_rukavice", "ico_kosik", "ico_mesec"};

QColor rgb(const std::array<int, 3>& c) {
    return QColor(c[0], c[1], c[2]);
}

// A bar of the goal statistics: a filled rectangle with its number.
class GoalBar : public QWidget {
  public:
    // Colour and number are fixed for the bar's life; another season gets new bars.
    GoalBar(QWidget* parent, QColor colour, int number) : QWidget(parent), colour_(colour), number_(number) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        p.setPen(Qt::white);
        p.setFont(tahoma(-12, true));
        // The number is the goal count itself, while the bar's width comes from the report
        // separately.
        p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

  private:
    QColor colour_;
    int number_;
};

// Picture for a team id, counted from 1. Ids below 1 or past the key table give a null pixmap.
// From clubTeamCount on, a key that is a known country gives that country's flag; other teams get
// their crest.
QPixmap crestOrFlag22(int32_t teamId) {
    const World& w = world();
    if (teamId < 1 || size_t(teamId) >= w.teamKeys.size()) return {};
    const std::string key = w.teamKeys[size_t(teamId)].str();
    if (teamId >= w.clubTeamCount && countryIndex(key) >= 0) return getCountryFlagByCode(key, 14);
    return getTeamCrest(teamId, 22);
}

}  // namespace

TkarSeasonf::TkarSeasonf(QWidget* parent) : THistoryForm(parent, "karSeasonf") {
    buildFixed(seasonHeaderControls());
    buildFixed(kControls);
    onClick("zpetb", [this] { goBack(); });
    onClick("prevBtn", [this] { prevBtnClick(); });
    onClick("nextBtn", [this] { nextBtnClick(); });
    onClick("obchodyBtn", [this] { obchodyBtnClick(); });
    graf_ = get<TImage>("graf");
    // This bar is not made from the table, so fillSeason finds it by its object name with
    // findChild instead of get().
    auto* bar = new TMyProgressBar(this);
    bar->setObjectName("moznychBoduBar");
    bar->setGeometry(552, 41, 90, 20);
    bar->fontSize = 11;
    bar->fontHeight = -15;
    bar->fillColor = 0xDA6C00;
    bar->backColor = 0x974A00;
    // The rings are made once and kept; drawRings replaces their pictures and reads the place to
    // draw from their geometry.
    for (size_t k = 0; k < rings_.size(); ++k) {
        const QPoint at = kRingTopLeft + QPoint(kRingStep * int(k), 0);
        rings_[k] = makeImage(this, QRect(at, QSize(kRingSize, kRingSize)));
        rings_[k]->setObjectName(QString("ring%1").arg(k));
        makeSmoothLabel(this, at + QPoint(0, kRingSize + 2), tahoma(-11), QString::fromUtf8(kRingCaptions[k]),
                        kSilver);
    }
}

TkarSeasonf::~TkarSeasonf() {
    // closing() has normally done this already, and arrowsSet_ makes the second call do nothing.
    // It matters when the form is freed without an accepted close.
    clearArrows();
}

void TkarSeasonf::clearArrows() {
    if (!arrowsSet_) return;
    // Cleared before the call, and set in showEvent after registering, so a form takes back only a
    // callback it has set itself.
    arrowsSet_ = false;
    if (forms().MasterForm) forms().MasterForm->clearArrowKeysCallback();
}

void TkarSeasonf::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    for (size_t k = 0; k < kRingColours.size(); ++k) {
        const QColor c = rgb(kRingColours[k]);
        // Kept as a bgr number, the form adjustLuminance is given; drawRings turns it back into a
        // colour with bgr().
        dimmed_[k] = adjustLuminance(toBgr(c), 70);
    }
    try {
        fillSeason(shownSeason);
    } catch (...) {
        appExceptionFromCurrent();
    }
    // arrowsSet_ keeps a repeated show from registering the callback twice.
    if (forms().MasterForm && !arrowsSet_) {
        // The main form holds the callback and may outlive this form, so the lambda keeps a
        // QPointer and does nothing once the form is gone.
        QPointer<TkarSeasonf> self = this;
        forms().MasterForm->setArrowKeysCallback([self](bool left) {
            if (!self) return;
            // A key press arrives outside showEvent's try block, so errors from filling another
            // season are caught here.
            try {
                self->arrowKey(left);
            } catch (...) {
                appExceptionFromCurrent();
            }
        });
        arrowsSet_ = true;
    }
}

void TkarSeasonf::closing() {
    clearArrows();
}

// Obeys the same flags that show the two buttons, so a key cannot reach a season the buttons do
// not offer.
void TkarSeasonf::arrowKey(bool left) {
    if (left && report_.prevShown)
        prevBtnClick();
    else if (!left && report_.nextShown)
        nextBtnClick();
}

void TkarSeasonf::prevBtnClick() {
    if (report_.prevShown) fillSeason(shownSeason - 1);
}

void TkarSeasonf::nextBtnClick() {
    if (report_.nextShown) fillSeason(shownSeason + 1);
}

void TkarSeasonf::obchodyBtnClick() {
    if (!report_.national) runSeasonTrades(shownSeason);
}

// Cuts the piece of the background under r, given in the form's coordinates, for pictures that
// have to look transparent. For the graph at (16, 128), the piece's pixel (0, 0) is the
// background's pixel (16, 128).
QPixmap TkarSeasonf::backgroundBehind(const QRect& r) const {
    QPixmap part(r.size());
    // A new QPixmap has undefined content, so it is filled first; this colour stays where there is
    // no background picture.
    part.fill(bgr(0x6B3A00));
    const QPixmap& bg = pozadi->picture();
    if (!bg.isNull()) {
        QPainter p(&part);
        p.drawPixmap(QPoint(0, 0), bg, r);
    }
    return part;
}

void TkarSeasonf::fillSeason(int32_t season) {
    // A click or key that arrives while a season is being filled is dropped; a nested fill would
    // free controls and replace report_ under the running one.
    if (filling_) return;
    struct Filling {
        bool& flag;
        explicit Filling(bool& f) : flag(f) { flag = true; }
        // The destructor lowers the flag on an exception too; otherwise one failed fill would
        // block all later ones.
        ~Filling() { flag = false; }
    } filling(filling_);
    // The last season's bars, rows, grids and records go first, or the new ones would be laid over
    // them.
    dynamic_.freeAll();
    const World& w = world();
    report_ = seasonReport(w, season);
    const SeasonReport& r = report_;
    // Taken from the report and not from the argument, so the next step back or forward starts
    // from the season really shown.
    shownSeason = r.season;
    setBackground(r.background);
    // Must follow setBackground, so that the labels are drawn again over the new season's
    // background and not from their caches.
    for (TSmoothLabel* l : findChildren<TSmoothLabel*>()) l->invalidateCache();
    get<QWidget>("obchodyBtn")->setVisible(r.tradesShown);
    get<TSmoothLabel>("sezLbl")->setCaption(r.seasonNumber);
    get<QWidget>("prevBtn")->setVisible(r.prevShown);
    get<QWidget>("nextBtn")->setVisible(r.nextShown);

    // Header.
    get<TSmoothLabel>("teamLbl")->setCaption(r.teamName);
    get<TSmoothLabel>("leagueLbl")->setCaption(r.leagueName);
    get<TImage>("flagImg")->setPicture(getCountryFlagByCode(r.countryCode, 14));
    // A national team's emblem is loaded by country code from the asoc50 folder, a club's crest by
    // team id.
    if (r.national) {
        auto* logo = get<TImage>("logoImg");
        Picture emblem;
        loadFolderPng(emblem, "asoc50", r.countryCode, logo->size());
        logo->setPicture(emblem.pixmap());
    } else {
        get<TImage>("logoImg")->setPicture(getTeamCrest(r.teamId, 50));
    }
    // findChild is used here because the progress bar in this list is not one of the table's
    // controls.
    for (const char* name : {"uspechCaption", "uspechImg", "uspechLbl", "bodyCaption", "moznychBoduBar"})
        findChild<QWidget*>(name)->setVisible(r.ratingShown);
    if (r.ratingShown) {
        get<TSmoothLabel>("uspechLbl")->setCaption(r.ratingWord);
        loadIcon(get<TImage>("uspechImg"), r.ratingIcon);
        findChild<TMyProgressBar*>("moznychBoduBar")->setPosition(r.pointsPercent);
    }
    get<TSmoothLabel>("startLbl")->setCaption(r.moneyStart);
    get<TSmoothLabel>("endLbl")->setCaption(r.moneyEnd);
    // A caption has no meaning without its amount, so both are hidden when the report leaves the
    // text empty.
    for (const char* name : {"startCaption", "startLbl"})
        get<QWidget>(name)->setVisible(!r.moneyStart.empty());
    for (const char* name : {"endCaption", "endLbl"}) get<QWidget>(name)->setVisible(!r.moneyEnd.empty());

    // League position.
    get<TSmoothLabel>("leagueTitleLbl")->setCaption(r.leagueTitle);
    get<TSmoothLabel>("leagueGoalLbl")->setCaption(r.goalLine);
    get<QWidget>("leagueGoalLbl")->setVisible(!r.national);
    // A national team has no league position: this text takes the graph's place. For a club an
    // empty caption wipes what an earlier season may have left.
    get<TSmoothLabel>("noLeagueLbl2")
        ->setCaption(r.national ? QString::fromUtf8("Není k dispozici") : QString());
    graf_->setVisible(!r.national);
    if (!r.national) drawGraph();

    get<TSmoothLabel>("compsTitleLbl")->setCaption(QString::fromUtf8("Výsledky soutěží").toUpper());
    addCompetitionRows();

    // One text serves both the table's and the statistics' place. It is set on each fill, empty
    // once the league has started, because the labels outlive the season shown.
    const QString notStarted =
        r.leagueNotStarted ? QString::fromUtf8("Liga ještě nebyla rozehrána.") : QString();
    get<TSmoothLabel>("noLeagueLbl")->setCaption(notStarted);
    get<TSmoothLabel>("noLeague2Lbl")->setCaption(notStarted);
    get<QWidget>("nejStrelci")->setVisible(!r.leagueNotStarted);
    get<QWidget>("nejZnamky")->setVisible(!r.leagueNotStarted);
    if (!r.leagueNotStarted) addLeagueGrids();

    get<TSmoothLabel>("golZeStrelyLbl")->setCaption(r.shotGoalPercent);
    get<TSmoothLabel>("strelNaGolLbl")->setCaption(r.shotsPerGoal);
    drawRings();
    placeBars();
    get<TSmoothLabel>("prumerLbl")->setCaption(r.teamAverage);
    addRecords();
}

// Paints the league position graph over a cut of the background and gives it to graf_ as one
// picture. The report's coordinates count from the graph's own corner, not from the form's.
void TkarSeasonf::drawGraph() {
    const QRect place = graf_->geometry();
    QPixmap image = backgroundBehind(place);
    QPainter p(&image);
    // The straight axes and ticks are drawn without smoothing to stay one sharp pixel wide; the
    // sloping course below turns it on.
    p.setRenderHint(QPainter::Antialiasing, false);
    const PositionGraph& g = report_.graph;
    p.setPen(QPen(QColor(84, 130, 180), 1));
    for (const GraphLine& l : g.axes) p.drawLine(l.x1, l.y1, l.x2, l.y2);
    for (const GraphLine& l : g.ticks) p.drawLine(l.x1, l.y1, l.x2, l.y2);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(tahoma(-12));
    p.setPen(Qt::white);
    // x is the label's right edge: the box runs from x - 30 to x and the text is set to the right,
    // so numbers of one and two digits end at the same place.
    for (const GraphLabel& l : g.positionLabels)
        p.drawText(QRect(l.x - 30, l.y, 30, 14), Qt::AlignRight | Qt::AlignTop,
                   QString::fromStdString(l.text));
    // Here x is the middle: for x = 100 the box runs from 80 to 120 with the text centred.
    for (const GraphLabel& l : g.roundLabels)
        p.drawText(QRect(l.x - 20, l.y, 40, 14), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(l.text));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::white, 1.5));
    // Starts at the second point and joins it to the one before, so a course of no points or one
    // draws no line.
    for (size_t j = 1; j < g.course.size(); ++j)
        p.drawLine(g.course[j - 1].first, g.course[j - 1].second, g.course[j].first, g.course[j].second);
    const QPixmap green = getIcon("ico_tecka_zelena"), yellow = getIcon("ico_tecka_zluta");
    for (const GraphDot& d : g.dots) p.drawPixmap(d.x, d.y, d.leader ? green : yellow);
    // Painting has to end before the pixmap is handed on, as it must not be copied while a painter
    // is active on it.
    p.end();
    graf_->setPicture(image);
}

// Draws each ring at four times its size and shrinks it smoothly, which gives finer edges than
// drawing it small. A full ring in the dimmed colour comes first, then the arc for the percentage
// on top.
void TkarSeasonf::drawRings() {
    for (size_t k = 0; k < rings_.size(); ++k) {
        const StatRing& ring = report_.rings[k];
        const QRect place = rings_[k]->geometry();
        QImage big(place.size() * 4, QImage::Format_ARGB32_Premultiplied);
        {
            // The inner block ends the painter before the image is scaled.
            QPainter p(&big);
            p.drawPixmap(big.rect(), backgroundBehind(place));
            p.setRenderHint(QPainter::Antialiasing, true);
            // The 66 ring is 264 wide here, so the radius is 132 - 15 = 117. The pen of 30 reaches
            // 15 to both sides of it and just touches the edge; shrunk, it is 7.5 thick.
            const int radius = big.width() / 2 - 15;
            const QRect circle(big.width() / 2 - radius, big.height() / 2 - radius, 2 * radius, 2 * radius);
            // Without attempts there is no rate to show, and the ring is white instead of dimmed.
            p.setPen(QPen(ring.attempts ? bgr(dimmed_[size_t(ring.colour)]) : QColor(Qt::white), 30));
            p.drawEllipse(circle);
            if (ring.percent > 0) {
                p.setPen(QPen(rgb(kRingColours[size_t(ring.colour)]), 30, Qt::SolidLine, Qt::FlatCap));
                // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 90 *
                // 16 is the top and the minus sign makes it run clockwise. 25 percent gives 25 *
                // 3.6 * 16 = 1440, a quarter turn. Values above 100 are cut to one full turn.
                p.drawArc(circle, 90 * 16, -int(std::lround(std::min(ring.percent, 100) * 3.6 * 16)));
            }
        }
        QImage small = big.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        {
            // The text is written after the shrinking, at its final size, so that scaling does not
            // blur it.
            QPainter p(&small);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setFont(tahoma(-15, true));
            p.setPen(Qt::white);
            p.drawText(small.rect(), Qt::AlignCenter, QString::fromStdString(ring.text));
        }
        rings_[k]->setPicture(QPixmap::fromImage(small));
    }
}

// Places the two pairs of goal bars. goals holds the pairs one after the other: b = 0 reads
// entries 0 and 1 for home and away, b = 1 reads 2 and 3 for the halves.
void TkarSeasonf::placeBars() {
    const BarPair pairs[2] = {report_.venueBars, report_.halfBars};
    const QColor first(0, 108, 218), second(233, 102, 46);
    for (int b = 0; b < 2; ++b) {
        const BarPair& pair = pairs[b];
        const int left = 28, top = kBarTop[b];
        if (pair.firstShown) {
            auto* bar = new GoalBar(this, first, report_.goals[size_t(2 * b)]);
            bar->setObjectName(b == 0 ? "homeShape" : "firstShape");
            bar->setGeometry(left, top, pair.firstWidth, kBarHeight);
            bar->show();
            dynamic_.add(bar);
        }
        if (pair.secondShown) {
            auto* bar = new GoalBar(this, second, report_.goals[size_t(2 * b + 1)]);
            bar->setObjectName(b == 0 ? "awayShape" : "secondShape");
            // The offset counts from the pair's left edge: 100 puts the second bar at 128. A bar
            // the report does not show is not made at all.
            bar->setGeometry(left + pair.secondOffset, top, pair.secondWidth, kBarHeight);
            bar->show();
            dynamic_.add(bar);
        }
    }
}

void TkarSeasonf::addCompetitionRows() {
    for (const CompetitionRow& row : report_.competitions) {
        TImage* icon = makeImage(this, QRect(486, 134 + row.offset, 25, 25), true);
        loadIcon(icon, row.icon);
        dynamic_.add(icon);
        // The text starts at 519, or after a crest at 519 + 22 + 4 = 545. A winner without a
        // picture leaves it at 519, so no gap appears.
        int labelLeft = 519;
        if (row.hasWinner) {
            const QPixmap crest = crestOrFlag22(row.winnerId);
            if (!crest.isNull()) {
                TImage* image = makeImage(this, QRect(519, 132 + row.offset, 22, 22));
                image->setPicture(crest);
                dynamic_.add(image);
                labelLeft = 545;
            }
        }
        TSmoothLabel* name =
            makeSmoothLabel(this, {labelLeft, 134 + row.offset}, tahoma(-15, true),
                            QString::fromStdString(row.text), row.ownWinner ? kHighlightYellow : kWhite);
        name->setObjectName("competition_" + QString::fromStdString(row.cupId));
        dynamic_.add(name);
        // The optional target line goes 20 below the competition's name; the report's offset has
        // to leave room for it.
        if (!row.targetLine.empty()) {
            TSmoothLabel* target = makeSmoothLabel(this, {520, 154 + row.offset}, tahoma(-13),
                                                   QString::fromStdString(row.targetLine), kSilver);
            dynamic_.add(target);
        }
    }
}

// Builds the league table and the two lists of best players; fillSeason calls it only when the
// league has started.
void TkarSeasonf::addLeagueGrids() {
    const SeasonReport& r = report_;
    TMyGrid* table = makeHistoryGrid(this, "leagueTable", {28, 312}, kLeagueTableColumns, r.table, 20, -13,
                                     kLeagueTableRowsPerPage);
    for (int c = 0; c < int(kLeagueTableColumns.size()); ++c)
        table->setColAlignment(c, c == 2 ? TAlignment::LeftJustify : TAlignment::Center);
    // The team's own row is found by its text, so this name must be written as in the table's
    // cells.
    table->highlightText = historyTeamName(world(), r.teamId);
    dynamic_.add(table);
    if (!r.tablePages.empty()) {
        // Made at y 0 for now: makePageToggle first moves the grid to the page to be shown, and
        // only then is the height known that the toggle has to go under.
        TToggle* pages = makePageToggle(this, "tablePages", QRect(28, 0, table->width(), 20), r.tablePages,
                                        table, r.tablePage);
        pages->move(28, table->y() + table->height() + 4);  // under the page the grid opens on
        dynamic_.add(pages);
    }
    // Comes after alignment, highlight and page are set, since cells drawn ahead would not show
    // later changes.
    table->prerenderCells();
    table->show();
    struct ListSpec {
        const char* name;
        QPoint at;
        std::array<int, 3> widths;
        // Points into report_, which stays unchanged while the grids are built.
        const std::vector<BestListRow>* rows;
    } lists[2] = {{"topScorers", {850, 152}, {26, 136, 28}, &r.topScorers},
                  {"topGrades", {1063, 152}, {24, 136, 30}, &r.topGrades}};
    for (const ListSpec& l : lists) {
        GridRows rows;
        std::vector<std::string> own;
        for (const BestListRow& b : *l.rows) {
            rows.push_back(b.cells);
            // The second cell is the text to highlight the player's own people by, so each row
            // needs at least two cells.
            if (b.own) own.push_back(b.cells[1]);
        }
        TMyGrid* grid = makeHistoryGrid(this, l.name, l.at, l.widths, rows, 20, -13, 0);
        grid->colFont(2).bold = true;
        grid->highlightTexts = own;
        grid->prerenderCells();
        grid->show();
        dynamic_.add(grid);
    }
}

// Fills the records column in two blocks: five team records, then up to five bests of the season.
// The two small makers put what they create into dynamic_, so the next fill frees it.
void TkarSeasonf::addRecords() {
    const SeasonReport& r = report_;
    const QFont caption = tahoma(-13), value = tahoma(-13, true);
    auto label = [this](QPoint at, const QString& text, const QFont& font, uint32_t colour = kWhite) {
        TSmoothLabel* l = makeSmoothLabel(this, at, font, text, colour);
        dynamic_.add(l);
        return l;
    };
    auto icon = [this](QRect place, const std::string& name) {
        TImage* image = makeImage(this, place, true);
        loadIcon(image, name);
        dynamic_.add(image);
        return image;
    };
    for (int k = 0; k < 5; ++k) {
        const int top = kRecordTop + kRecordStep * k;
        const RecordRow& row = r.records[size_t(kRecordOrder[k])];
        icon(QRect(850, top, 20, 20), kRecordIcons[k]);
        label({876, top + 2}, QString::fromUtf8(kRecordCaptions[k]), caption);
        // Without a team there is no record yet: icon and caption stay and the rest of the row is
        // left blank.
        if (row.teamId < 1) continue;
        TImage* crest = makeImage(this, QRect(980, top, 20, 20), true);
        crest->setPicture(crestOrFlag22(row.teamId));
        dynamic_.add(crest);
        label({1004, top + 2}, QString::fromStdString(row.name), caption);
        if (kRecordOrder[k] == recordHighestAttendance) {
            label({1180, top + 2}, QString::fromStdString(row.value), value);
        } else if (kRecordOrder[k] == recordMostCards) {
            // Two counts follow, each written in black over its card picture, the second pair 30
            // to the right.
            const char* cards[2] = {"ico_zkarta", "ico_ckarta"};
            for (int c = 0; c < 2; ++c) {
                icon(QRect(1180 + 30 * c, top, 16, 22), cards[c]);
                label({1184 + 30 * c, top + 3}, QString::number(row.numbers[size_t(c)]), value, kBlack);
            }
        } else {
            // The remaining records are scores, shown as two digit pictures: 3 and 1 load
            // skore_24_3 at x 1180 and skore_24_1 at 1208.
            for (int c = 0; c < 2; ++c)
                icon(QRect(1180 + 28 * c, top - 1, 24, 24),
                     "skore_24_" + std::to_string(row.numbers[size_t(c)]));
        }
    }
    for (int k = 0; k < 5; ++k) {
        // Rows 3 and 4 are the best purchase and sale, left out when the season shows no trades.
        if (k >= 3 && !r.tradesShown) continue;
        // Goes on below the five records with a gap of 10: the first row is at 312 + 26 * 5 + 10 =
        // 452, the last at 556.
        const int top = kRecordTop + kRecordStep * (5 + k) + 10;
        // best is already in display order, so k is used directly, unlike the records above.
        const RecordRow& row = r.best[size_t(k)];
        icon(QRect(850, top, 20, 20), kBestIcons[k]);
        label({876, top + 2}, QString::fromUtf8(kBestCaptions[k]), caption);
        if (row.name.empty()) continue;
        label({980, top + 2}, QString::fromStdString(row.name), caption);
        label({1160, top + 2}, QString::fromStdString(row.value), value);
        if (!row.unit.empty()) label({1210, top + 3}, QString::fromStdString(row.unit), tahoma(-11), kSilver);
    }
}

void runSeasonReport(int32_t season) {
    // The season is clamped and set before the modal show, because showEvent fills the page from
    // shownSeason.
    runHistoryForm<TkarSeasonf>(
        [season](TkarSeasonf& f) { f.shownSeason = clampSeasonIndex(world(), season); });
}

}  // namespace kvr
