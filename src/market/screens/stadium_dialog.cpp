/*
 * Shows a team's stadium and lets the user order seats and improve the pitch and the facilities.
 * All changes go to the dialog's own `team`, which runStadiumDialog copies in before and out after
 * the run. The click handlers leave the rules and the changes to orderSeats and upgradeQuality,
 * and after a success call refreshSeats and refreshQuality to bring captions, buttons and the
 * limit bar in line with the team. The bar exists only while the dialog is shown.
 */
#include "market/screens/stadium_dialog.h"

#include <QMouseEvent>

#include "market/stadium_rules.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/formatting.h"

namespace kvr {

namespace {

// Also used for the fixed captions, whose pointers are dropped at once: the parent widget owns the
// label and deletes it.
TSmoothLabel* label(QWidget* parent, QRect r, const QString& caption = {}, bool bold = false) {
    auto* l = new TSmoothLabel(parent);
    l->setGeometry(r);
    l->setFont(tahoma(-14, bold));
    l->setFontColor(kWhite);
    l->setCaption(caption);
    return l;
}

TMenuButton* menuButton(QWidget* parent, const char* name, QRect r, const QString& caption) {
    auto* b = new TMenuButton(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFont(tahoma(-14, true));
    b->setFontColor(kWhite);
    b->setCaption(caption);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString euro(int64_t amount) {
    return QString::fromStdString(formatInt64(amount) + "€");
}

}  // namespace

Tstadionf::Tstadionf(QWidget* parent) : TGameDialog("Stadion", QSize(765, 440), parent) {
    setObjectName("stadionf");
    pozadi = new TImage(this);
    pozadi->setGeometry(0, 0, 765, 440);
    stadionImg = new TImage(this);
    stadionImg->setGeometry(16, 46, 284, 222);
    stadionImg->stretch = true;
    // Captions start at x, the values beside them at v, 150 pixels further right.
    const int x = 320, v = 470;
    label(this, QRect(x, 46, 150, 20), QString::fromUtf8("Název:"), true);
    stNazev = label(this, QRect(v, 46, 280, 20));
    label(this, QRect(x, 70, 150, 20), QString::fromUtf8("Kapacita:"), true);
    stKapacita = label(this, QRect(v, 70, 280, 20));
    label(this, QRect(x, 94, 150, 20), QString::fromUtf8("Postavit:"), true);
    postavit = label(this, QRect(v, 94, 280, 20));
    addBtn = menuButton(this, "addBtn", QRect(v, 118, 80, 26), "+500");
    removeBtn = menuButton(this, "removeBtn", QRect(v + 90, 118, 80, 26), "-500");
    // The seat line has its own row under the buttons: the limit it names shows beside "-500" too.
    seatPriceLbl = label(this, QRect(x, 148, 430, 20));
    label(this, QRect(x, 172, 150, 20), QString::fromUtf8("Kvalita trávníku:"), true);
    stTravnik = label(this, QRect(v, 172, 40, 20));
    zlhr = menuButton(this, "zlhr", QRect(v + 50, 169, 90, 25), QString::fromUtf8("zlepšit"));
    label(this, QRect(x, 198, 150, 20), QString::fromUtf8("Vybavení stadionu:"), true);
    stVybaveni = label(this, QRect(v, 198, 40, 20));
    zlvy = menuButton(this, "zlvy", QRect(v + 50, 195, 90, 25), QString::fromUtf8("zlepšit"));
    label(this, QRect(x, 224, 150, 20), QString::fromUtf8("Koeficient kvality:"), true);
    stkvalita = label(this, QRect(v, 224, 40, 20));
    label(this, QRect(x, 250, 150, 20), QString::fromUtf8("Máte na kontě:"), true);
    kontoLbl = label(this, QRect(v, 250, 280, 20));
    // The capacity limit's caption stands right over its bar; the three prices stand together under
    // their own caption below the bar, left of "zpět".
    limitCaption =
        label(this, QRect(16, 304, 350, 20), QString::fromUtf8("Limit kapacity daný koeficientem:"), true);
    limitCaption->setObjectName("limitCaption");
    const int prices = 396;
    pricesCaption = label(this, QRect(16, prices - 24, 200, 20), QString::fromUtf8("Ceny vstupenek"), true);
    pricesCaption->setObjectName("pricesCaption");
    leagueLbl = label(this, QRect(16, prices, 60, 20), "Liga");
    leaguel = label(this, QRect(80, prices, 80, 20));
    narPoharLbl = label(this, QRect(170, prices, 120, 20), QString::fromUtf8("Národní pohár"));
    natcupl = label(this, QRect(290, prices, 80, 20));
    cupsLbl = label(this, QRect(380, prices, 120, 20), QString::fromUtf8("Klubové poháry"));
    cupsl = label(this, QRect(500, prices, 80, 20));
    zpetBtn = menuButton(this, "zpetBtn", QRect(625, 390, 124, 38), QString::fromUtf8("zpět"));
    connect(addBtn, &TLabelBase::clicked, this, [this] { hyblatkoUpClick(); });
    connect(removeBtn, &TLabelBase::clicked, this, [this] { hyblatkoDownClick(); });
    // Both "zlepšit" buttons share one handler and differ only in the stadium part they pass.
    connect(zlhr, &TLabelBase::clicked, this, [this] { upgradeClick(partPitch); });
    connect(zlvy, &TLabelBase::clicked, this, [this] { upgradeClick(partFacilities); });
    connect(zpetBtn, &TLabelBase::clicked, this, [this] { finish(); });
}

void Tstadionf::dialogShown() {
    const World& w = world();
    // The stadium's own picture in the place of the shared dialog background, which the chrome
    // has put at the bottom just now.
    pozadi->setPicture(getBackground("stadion"));
    if (QWidget* shared = chrome()->findByName("pozadi")) pozadi->setGeometry(shared->geometry());
    // Directly below the photo. The photo was created before the labels and buttons, so these stay
    // above the background as well.
    pozadi->stackUnder(stadionImg);
    stNazev->setCaption(QString::fromStdString(team.stadiumName.str()));
    stKapacita->setCaption(QString::fromStdString(capacityText(team.capacity)));
    // The prices are kept in hundredths of a euro: 1200 is shown as 12€.
    leaguel->setCaption(QString("%1€").arg(team.ticketPrices[0] / 100));
    natcupl->setCaption(QString("%1€").arg(team.ticketPrices[1] / 100));
    cupsl->setCaption(QString("%1€").arg(team.ticketPrices[2] / 100));
    const bool cups = showsClubCupPrice(w);
    cupsLbl->setVisible(cups);
    cupsl->setVisible(cups);
    // Under the club's country code as the world writes its folders ("CZE"), as the team screen finds
    // it: the league's code is written in lower case.
    Picture p;
    loadStadiumPhoto(p, team.country.str(), team.key.str(), stadionImg->size());
    showPicture(stadionImg, p);
    std::vector<std::string> limits;
    // One entry for each coefficient from 2 to 20, so entry 0 stands for coefficient 2;
    // refreshQuality relies on this offset. A limit of 15000 would read "15k".
    for (int c = 2; c <= 20; ++c) limits.push_back(std::to_string(capacityLimit(c) / 1000) + "k");
    delete capacityLimitBar;
    capacityLimitBar = new TToggle(this, limits, false);
    capacityLimitBar->setObjectName("capacityLimitBar");
    capacityLimitBar->setGeometry(26, 330, width() - 47, 25);
    // The bar only displays: it takes no clicks, and its selection is set by refreshQuality.
    capacityLimitBar->setEnabled(false);
    capacityLimitBar->show();
    // Comes after the bar has been created, because it selects the current limit in it.
    refreshQuality();
    refreshSeats();
}

void Tstadionf::dialogClosing() {
    delete capacityLimitBar;
    // Set to null so that refreshQuality skips the bar and the delete in the next dialogShown has
    // nothing to do.
    capacityLimitBar = nullptr;
}

// The two buttons must be shown or hidden before the seat line, whose own visibility depends on
// theirs. isVisibleTo is asked rather than isVisible, which would be false for both buttons as
// long as the dialog itself is not on screen.
void Tstadionf::refreshSeats() {
    postavit->setCaption(QString::fromStdString(plannedSeatsText(team)));
    removeBtn->setVisible(canShowRemoveSeats(team));
    addBtn->setVisible(canShowAddSeats(team));
    seatPriceLbl->setCaption(QString::fromStdString(seatLineText(team)));
    // The price while neither button shows; the limit whenever it hides "+500".
    seatPriceLbl->setVisible(seatLimitText(team).has_value() ||
                             (!addBtn->isVisibleTo(this) && !removeBtn->isVisibleTo(this)));
    kontoLbl->setCaption(euro(team.money));
}

void Tstadionf::refreshQuality() {
    stTravnik->setCaption(QString::number(team.pitch));
    stVybaveni->setCaption(QString::number(team.facilities));
    // The coefficient shown is the plain sum: pitch 6 and facilities 7 give 13.
    stkvalita->setCaption(QString::number(int(team.pitch) + team.facilities));
    // The button goes away at level 10. Two tens make 20, the last coefficient the bar has an
    // entry for.
    zlhr->setVisible(team.pitch < 10);
    zlvy->setVisible(team.facilities < 10);
    if (capacityLimitBar) {
        capacityLimitBar->clearSelection();
        // Entry 0 is coefficient 2, so a coefficient of 13 selects entry 11.
        capacityLimitBar->selectItem(qualityCoefficient(team) - 2);
    }
    kontoLbl->setCaption(euro(team.money));
}

void Tstadionf::hyblatkoUpClick() {
    // The second argument is the direction, +1 to add and -1 to take back. When orderSeats returns
    // false, nothing is redrawn.
    if (orderSeats(team, +1)) refreshSeats();
}

void Tstadionf::hyblatkoDownClick() {
    if (orderSeats(team, -1)) refreshSeats();
}

// Both refreshes are needed after an upgrade: the first for the levels, the bar and the balance,
// the second because the seat texts and buttons are worked out from the same changed team.
void Tstadionf::upgradeClick(int part) {
    if (!upgradeQuality(world(), team, StadiumPart(part))) return;
    refreshQuality();
    refreshSeats();
}

void Tstadionf::mousePressEvent(QMouseEvent* e) {
    // The title bar drags the dialog.
    dragging_ = e->button() == Qt::LeftButton && e->position().y() < 36;
    // The distance from the window's corner to the cursor. Pressed at (500, 300) with the corner
    // at (400, 280) it is (100, 20); a move to (510, 300) then puts the corner at (410, 280).
    dragFrom_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    TGameDialog::mousePressEvent(e);
}

void Tstadionf::mouseMoveEvent(QMouseEvent* e) {
    // No release handler resets dragging_, so the held left button is tested as well; without that
    // the dialog could follow the cursor after the release.
    if (dragging_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - dragFrom_);
    TGameDialog::mouseMoveEvent(e);
}

// The copy back is unconditional and setCancelledAnswer does nothing, so changes are kept however
// the dialog is left.
void runStadiumDialog(Ttym& team) {
    Tstadionf dialog;
    dialog.team = team;
    dialog.runModal();
    team = dialog.team;
}

}  // namespace kvr
