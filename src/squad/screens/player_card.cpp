/*
 * Builds the card's widgets once, hidden, and refills them from a PlayerCardModel whenever the
 * card is opened or rebuilt. The opener sets the team, slot and view fields, then calls openCard,
 * which runs formShow and shows the card only if that succeeds. Button clicks go through
 * runAction, and shirt number edits through numberEditChange and saveNumberBtnClick; both paths
 * work on the card's own team and report changes through one callback. The model kept from the
 * last build also decides which actions a click may run.
 */
#include "squad/screens/player_card.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "core/error.h"
#include "core/strings.h"
#include "squad/card_deals.h"
#include "squad/loan_deals.h"
#include "ui/controls/colors.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/back_navigation.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/kit_pictures.h"
#include "world/debug_log.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

// Colours here are written blue first: 0x6B3A00 is #003A6B, the same blue as the number field's
// style sheet. bgr() turns them into Qt colours.
constexpr uint32_t kPanelColor = 0x6B3A00;
// The red is a shade lighter than pure, which reads on the card's dark blue as the green does.
constexpr uint32_t kRed = 0x4848FF, kGreen = 0x19FC00, kGrey = 0x999999;
// Text colours of the number field: green for a free number, yellow for a taken one, red for one
// that cannot be saved.
constexpr uint32_t kLightGreen = 0x80FF80, kLightYellow = 0x80FFFF, kLightRed = 0x8080FF;
// Status line i starts at 90 + 26 * i, so the first three are at 90, 116 and 142.
constexpr int kStatusTop = 90, kStatusStep = 26;

// Runs parallel to kButtonNames and buttons_: entry 5 is buy, "koupitBtn" and buttons_[5]. A new
// action needs an entry at the same position in both tables, and the array sizes and loops raised
// with it.
constexpr CardAction kActions[12] = {
    CardAction::contract, CardAction::list,  CardAction::withdraw, CardAction::loanOut,
    CardAction::release,  CardAction::buy,   CardAction::swap,     CardAction::loanIn,
    CardAction::sendBack, CardAction::watch, CardAction::unwatch,  CardAction::cancelTalks,
};
constexpr const char* kButtonNames[12] = {"smlouvaBtn", "prodatBtn",   "vzitTrhBtn",    "hostPoslatBtn",
                                          "uvolnitBtn", "koupitBtn",   "vymenitBtn",    "hostPrivestBtn",
                                          "vratitBtn",  "sledovatBtn", "nesledovatBtn", "odmitnoutBtn"};

// The fixed labels of the card.
const ControlRow kLabels[] = {
    {"nameLbl", ControlRow::Kind::label, QRect(95, 12, 0, 0), 20, true, ""},
    {"descLbl", ControlRow::Kind::label, QRect(121, 47, 0, 0), 11, false, ""},
    {"skillsLbl", ControlRow::Kind::label, QRect(21, 84, 0, 0), 30, true, ""},
    {"realSkillsLbl", ControlRow::Kind::label, QRect(21, 136, 0, 0), 14, true, ""},
    {"talentLbl", ControlRow::Kind::label, QRect(120, 138, 0, 0), 10, false, ""},
    {"cenaLbl", ControlRow::Kind::label, QRect(21, 166, 0, 0), 11, true, "Cena:"},
    {"priceLbl", ControlRow::Kind::label, QRect(95, 166, 0, 0), 11, false, ""},
    {"contractLbl1", ControlRow::Kind::label, QRect(21, 188, 0, 0), 11, true, "Smlouva:"},
    {"contractLengthLbl", ControlRow::Kind::label, QRect(95, 188, 0, 0), 11, false, ""},
    {"contractLbl2", ControlRow::Kind::label, QRect(21, 210, 0, 0), 11, true, "Plat:"},
    {"salaryLbl", ControlRow::Kind::label, QRect(95, 210, 0, 0), 11, false, ""},
    {"seasonLbl", ControlRow::Kind::label, QRect(21, 250, 0, 0), 12, true, ""},
    {"seasonCommentLbl", ControlRow::Kind::label, QRect(110, 252, 0, 0), 9, false, "Všechny soutěže (Liga)"},
    {"improveLbl", ControlRow::Kind::label, QRect(216, 80, 0, 0), 10, false, ""},
    {"cisloLbl", ControlRow::Kind::label, QRect(670, 236, 0, 0), 10, true, "Číslo dresu"},
    {"numberFakePnl", ControlRow::Kind::label, QRect(674, 260, 0, 0), 14, true, ""},
};

