/*
 * Shows both teams and lets the user rearrange his own side, leaving every decision to the
 * TacticsRules object. The constructor builds the widgets that need no team data, and the first
 * showEvent adds the boards, benches and bars. An edit runs from a drag or button into a rules
 * call, and refreshAfterChange then redraws from the rules' state. A drag is a press, moves and a
 * release that share draggedBenchSlot_ or draggedRole_ and the board's blocked targets. The style
 * and attack bars are read only in formClose, which runs once rules.confirm() agrees.
 */
#include "match/screens/tactics_screen.h"

#include <QCloseEvent>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "match/screens/interaction_screen.h"
#include "ui/controls/colors.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/kit_pictures.h"
#include "ui/squad/role_icons.h"
#include "ui/squad/team_formation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/squad_tactics.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr const char* kNoMore = "Všechna střídání byla již využita";

QFont labelFont(int points, bool bold = true) {
    return makeFont("Tahoma", -pointsToPixels(points), bold);
}

TSmoothLabel* smoothLabel(QWidget* parent, QRect r, int points, const QString& caption = {},
                          TAlignment a = TAlignment::LeftJustify) {
    auto* l = new TSmoothLabel(parent);
    l->setGeometry(r);
    l->setFont(labelFont(points));
    l->setFontColor(kWhite);
    l->setAlignment(a);
    l->setCaption(caption);
    return l;
}

TImage* image(QWidget* parent, QRect r, const QPixmap& picture, bool stretch = false) {
    auto* i = new TImage(parent);
    i->setGeometry(r);
    i->stretch = stretch;
    i->setPicture(picture);
    return i;
}

// The suffix goes on national teams only, and only while an age limit above 0 is in force; its
// text is the same whatever the limit. It is added after the upper-casing.
QString teamTitle(const Ttym& team) {
    QString name = qs(team.name.str()).toUpper();
    if (isNationalTeam(team.id) && nationalAgeLimit() > 0) name += " U21";
    return name;
}

// National teams are tested first and take their picture by country. For the others, an underscore
// in the key means the picture key is worked out from the team's name; otherwise the key itself is
// used.
void loadTeamCrest(TImage* img, const Ttym& team) {
    const std::string country = team.country.str(), key = team.key.str();
    if (isNationalTeam(team.id))
        loadFolderPngImage(img, "asoc50", country);
    else if (key.find('_') != std::string::npos)
        loadCrestImage(img, "znaky50", country, pictureKeyRegio(team.name.str()));
    else
        loadCrestImage(img, "znaky50", country, key);
}

}  // namespace

// rules is built from the session before the body runs. userTeamId_ is kept as well because
// nahledBtnClick passes it on to the interaction screen.
TtacticsF::TtacticsF(QWidget* parent, TacticsSession& session, int32_t userTeamId)
    : QWidget(parent), rules(session, userTeamId), userTeamId_(userTeamId) {
    setObjectName("tacticsF");
    setGeometry(0, 0, 1280, 720);
    buildControls();
    hide();
}

TtacticsF::~TtacticsF() = default;

// Positions are fixed for a 1280 by 720 screen. Siblings created later lie above earlier ones in
// Qt, so the order here is also the stacking order: the captions must come after the panels they
// stand on.
void TtacticsF::buildControls() {
    pozadi =
        setUpFullScreen(this, "tacticsF", [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    pozadi->setPicture(getBackground("taktika"));
    heading = image(this, QRect(0, 0, 1280, 60), getIcon("panel"), true);
    tym1Lbl = smoothLabel(this, QRect(100, 20, 500, 27), 20);
    shirt1Img = image(this, QRect(30, 9, 50, 50), {});
    tym2Lbl = smoothLabel(this, QRect(690, 20, 500, 27), 20, {}, TAlignment::RightJustify);
    shirt2Img = image(this, QRect(1200, 9, 50, 50), {});
    const QPixmap clock = getIcon("casomira");
    // A picture that failed to load has size 0 by 0; expandedTo keeps the widget at least one
    // pixel each way.
    casomira = image(this, QRect(QPoint(591, 21), clock.size().expandedTo(QSize(1, 1))), clock);
    Lmin = smoothLabel(this, QRect(617, 20, 60, 36), 21);
    execImg = image(this, QRect(588, 136, 53, 312), getIcon("exekutori-taktika"));
    static constexpr QRect kLabelRect[4] = {QRect(596, 178, 34, 33), QRect(598, 257, 32, 33),
                                            QRect(596, 334, 37, 33), QRect(596, 413, 37, 33)};
    // The position in this list is the role number used by executorLbls and the handlers, and it
    // is cast to TeamRole when the rules are asked, so the order must stay the same everywhere.
    executorImgs =
        makeRoleIcons(this, {QPoint(598, 144), QPoint(598, 224), QPoint(598, 301), QPoint(598, 380)},
                      {[this](int role, QPoint grabbed) { executorPress(role, grabbed); },
                       [this](QPoint at) { dragMove(at); }, [this] { executorRelease(); }});
    for (int role = 0; role < 4; ++role) {
        executorLbls[size_t(role)] =
            smoothLabel(this, kLabelRect[role], role == 0 ? 30 : 19, "--", TAlignment::Center);
        fitRoleNumberLabel(executorLbls[size_t(role)], kLabelRect[role]);
    }
    autoExecBtn = makeAutoRolesButton(this, QPoint(598, 454), [this] { autoExecBtnClick(); });
    panelL = image(this, QRect(30, 510, 560, 110), getIcon("panel"), true);
    panelR = image(this, QRect(690, 510, 560, 110), getIcon("panel"), true);
    // The second side is the first one shifted right. For s = 1 the message starts at 30 + 660 =
    // 690, where panelR begins, and the bar captions at 30 + 702 = 732.
    for (int s = 0; s < 2; ++s) {
        noMore[size_t(s)] =
            smoothLabel(this, QRect(30 + 660 * s, 553, 560, 36), 19, kNoMore, TAlignment::Center);
        noMore[size_t(s)]->hide();
        // The room left of the bars holds "Útočnost %:" whole at 13 points at most.
        smoothLabel(this, QRect(30 + 702 * s, 647, 96, 25), 13, "Útočnost %:");
        smoothLabel(this, QRect(30 + 702 * s, 677, 96, 25), 13, "Herní styl:");
    }
    pokrBtn = new TMenuButton(this);
    pokrBtn->setGeometry(570, 659, 144, 38);
    pokrBtn->setFont(labelFont(16));
    QObject::connect(pokrBtn, &TLabelBase::clicked, this, [this] { pokrBtnClick(); });
    undoBtn = new TMenuButton(this);
    undoBtn->setGeometry(570, 673, 144, 38);
    undoBtn->setCaption(QString("zrušit změny"));
    undoBtn->hide();
    QObject::connect(undoBtn, &TLabelBase::clicked, this, [this] { undoBtnClick(); });
    nahledBtn = new TMenuButton(this);
    nahledBtn->setGeometry(872, 648, 81, 38);
    nahledBtn->setCaption(QString("NÁHLED"));
    nahledBtn->hide();
    QObject::connect(nahledBtn, &TLabelBase::clicked, this, [this] { nahledBtnClick(); });
    interakceBtn = new TDragImage(this);
    interakceBtn->setGeometry(608, 534, 64, 64);
    interakceBtn->setPicture(getIcon("interakce"));
    interakceBtn->setCursor(Qt::PointingHandCursor);
    interakceBtn->onMouseEnter = [](TEnterLeaveImage* s) { s->setPicture(getIcon("interakce_over")); };
    interakceBtn->onMouseLeave = [](TEnterLeaveImage* s) { s->setPicture(getIcon("interakce")); };
    interakceBtn->onClick = [this](TDragImage*) { nahledBtnClick(); };
}

// The guard matters because a further show event would create the boards, benches and bars a
// second time. Team data is read here and not in the constructor.
void TtacticsF::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    canClose_ = false;
    if (parentWidget()) {
        parentWidget()->setEnabled(true);
        setGeometry(parentWidget()->rect());
    }
    raise();
    layoutExecutors();
    setContinueCaption();
    const int minute = rules.minute();
    // Minutes past 120 are shown as 120: minute 45 reads "45." and minute 123 reads "120.".
    Lmin->setCaption(minute > 120 ? QString("120.") : QString("%1.").arg(minute));
    tym1Lbl->setCaption(teamTitle(rules.team(1)));
    tym2Lbl->setCaption(teamTitle(rules.team(2)));
    loadTeamCrest(shirt1Img, rules.team(1));
    loadTeamCrest(shirt2Img, rules.team(2));

    tacticsBoards[0] = new TTeamFormation(this, rules.team(1));
    // The second board is created from the first one's kit letters, so the first board has to
    // exist by now.
    tacticsBoards[1] = TTeamFormation::CreateAgainstKit(this, tacticsBoards[0]->kitLetters(), rules.team(2));
    // The order is a contract: styleItemOf selects an item by its index, and formClose hands the
    // selected index to rules.close.
    static const std::vector<std::string> kStyles = {" Normální", "Přihrávky", "Centry", "Průniky"};
    std::vector<std::string> attack;
    // Eleven items, "0" to "100", where item i stands for i * 10 percent.
    for (int i = 0; i <= 10; ++i) attack.push_back(std::to_string(i * 10));
    for (int s = 0; s < 2; ++s) {
        TTeamFormation* board = tacticsBoards[size_t(s)];
        board->showFitness = true;
        board->matchMode = true;
        board->setGeometry(30 + 660 * s, 80, 560, 430);
        board->show();
        for (int k = 0; k < 5; ++k) {
            auto* bench = new TDragImage(this);
            bench->setGeometry(30 + 660 * s + 110 * k, 510, 120, 118);
            // The tag carries the bench place, 0 to 4, to benchPress; adding kFirstSubstituteSlot
            // gives the player's slot in the team.
            bench->tag = k;
            // Only the user's bench gets drag handlers. When side() is -1 neither bench matches.
            if (s == side()) {
                bench->setCursor(Qt::PointingHandCursor);
                bench->onPress = [this](TDragImage* b, QPoint) { benchPress(b->tag); };
                // The point arrives in the bench picture's coordinates, while dragMove expects the
                // form's.
                bench->onMove = [this](TDragImage* b, QPoint at) { dragMove(b->mapTo(this, at)); };
                bench->onRelease = [this](TDragImage*, QPoint) { benchRelease(); };
            }
            benchImages[size_t(s)][size_t(k)] = bench;
            // The board of this side already exists, and drawBenchPlayer takes the kit path from
            // it.
            drawBenchPlayer(s, k);
        }
        const Ttym& team = rules.team(s + 1);
        styleToggles[size_t(s)] = new TToggle(this, kStyles, false);
        styleToggles[size_t(s)]->setGeometry(128 + 702 * s, 675, 420, 25);
        styleToggles[size_t(s)]->selectItem(styleItemOf(team.style.str()));
        attackToggles[size_t(s)] = new TToggle(this, attack, false);
        attackToggles[size_t(s)]->setGeometry(128 + 702 * s, 645, 420, 25);
        // Integer division drops the units, so an aggression of 57 selects item 5, "50". The clamp
        // keeps values outside 0 to 100 on an existing item.
        attackToggles[size_t(s)]->selectItem(std::clamp(int(team.aggression) / 10, 0, 10));
        for (TToggle* bar : {styleToggles[size_t(s)], attackToggles[size_t(s)]}) {
            const bool mine = s == side();
            bar->setEnabled(mine);
            bar->dimmed = !mine;
            bar->show();
        }
    }
    // This comes after the loop because it redraws both sides' benches, which must all have been
    // created.
    refreshAfterChange();
    if (rules.canEdit()) {
        TTeamFormation* board = tacticsBoards[size_t(side())];
        board->enableDragging();
        board->setSwapCallback([this](int a, int b) {
            // The rules may refuse a swap; the screen is redrawn only when they accept it.
            if (rules.swapStarters(a, b)) refreshAfterChange();
        });
    }
}

// The role column moves 51 pixels right for the away side: the strip sits at x = 588 for home and
// 639 for away. The x values are absolute, so repeated calls don't add up, and a missing side (-1)
// is treated as home to keep the sum valid.
void TtacticsF::layoutExecutors() {
    const bool visible = rules.canEdit();
    const int s = std::max(0, side());
    execImg->move(588 + 51 * s, execImg->y());
    execImg->setVisible(visible);
    for (int role = 0; role < 4; ++role) {
        executorImgs[size_t(role)]->move(598 + 51 * s, executorImgs[size_t(role)]->y());
        executorLbls[size_t(role)]->move(598 + 51 * s, executorLbls[size_t(role)]->y());
        executorImgs[size_t(role)]->setVisible(visible);
        executorLbls[size_t(role)]->setVisible(visible);
    }
    autoExecBtn->move(598 + 51 * s, autoExecBtn->y());
}

// The automatic button is hidden first, so the early return for a screen that can't be edited
// leaves it hidden. Otherwise it shows only while some role has no player; a number of 0 or less
// is displayed as "--".
void TtacticsF::refreshExecutors() {
    autoExecBtn->hide();
    if (!rules.canEdit()) return;
    const RoleNumbers& numbers = rules.refreshRoles();
    for (int role = 0; role < 4; ++role) {
        const int n = numbers.number[size_t(role)];
        executorLbls[size_t(role)]->setCaption(n > 0 ? QString::number(n) : QString("--"));
    }
    autoExecBtn->setVisible(numbers.anyMissing());
}

// s counts sides from 0, while the rules count them from 1. The picture is drawn afresh on each
// call, and a slot with an empty name yields a fully transparent one, which wipes whoever was
// there before.
void TtacticsF::drawBenchPlayer(int s, int k) {
    TDragImage* bench = benchImages[size_t(s)][size_t(k)];
    if (!bench) return;
    const int side1 = s + 1;
    bench->setVisible(rules.benchShown(side1, k));
    QImage picture(120, 110, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const Ttym& team = rules.team(side1);
    const Thrac& p = team.players[size_t(kFirstSubstituteSlot + k)];
    if (!p.name.empty()) {
        // The painter lives only inside this block, so it has finished with the image before
        // QPixmap::fromImage reads it.
        QPainter painter(&picture);
        // Taking the path from the board dresses the bench in the same kit as the starters.
        const std::filesystem::path kit =
            tacticsBoards[size_t(s)] ? tacticsBoards[size_t(s)]->kitPath() : std::filesystem::path();
        drawPlayerKitFromFile(painter, team, kFirstSubstituteSlot + k, 27, 8, kit);
        painter.drawPixmap(65, 52, getIcon("post_" + p.position.str()));
        const QFont bold = tahoma(-13, true), regular = tahoma(-13), small = tahoma(-11, true);
        const QString surname = fitName(qs(playerSurname(p.name.str())), bold, 110);
        painter.setPen(Qt::white);
        painter.setFont(bold);
        // The surname is centred on x = 57: a text 80 pixels wide starts at 17. fitName has
        // already been given 110 pixels as its limit.
        paintText(painter, 57 - smoothTextWidth(bold, surname) / 2, 70, 4, surname);
        // Each skill is hidden on its own, so a player can show as "?/64".
        const QString skills = QString("%1/%2")
                                   .arg(isPhysicalSkillHidden(p) ? QString("?") : QString::number(p.fs))
                                   .arg(isTechnicalSkillHidden(p) ? QString("?") : QString::number(p.ts));
        painter.setFont(regular);
        paintText(painter, 14, 87, 4, skills);
        painter.drawPixmap(52, 87, formIcon(formToModifier(p.form) + 2));
        painter.drawPixmap(68, 89, batteryIcon(batteryBandOf(p.condition)));
        const int condition = conditionPercent(p.condition);
        painter.setFont(small);
        painter.setPen(Qt::black);
        // The three digits of 100 start 6 pixels further left than shorter numbers.
        paintText(painter, condition == 100 ? 70 : 76, 89, 4, QString::number(condition));
    }
    bench->setPicture(QPixmap::fromImage(picture));
}

void TtacticsF::setContinueCaption() {
    const TacticsContinue state = rules.continueState();
    pokrBtn->setCaption(qs(tacticsContinueCaption(state)));
    // The continue button is 38 high. At 628 it ends at 666, above undoBtn, which starts at 673;
    // at 659 it would reach 697 and overlap it.
    pokrBtn->move(pokrBtn->x(), state == TacticsContinue::confirm ? 628 : 659);
    pokrBtn->invalidateCache();
    undoBtn->setVisible(rules.undoOffered());
}

// The common redraw after an edit. side() may be -1, so it serves as an index only behind canEdit,
// which must be false when the user has no side. The opponent's board is not updated here, because
// edits on this screen don't change it.
void TtacticsF::refreshAfterChange() {
    if (rules.canEdit()) tacticsBoards[size_t(side())]->updateTeam(rules.team(rules.userSide()));
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 5; ++k) drawBenchPlayer(s, k);
        noMore[size_t(s)]->setVisible(rules.substitutionsUsedUp(s + 1));
    }
    setContinueCaption();
    refreshExecutors();
}