// Looks only among the form's direct children and gives null when the name is absent, so names in
// kLabels must match those used in the constructor.
TSmoothLabel* label(QWidget* form, const char* name) {
    return form->findChild<TSmoothLabel*>(name, Qt::FindDirectChildrenOnly);
}

// Makes one column per width in the list. Hover and highlighting are off because these grids only
// display values.
TMyGrid* makeGrid(QWidget* form, const char* name, QPoint at, std::initializer_list<int> widths) {
    auto* grid = new TMyGrid(form);
    grid->setObjectName(name);
    grid->hoverEnabled = false;
    grid->highlighting = false;
    grid->setFont(tahoma(-13));
    grid->setColCount(int(widths.size()));
    int c = 0;
    for (int width : widths) grid->setColWidth(c++, width);
    grid->setDefaultRowHeight(18);
    grid->move(at);
    return grid;
}

// Any colour other than red, green or grey falls through to white.
void setColor(TSmoothLabel* l, CardColor c) {
    l->setFontColor(c == CardColor::red     ? kRed
                    : c == CardColor::green ? kGreen
                    : c == CardColor::grey  ? kGrey
                                            : kWhite);
}

}  // namespace

// Creates every widget up front with no player data, so that later openings only change captions,
// pictures, places and visibility. The order matters in places: the labels must exist before they
// are looked up, and the background before the grids take their share of it.
ThracF::ThracF(QWidget* parent) : QWidget(parent) {
    setObjectName("hracF");
    setGeometry(415, 84, 842, 546);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(kPanelColor));
    setPalette(pal);

    pozadi = new PictureBox(this);
    pozadi->setObjectName("pozadi");
    pozadi->setGeometry(1, 1, 840, 544);
    pozadi->setPicture(getBackground("player"));
    teamShirtImg = makeImage(this, QRect(21, 14, 60, 60));
    teamShirtImg->setObjectName("teamShirtImg");
    flagImg = makeImage(this, QRect(95, 50, 21, 14));
    flagImg->setObjectName("flagImg");
    goldenBallImg = makeImage(this, QRect(300, 16, 35, 30));
    goldenBallImg->setObjectName("goldenBallImg");
    formImg = makeImage(this, QRect(95, 138, 20, 20));
    formImg->setObjectName("formImg");
    for (const ControlRow& row : kLabels) makeControl(this, row);
    nameLbl = label(this, "nameLbl");
    descLbl = label(this, "descLbl");
    skillsLbl = label(this, "skillsLbl");
    realSkillsLbl = label(this, "realSkillsLbl");
    talentLbl = label(this, "talentLbl");
    cenaLbl = label(this, "cenaLbl");
    priceLbl = label(this, "priceLbl");
    contractLbl1 = label(this, "contractLbl1");
    contractLengthLbl = label(this, "contractLengthLbl");
    contractLbl2 = label(this, "contractLbl2");
    salaryLbl = label(this, "salaryLbl");
    seasonLbl = label(this, "seasonLbl");
    seasonCommentLbl = label(this, "seasonCommentLbl");
    improveLbl = label(this, "improveLbl");
    cisloLbl = label(this, "cisloLbl");
    numberFakePnl = label(this, "numberFakePnl");
    // With automatic sizing off, the width that formShow works out for the comment holds, and a
    // longer text shrinks to fit it.
    seasonCommentLbl->setAutoSize(false);
    seasonCommentLbl->shrinkToFit = true;

    playerCloseBtn = new PictureBox(this);
    playerCloseBtn->setObjectName("playerCloseBtn");
    playerCloseBtn->setGeometry(806, 6, 30, 30);
    playerCloseBtn->setPicture(getIcon("player_close"));
    playerCloseBtn->setCursor(Qt::PointingHandCursor);
    connect(playerCloseBtn, &PictureBox::clicked, this, [this] { playerCloseBtnClick(); });

    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName("numberEdit");
    numberEdit->setGeometry(670, 258, 48, 30);
    numberEdit->setMaxLength(2);
    numberEdit->setFont(tahoma(-pointsToPixels(14), true));
    numberEdit->setStyleSheet("QLineEdit { background: #003A6B; color: white; border: 1px solid #6AA9E8; }");
    // The filter lets eventFilter see Enter and mouse releases before the field handles them.
    numberEdit->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so formShow can fill in the
    // number without starting the check or showing the save button.
    connect(numberEdit, &QLineEdit::textEdited, this, [this] { numberEditChange(); });
    saveNumberBtn =
        makeMenuButton(this, QRect(726, 256, 87, 34), " Uložit", [this] { saveNumberBtnClick(); });
    saveNumberBtn->setObjectName("saveNumberBtn");

    for (int i = 0; i < int(kCardStatusLines); ++i) {
        statusImgs[size_t(i)] = makeImage(this, QRect(670, kStatusTop + kStatusStep * i, 20, 20));
        statusImgs[size_t(i)]->setObjectName(QString("statusImg%1").arg(i + 1));
        statusLbls[size_t(i)] = makeSmoothLabel(this, QPoint(696, kStatusTop + kStatusStep * i + 1),
                                                tahoma(-pointsToPixels(10)), "");
        statusLbls[size_t(i)]->setObjectName(QString("statusLbl%1").arg(i + 1));
        // The card's right edge bounds a status line: a long one is drawn smaller, whole.
        statusLbls[size_t(i)]->setAutoSize(false);
        statusLbls[size_t(i)]->shrinkToFit = true;
        // The label starts at x 696 and stops 4 pixels before the card's edge: 842 - 4 - 696
        // leaves 142 pixels.
        statusLbls[size_t(i)]->resize(842 - 4 - statusLbls[size_t(i)]->x(), 20);
    }
    // All twelve buttons start at the same spot; formShow moves and shows just those the model
    // offers. The action is captured by value, since the loop variable is gone by the time of a
    // click.
    for (size_t i = 0; i < 12; ++i) {
        const CardAction action = kActions[i];
        buttons_[i] = makeMenuButton(this, QRect(kCardButtonLeft, kCardButtonBottom, 152, 38),
                                     cardActionCaption(action), [this, action] { runAction(action); });
        buttons_[i]->setObjectName(kButtonNames[i]);
    }

    historyGrid = makeGrid(this, "historyGrid", QPoint(216, 80), {70, 25, 35, 35, 45, 600});
    historyGrid->headerRows = 1;
    statsGrid = makeGrid(this, "statsGrid", QPoint(21, 278), {130, 60});
    // Each grid paints the part of the card's picture that lies behind it. The picture itself sits
    // at (1, 1), hence the added 1: the history grid at (216, 80) uses the offset (-215, -79).
    for (TMyGrid* g : {historyGrid, statsGrid})
        g->setBackground(pozadi->picture(), QPoint(-g->x() + 1, -g->y() + 1));
    hide();
}

ThracF::~ThracF() = default;

// Searches the action table for the button at the same index, and gives null for an action without
// an entry.
TMenuButton* ThracF::actionButton(CardAction action) const {
    for (size_t i = 0; i < 12; ++i)
        if (kActions[i] == action) return buttons_[i];
    return nullptr;
}

// Fills the card before showing it, so a half-built card never appears. formShow may already have
// registered the back handler when it throws, so the failure path removes it along with hiding the
// card.
bool ThracF::openCard() {
    setGeometry(415, 84, 842, 546);
    try {
        formShow();
    } catch (const Error& error) {
        // A card that cannot be built stays closed.
        debugLog({"Player card", error.what()});
        unregisterBackHandler(this);
        hide();
        return false;
    }
    show();
    raise();
    return true;
}

// Takes a fresh model and carries it over to the widgets. Widgets that depend on the model are
// hidden or reset first, because the same card is reused and would otherwise keep parts of the
// previous player. Several positions depend on captions set earlier in the method, so the order of
// the steps matters.
void ThracF::formShow() {
    const World& w = world();
    model_ = playerCardModel(w, team, slot, viewMode, preMatch);
    const PlayerCardModel& m = model_;

    // Photo or the plain background; label bitmaps redrawn only when it changes.
    const bool photo = backgroundCacheContains(toLower(m.photoName) + ".jpg");
    // A player without a cached photo shares the name "player" with all others like him, so moving
    // between two of them skips the redraw below.
    const std::string shown = photo ? m.photoName : "player";
    if (shown != lastPhoto) {
        QPixmap picture = getBackground(shown);
        if (photo) {
            try {
                picture =
                    overlayPngOnJpegPixmap(getIcon("player_overlay").toImage(), picture, PictureFormat::Jpeg);
            } catch (const Error&) {
                // A photo that is not a JPEG is shown without the overlay.
            }
        }
        pozadi->setPicture(picture);
        for (TSmoothLabel* l : findChildren<TSmoothLabel*>()) l->invalidateCache();
        historyGrid->setColWidth(5, 600);
        for (TMyGrid* g : {historyGrid, statsGrid})
            g->setBackground(pozadi->picture(), QPoint(-g->x() + 1, -g->y() + 1));
        lastPhoto = shown;
    }
    registerBackHandler(this, [this](QObject*) { playerCloseBtnClick(); });
    // Status lines and action buttons all start hidden; the loops at the end show again only what
    // the model lists.
    for (size_t i = 0; i < kCardStatusLines; ++i) {
        statusImgs[i]->hide();
        statusLbls[i]->hide();
    }
    for (TMenuButton* b : buttons_) b->hide();

    nameLbl->setCaption(m.name);
    descLbl->setCaption(m.description);
    flagImg->setVisible(!m.flagCode.empty());
    if (!m.flagCode.empty()) flagImg->setPicture(getCountryFlagByCode(m.flagCode, 14));
    // Without a flag the description moves left from 121 to 95, into the place the flag would
    // take.
    descLbl->move(m.flagCode.empty() ? 95 : 121, descLbl->y());

    QPixmap kit(60, 60);
    kit.fill(bgr(kPanelColor));
    if (m.kitSlot > 0) {
        QPainter p(&kit);
        drawPlayerKit(p, team, m.kitSlot);
    }
    teamShirtImg->setPicture(kit);

    goldenBallImg->setVisible(m.goldenBalls > 0);
    if (m.goldenBalls > 0) {
        // The balls are drawn side by side into one picture, 35 pixels each: three of them make it
        // 105 by 30.
        QPixmap balls(m.goldenBalls * 35, 30);
        balls.fill(bgr(kPanelColor));
        QPainter p(&balls);
        const QPixmap icon = getIcon("goldenball");
        for (int i = 0; i < m.goldenBalls; ++i) p.drawPixmap(35 * i, 0, icon);
        // Painting has to end before the pixmap is handed on, as the painter would otherwise still
        // be active on it.
        p.end();
        goldenBallImg->resize(balls.size());
        goldenBallImg->setPicture(balls);
        // The balls follow the name, so its caption must already be set for the width measured
        // here.
        goldenBallImg->move(nameLbl->x() + nameLbl->getTextWidth() + 10, 16);
    }
    seasonLbl->setCaption(m.seasonText);
    talentLbl->setCaption(m.talentText);
    talentLbl->setVisible(m.showTalent);

    skillsLbl->setCaption(m.skills);
    realSkillsLbl->setVisible(m.showRealSkills);
    formImg->setVisible(m.showRealSkills);
    if (m.showRealSkills) {
        realSkillsLbl->setCaption(m.realSkills);
        setColor(realSkillsLbl, m.realSkillsColor);
        formImg->setPicture(getIcon(m.formIcon));
        // The form icon stands 6 pixels after the text, which is why the caption is set first.
        formImg->move(realSkillsLbl->x() + realSkillsLbl->getTextWidth() + 6, formImg->y());
    }
    cenaLbl->setVisible(m.showPrice);
    priceLbl->setVisible(m.showPrice);
    priceLbl->setCaption(m.price);
    setColor(priceLbl, m.priceColor);
    contractLbl1->setVisible(m.showContract);
    contractLengthLbl->setVisible(m.showContract);
    contractLengthLbl->setCaption(m.contractText);
    contractLbl2->setCaption(m.salaryCaption);
    contractLbl2->setVisible(m.showContract && m.showSalary);
    salaryLbl->setVisible(m.showContract && m.showSalary);
    salaryLbl->setCaption(m.salaryText);
    seasonLbl->setVisible(m.showStats);
    seasonCommentLbl->setVisible(m.showStats);

    // The shirt number.
    const QString number = QString::number(m.shirtNumber);
    cisloLbl->setVisible(m.showNumber);
    // The number appears either in the editable field or in the plain label, never in both.
    numberEdit->setVisible(m.showNumber && m.numberEditable);
    numberFakePnl->setVisible(m.showNumber && !m.numberEditable);
    numberEdit->setText(number);
    // Puts the text back to white, in case an earlier edit left a warning colour. The save button
    // is hidden below for the same reason.
    numberEdit->setStyleSheet("QLineEdit { background: #003A6B; color: white; border: 1px solid #6AA9E8; }");
    numberFakePnl->setCaption(number);
    saveNumberBtn->hide();

    // History.
    historyGrid->setRowCount(int(m.history.size()) + 1);
    const char* headers[6] = {"Sezóna", "Z", "G", "Zn", "FS/TS", "Klub(y)"};
    for (int c = 0; c < 6; ++c) historyGrid->setCell(c, 0, headers[c]);
    // The club column fits its widest text within limits: a text of 100 pixels gives 104, one of
    // 300 is cut to 220, and without wider texts it is 46 + 4 = 50.
    int clubWidth = 46;
    for (size_t r = 0; r < m.history.size(); ++r) {
        for (int c = 0; c < 6; ++c) historyGrid->setCell(c, int(r) + 1, m.history[r][size_t(c)]);
        clubWidth = std::max(clubWidth,
                             smoothTextWidth(historyGrid->font(), QString::fromStdString(m.history[r][5])));
    }
    historyGrid->setColWidth(5, std::min(clubWidth + 4, 220));
    historyGrid->setDefaultRowHeight(m.historyRowHeight);
    historyGrid->fitWidth();
    // The height counts the header row as well: nine seasons at a row height of 18 give 10 * 18 =
    // 180.
    historyGrid->resize(historyGrid->width(), (int(m.history.size()) + 1) * m.historyRowHeight);
    historyGrid->clearCellCache();
    historyGrid->setVisible(!m.history.empty());
    improveLbl->setVisible(m.showImprove);
    improveLbl->setCaption(m.improve);
    improveLbl->move(historyGrid->x(), historyGrid->y() + historyGrid->height() + 4);
    // A long career's history reaches down beside the season's comment: the comment then takes the
    // room left of it, drawn smaller.
    const bool besideHistory =
        !historyGrid->isHidden() && historyGrid->geometry().bottom() >= seasonCommentLbl->y();
    // isHidden is asked above because the card itself may still be hidden during the build, when
    // isVisible would be false for every child. With rows of 18, nine seasons and the header end
    // at y 259, below the comment's top at 252, so the comment stops at 212 and is 102 pixels
    // wide; otherwise it may run to 838.
    const int commentRight = besideHistory ? historyGrid->x() - 4 : width() - 4;
    seasonCommentLbl->resize(commentRight - seasonCommentLbl->x(), seasonCommentLbl->height());

    statsGrid->setVisible(m.showStats);
    if (m.showStats) {
        statsGrid->setRowCount(int(m.stats.size()));
        for (size_t r = 0; r < m.stats.size(); ++r) {
            statsGrid->setCell(0, int(r), m.stats[r].first);
            statsGrid->setCell(1, int(r), m.stats[r].second);
        }
        statsGrid->fitWidth();
        statsGrid->fitHeight();
        statsGrid->clearCellCache();
    }

    // Status lines beyond the ones created in the constructor are left out.
    for (size_t i = 0; i < m.status.size() && i < kCardStatusLines; ++i) {
        statusImgs[i]->setPicture(getIcon(m.status[i].icon));
        statusLbls[i]->setCaption(m.status[i].text);
        statusImgs[i]->show();
        statusLbls[i]->show();
    }
    // The model gives each offered button its height on the card. An action added to the model
    // needs its entry in kActions, through which the button is found.
    for (const CardButton& b : m.buttons) {
        TMenuButton* button = actionButton(b.action);
        button->move(kCardButtonLeft, b.top);
        button->show();
        button->raise();
    }
    // Children that were never explicitly shown or hidden are shown now, while those hidden on
    // purpose above keep their state.
    for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->testAttribute(Qt::WA_WState_ExplicitShowHide)) c->show();
}