// --- dragging substitutes and icons ---

void TtacticsF::benchPress(int k) {
    if (!rules.canEdit()) return;
    // The slot is remembered until benchRelease; 0 means that no bench drag is running, so a real
    // bench slot must never be 0.
    draggedBenchSlot_ = kFirstSubstituteSlot + k;
    TTeamFormation* board = tacticsBoards[size_t(side())];
    const std::array<bool, 12> blocked = rules.blockedTargets(draggedBenchSlot_);
    // The array is indexed by starter slot, and slots count from 1, so entry 0 is skipped. Blocks
    // stay on the board until the release removes them.
    for (int s = 1; s <= kLastStarterSlot; ++s)
        if (blocked[size_t(s)]) board->blockDropTarget(s);
    board->update();
    const Ttym& team = rules.team(rules.userSide());
    const Thrac& p = team.players[size_t(draggedBenchSlot_)];
    // Players with position "B" get a black patch with a white number instead of the kit's
    // colours.
    const uint32_t patch = p.position == "B" ? kBlack : board->kitColour();
    const uint32_t text = p.position == "B" ? kWhite : board->kitTextColour();
    // The cursor shows the dragged player's shirt number. Its hot spot is at 15, 15 in the
    // picture, the point Qt reports as the mouse position.
    benchImages[size_t(side())][size_t(k)]->setCursor(
        QCursor(shirtNumberCursor(patch, text, p.shirtNumber), 15, 15));
}