// The card is already closed when the callback runs, so the opener may act on it, for instance by
// opening it for another player.
void ThracF::playerCloseBtnClick() {
    closeSilently();
    if (closeCallback_) closeCallback_();
}

void ThracF::closeSilently() {
    unregisterBackHandler(this);
    hide();
}

// Rebuilds in place without hiding first. When the build fails, openCard has hidden the card, so
// the opener is told as for an ordinary close.
void ThracF::playerCloseBtnClick2() {
    unregisterBackHandler(this);
    if (!openCard() && closeCallback_) closeCallback_();
}

// Hands over the card's whole team copy; without a callback the change stays in that copy.
void ThracF::reportChange() {
    if (changeCallback_) changeCallback_(team);
}

void ThracF::runAction(CardAction action) {
    // Each click is checked against the buttons the card offers now.
    const bool offered = std::any_of(model_.buttons.begin(), model_.buttons.end(),
                                     [&](const CardButton& b) { return b.action == action; });
    // A click is ignored once the card is hidden or the action is no longer in the current model.
    if (!offered || isHidden()) return;
    World& w = world();
    CardOutcome out;
    // An Error ends the action with a message, and neither the callback nor the rebuild runs.
    try {
        out = runCardAction(w, team, slot, action, teamLeague);
    } catch (const Error& error) {
        debugLog({"Player card", error.what()});
        showMessageBox("Chyba", error.what(), "OK");
        return;
    }
    // The opener learns of the change before the card closes or is rebuilt. If its callback hides
    // the card, the isVisible check below keeps it from being opened again.
    if (out.changed) reportChange();
    // Talks filed on the user's club change the card too (its status lines and buttons).
    if (out.playerLeft)
        playerCloseBtnClick();
    else if (isVisible())
        playerCloseBtnClick2();
}