// Shared by bench and role drags, and ignored when neither is running. Points are turned into the
// board's own coordinates: with the board at 690, 80, the form point 700, 100 becomes 10, 20.
// Points outside the board are not passed on.
void TtacticsF::dragMove(QPoint atForm) {
    if (!rules.canEdit() || (draggedBenchSlot_ == 0 && draggedRole_ < 0)) return;
    TTeamFormation* board = tacticsBoards[size_t(side())];
    if (board->geometry().contains(atForm))
        board->trackDropTarget(atForm.x() - board->x(), atForm.y() - board->y());
}

void TtacticsF::benchRelease() {
    if (!rules.canEdit() || draggedBenchSlot_ == 0) return;
    const int bench = draggedBenchSlot_;
    // The drag is ended before anything else happens, with the slot kept in a local, so a repeated
    // release finds 0 and returns.
    draggedBenchSlot_ = 0;
    TTeamFormation* board = tacticsBoards[size_t(side())];
    benchImages[size_t(side())][size_t(bench - kFirstSubstituteSlot)]->setCursor(Qt::PointingHandCursor);
    // A target of 0 or less means the drop hit no starter. The target is taken before the blocks
    // set by benchPress are lifted, and all of them are lifted whether or not the substitution
    // goes through.
    const int target = board->takeDropTarget();
    for (int s = 0; s <= kLastStarterSlot; ++s) board->unblockDropTarget(s);
    board->update();
    if (target > 0 && rules.bringOn(bench, target)) refreshAfterChange();
}

void TtacticsF::executorPress(int role, QPoint grabbed) {
    if (!rules.canEdit()) return;
    // Role 0 is a real role, so -1 marks the idle state here, unlike the 0 used for bench drags.
    draggedRole_ = role;
    TTeamFormation* board = tacticsBoards[size_t(side())];
    const std::array<bool, 12> blocked = rules.blockedRoleTargets(TeamRole(role));
    for (int s = 1; s <= kLastStarterSlot; ++s)
        if (blocked[size_t(s)]) board->blockDropTarget(s);
    board->update();
    showRoleDragCursor(executorImgs[size_t(role)], grabbed);
}

// Follows the same steps as benchRelease: end the drag, restore the cursor, take the target, lift
// the blocks, and only then ask the rules. A refused drop leaves the roles as they were.
void TtacticsF::executorRelease() {
    if (!rules.canEdit() || draggedRole_ < 0) return;
    const int role = draggedRole_;
    draggedRole_ = -1;
    endRoleDragCursor(executorImgs[size_t(role)]);
    TTeamFormation* board = tacticsBoards[size_t(side())];
    const int target = board->takeDropTarget();
    for (int s = 0; s <= kLastStarterSlot; ++s) board->unblockDropTarget(s);
    board->update();
    if (target > 0 && rules.dropRole(TeamRole(role), target)) refreshAfterChange();
}