// Checks the typed text on every edit and shows the answer in its colour. A taken number can still
// be saved; an unchanged or unusable one offers no save button.
void ThracF::numberEditChange() {
    const ShirtNumberState state = shirtNumberState(team, slot, numberEdit->text().toStdString());
    const uint32_t color = state == ShirtNumberState::unchanged ? kWhite
                           : state == ShirtNumberState::free    ? kLightGreen
                           : state == ShirtNumberState::taken   ? kLightYellow
                                                                : kLightRed;
    numberEdit->setStyleSheet(
        QString("QLineEdit { background: #003A6B; color: %1; border: 1px solid #6AA9E8; }")
            .arg(bgr(color).name()));
    saveNumberBtn->setVisible(state == ShirtNumberState::free || state == ShirtNumberState::taken);
}

void ThracF::saveNumberBtnClick() {
    // The state is worked out again from the text at the time of saving, so the save does not rely
    // on the button's visibility.
    const ShirtNumberState state = shirtNumberState(team, slot, numberEdit->text().toStdString());
    if (state != ShirtNumberState::free && state != ShirtNumberState::taken) return;
    // Slots count from 1, so 0, the value before an opener sets one, is rejected along with
    // anything past the squad.
    if (slot < 1 || slot > kSquadSize) return;
    // The field takes two characters at most, so the number is no more than 99 and fits int8_t,
    // which ends at 127.
    team.players[size_t(slot)].shirtNumber = int8_t(numberEdit->text().toInt());
    numberEdit->setStyleSheet("QLineEdit { background: #003A6B; color: white; border: 1px solid #6AA9E8; }");
    // Takes the focus out of the number field once the number is stored.
    setFocus();
    saveNumberBtn->hide();
    reportChange();
}

// Enter saves only while the save button is visible, and is then consumed; otherwise it goes on to
// the field as usual.
bool ThracF::eventFilter(QObject* o, QEvent* e) {
    if (o == numberEdit) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && saveNumberBtn->isVisible()) {
                saveNumberBtnClick();
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // Selecting on release, not on press, keeps the press from replacing the selection
            // with a cursor. The next digit typed then replaces the old number.
            numberEdit->selectAll();
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace kvr