// --- buttons ---

void TtacticsF::autoExecBtnClick() {
    rules.fillMissingRoles();
    refreshAfterChange();
    // Hidden after the refresh on purpose: refreshExecutors shows the button again if a role is
    // still missing, and this line overrides that until the next refresh.
    autoExecBtn->hide();
}

void TtacticsF::undoBtnClick() {
    rules.undo();
    refreshAfterChange();
}

void TtacticsF::nahledBtnClick() {
    // The interaction screen works on a copy. If this side can't be edited, the copy is dropped,
    // so the user may look without changing anything; otherwise takeBack brings it into the rules.
    TacticsSession work = rules.session();
    std::array<std::filesystem::path, 2> kits;
    for (int s = 0; s < 2; ++s)
        if (tacticsBoards[size_t(s)]) kits[size_t(s)] = tacticsBoards[size_t(s)]->kitPath();
    const bool substituted = runInteractionScreen(work, kits, userTeamId_);
    if (!rules.canEdit()) return;
    rules.takeBack(work, substituted);
    // Both boards are updated here because refreshAfterChange covers only the user's own.
    for (int s = 0; s < 2; ++s)
        if (tacticsBoards[size_t(s)]) tacticsBoards[size_t(s)]->updateTeam(rules.team(s + 1));
    refreshAfterChange();
}

void TtacticsF::pokrBtnClick() {
    if (closed_) return;
    // The refresh runs whatever confirm answers, because the call may change what the button and
    // benches have to show. If the answer is false, the screen stays open with its new caption.
    canClose_ = rules.confirm();
    refreshAfterChange();
    if (!canClose_) return;
    formClose();
}

// The bars have no change callbacks, so their selection reaches the rules only here. Without a
// user side the home bars are read. closed_ is set before hide() and makes any later call return
// at once.
void TtacticsF::formClose() {
    if (closed_) return;
    const int s = std::max(0, side());
    const std::vector<int> style =
        styleToggles[size_t(s)] ? styleToggles[size_t(s)]->getSelectedItems() : std::vector<int>{};
    const std::vector<int> attack =
        attackToggles[size_t(s)] ? attackToggles[size_t(s)]->getSelectedItems() : std::vector<int>{};
    // Nothing selected falls back to style item 0 and attack item 5, which is 50 percent.
    rules.close(style.empty() ? 0 : style.front(), attack.empty() ? 5 : attack.front());
    closed_ = true;
    hide();
}

void TtacticsF::closeEvent(QCloseEvent* e) {
    // Only the continue button, after its checks, leaves the screen.
    if (!closed_) e->ignore();
}

void runTacticsScreen(TacticsSession& session) {
    World& w = world();
    // Slots 1 to 25 count as a user team; any other value gives -1, which leaves the user without
    // a team here.
    const int32_t userId =
        w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : -1;
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    // QPointer becomes null if the form is destroyed together with its parent during the loop, and
    // the delete below then does nothing. The session must outlive this call, since the form's
    // rules are built on it.
    QPointer<TtacticsF> form = new TtacticsF(parent, session, userId);
    // The screen hides itself only once the user may leave; a loop ended from outside (the program
    // is quitting) leaves the session as the screen has it.
    showModal(form);
    delete form;
}

}  // namespace kvr
