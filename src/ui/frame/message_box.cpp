#include "ui/frame/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "mainscreen/saved_game.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/frame_pictures.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr uint32_t kBoxColor = 0x9B4E00;
// The box's usual size, its text's place and the buttons' row above its foot.
constexpr int kBoxWidth = 480, kBoxHeight = 235;
constexpr int kTextLeft = 87, kTextRight = 55, kTextTop = 40;
constexpr int kButtonsAboveFoot = 54, kTextAboveButtons = 3;
// A long text widens the box first, then makes it taller, up to these sizes within the 1280 x 720
// frame; only a text that does not fit even then is shrunk.
constexpr int kMaxBoxWidth = 680, kMaxBoxHeight = 680;
constexpr int kWidthStep = 20;

int buttonsTop(int boxHeight) {
    return boxHeight - kButtonsAboveFoot;
}

std::function<PlayerBadge(const Ttym&, int)>& badgeSource() {
    static std::function<PlayerBadge(const Ttym&, int)> source;
    return source;
}

// The query and info icons drawn in code when the picture package has none.
void drawDialogIcon(QPainter& p, const QRect& r, bool query) {
    const QRectF c = QRectF(r).adjusted(8, 8, -8, -8);
    QRadialGradient g(c.center() - QPointF(8, 10), c.width());
    g.setColorAt(0, bgr(query ? 0x30C8FF : 0xFFD9A0));
    g.setColorAt(1, bgr(query ? 0x0090E0 : 0xD07A20));
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(g);
    p.drawEllipse(c);
    QFont f = tahoma(-30, true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(c, Qt::AlignCenter, query ? "?" : "i");
}

QRect textRect(QSize box) {
    return {kTextLeft, kTextTop, box.width() - kTextLeft - kTextRight,
            buttonsTop(box.height()) - kTextAboveButtons - kTextTop};
}

// Whether the label's text, laid out at its own font in a box of that size, ends a whole line above
// the buttons. A text with that room is never shrunk by the label.
bool textFits(TSmoothLabel& label, QSize box) {
    label.setGeometry(textRect(box));
    const bool shrink = label.shrinkToFit;
    label.shrinkToFit = false;
    const TSmoothLabel::Layout l = label.layout();
    label.shrinkToFit = shrink;
    if (l.ys.empty()) return true;
    const int line = layoutHeight(l.font);
    const int bottom = kTextTop + l.ys.back() + line;
    return bottom + line <= buttonsTop(box.height());
}

// The smallest box that gives the text its room: wider first, then taller at the width that needs
// no more height (a text of short lines stays narrow); the largest box when nothing fits (the label
// then shrinks its text).
QSize fitBoxToText(TSmoothLabel& label) {
    if (!textFits(label, {kMaxBoxWidth, kMaxBoxHeight})) return {kMaxBoxWidth, kMaxBoxHeight};
    auto narrowest = [&](int height) {
        for (int w = kBoxWidth; w < kMaxBoxWidth; w += kWidthStep)
            if (textFits(label, {w, height})) return w;
        return kMaxBoxWidth;
    };
    if (textFits(label, {kMaxBoxWidth, kBoxHeight})) return {narrowest(kBoxHeight), kBoxHeight};
    // A taller box moves the centred text down by half of what it moves the buttons: the room only
    // grows with the height, so the least height is found by halving.
    int low = kBoxHeight, high = kMaxBoxHeight;  // low does not fit, high does
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (textFits(label, {kMaxBoxWidth, mid}) ? high : low) = mid;
    }
    return {narrowest(high), high};
}

// What the box keeps on one line: the names of clubs and national teams the text shows, longest
// first (a reserve team's name holds its club's), and the part of a saved game a refusal names
// ("části 1 (týmy)").
QStringList phrasesKeptWholeIn(const std::string& text) {
    const World& w = world();
    std::vector<std::string> names;
    auto consider = [&](const std::string& name) {
        if (name.find(' ') != std::string::npos && text.find(name) != std::string::npos)
            names.push_back(name);
    };
    for (const auto& entry : w.teamNames) consider(entry.second);
    // Short names are known to the teams in play, which are the ones a box speaks of.
    for (const Ttym& t : w.leagueTeams) consider(t.shortName.str());
    consider(w.workTeam.shortName.str());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (int section = 0; section <= kSavedGameSections; ++section)
        if (const std::string part = savedGamePartText(section); text.find(part) != std::string::npos)
            names.push_back(part);
    QStringList out;
    for (const std::string& name : names) out << QString::fromStdString(name);
    return out;
}

}  // namespace

Tzpravaf::Tzpravaf(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("zpravaf");
    setFixedSize(kBoxWidth, kBoxHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(kBoxColor));
    setPalette(pal);
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);

    text = new TSmoothLabel(this);
    text->setObjectName("text");
    text->setGeometry(kTextLeft, kTextTop, kBoxWidth - kTextLeft - kTextRight,
                      buttonsTop(kBoxHeight) - kTextAboveButtons - kTextTop);
    text->setAlignment(TAlignment::Center);
    text->setVerticalCenter(true);
    text->setWordWrap(true);
    text->setFont(tahoma(-16));
    text->setFontColor(kWhite);

    TMenuButton** links[] = {&Link1, &Link2, &Link3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TMenuButton(this);
        b->setObjectName(QString("Link%1").arg(i + 1));
        b->setGeometry(40 + 140 * i, buttonsTop(kBoxHeight), 120, 38);
        b->tag = i + 1;
        b->setFont(tahoma(-16, true));
        b->setFontColor(kWhite);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &TLabelBase::clicked, this, [this, i] { choiceMade(i + 1); });
        *links[i] = b;
    }

    iconImg = new PictureBox(this);
    iconImg->setObjectName("iconImg");
    iconImg->setGeometry(20, 78, 60, 60);
    iconImg->setCentered(true);

    playerNameLbl = new TSmoothLabel(this);
    playerNameLbl->setObjectName("playerNameLbl");
    playerNameLbl->setGeometry(15, 136, 70, 15);
    playerNameLbl->setAlignment(TAlignment::Center);
    playerNameLbl->setFont(tahoma(-12, true));
    playerNameLbl->setFontColor(kWhite);
    playerNameLbl->hide();
}

Tzpravaf::~Tzpravaf() {
    if (forms().zpravaf == this) forms().zpravaf = nullptr;
    if (modalOpen_) {
        unregisterBackHandler(this);
        endModal();
    }
}

bool Tzpravaf::singleButton() const {
    return Link1->isHidden();
}

void Tzpravaf::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (modalOpen_) return;
    modalOpen_ = true;
    beginModal(this);
    dialogChrome_ = buildDialogFrame(this, windowTitle());
    if (singleButton()) registerBackHandler(this, [this](QObject*) { okClick(); });
    raise();
    activateWindow();
    setFocus();
}

void Tzpravaf::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!modalOpen_ || e->spontaneous()) return;
    modalOpen_ = false;
    if (singleButton()) unregisterBackHandler(this);
    endModal();
    dialogChrome_.reset();
}

void Tzpravaf::closeEvent(QCloseEvent* e) {
    // The box goes only by one of its buttons.
    if (choice_ == 0) e->ignore();
}

void Tzpravaf::choiceMade(int tag) {
    if (choice_ != 0) return;
    choice_ = tag;
    hide();
}

void Tzpravaf::okClick() {
    choiceMade(Link2->tag);
}

void Tzpravaf::keyPressEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat()) pressedKeys_.insert(e->key());
    e->accept();
}

void Tzpravaf::keyReleaseEvent(QKeyEvent* e) {
    auto is = [](const TMenuButton* b, const char* caption) {
        return !b->isHidden() && b->caption() == QString::fromUtf8(caption);
    };
    const int key = e->key();
    // Only a key pressed while the box was up answers it: the release of the Enter that opened the
    // box, or its auto-repeat, must not close it at once.
    if (e->isAutoRepeat() || !pressedKeys_.remove(key)) {
        e->accept();
        return;
    }
    int pick = 0;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Link1->isHidden())
        pick = 2;
    else if (key == Qt::Key_Escape)
        pick = !Link3->isHidden() ? 3 : 2;  // the cancel button is the last one, or the only one
    else if (key == Qt::Key_A && is(Link1, "Ano"))
        pick = 1;
    else if (key == Qt::Key_N && is(Link2, "Ne"))
        pick = 2;
    else if (key == Qt::Key_N && is(Link3, "Ne"))
        pick = 3;
    else if (key == Qt::Key_P && is(Link2, "Počkat"))
        pick = 2;
    if (pick) {
        e->accept();
        choiceMade(pick);
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void setPlayerBadgeSource(std::function<PlayerBadge(const Ttym&, int)> source) {
    badgeSource() = std::move(source);
}

QString fitName(const QString& name, const QFont& font, int maxWidth) {
    if (smoothTextWidth(font, name) <= maxWidth) return name;
    QString cut = name;
    while (!cut.isEmpty() && smoothTextWidth(font, cut + "...") > maxWidth) cut.chop(1);
    return cut + "...";
}

std::string runMessageBox(const Ttym* team, int playerSlot, const std::string& title, const std::string& body,
                          const std::string& button1, const std::string& button2,
                          const std::string& button3) {
    QPointer<Tzpravaf> box = new Tzpravaf(forms().MasterForm);
    box->setWindowTitle(QString::fromStdString(title));
    box->text->shrinkToFit = true;
    box->text->smallestFontPixels = 10;  // below that a long text is cut rather than made unreadable
    box->text->keepWhole = phrasesKeptWholeIn(body);
    box->text->setCaption(body);
    const QSize size = fitBoxToText(*box->text);
    const int extraWidth = size.width() - kBoxWidth, extraHeight = size.height() - kBoxHeight;
    const int buttonsY = buttonsTop(size.height());
    box->setFixedSize(size);
    box->text->setGeometry(textRect(size));
    for (QWidget* beside : {static_cast<QWidget*>(box->iconImg), static_cast<QWidget*>(box->playerNameLbl)})
        beside->move(beside->x(), beside->y() + extraHeight / 2);
    // The buttons keep their places about the middle of the wider box.
    for (TMenuButton* b : {box->Link1, box->Link2, box->Link3}) b->move(b->x() + extraWidth / 2, buttonsY);

    const bool showPlayer = team && playerSlot > 0 && badgeSource();
    if (showPlayer) {
        const PlayerBadge badge = badgeSource()(*team, playerSlot);
        box->playerNameLbl->setCaption(
            fitName(QString::fromStdString(badge.surname), box->playerNameLbl->font(), 70));
        box->playerNameLbl->show();
        QImage kit(60, 60, QImage::Format_ARGB32);
        kit.fill(bgr(kBoxColor));
        QPainter(&kit).drawImage(0, 0, badge.kit);
        box->iconImg->setPicture(QPixmap::fromImage(kit));
    } else {
        const bool query = !button2.empty();
        box->iconImg->setPicture(loadIconPicture(query ? "dialog_query" : "dialog_info"));
        box->iconImg->setFallback([query](QPainter& p, const QRect& r) { drawDialogIcon(p, r, query); });
    }

    if (button2.empty()) {
        box->Link2->setCaption(button1);
        box->Link2->show();
    } else if (!button3.empty()) {
        box->Link1->setCaption(button1);
        box->Link2->setCaption(button2);
        box->Link3->setCaption(button3);
        for (TMenuButton* b : {box->Link1, box->Link2, box->Link3}) b->show();
    } else {
        box->Link1->setCaption(button1);
        box->Link3->setCaption(button2);
        box->Link1->move(80 + extraWidth / 2, buttonsY);
        box->Link3->move(280 + extraWidth / 2, buttonsY);
        box->Link1->show();
        box->Link3->show();
    }

    // Put back when the box goes, also when a failed press unwinds through it.
    struct OpenBox {
        QPointer<Tzpravaf> previous = forms().zpravaf;
        bool wasOpen = world().messageBoxOpen;
        explicit OpenBox(Tzpravaf* box) {
            forms().zpravaf = box;
            world().messageBoxOpen = true;
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
        ~OpenBox() {
            QApplication::restoreOverrideCursor();
            world().messageBoxOpen = wasOpen;
            forms().zpravaf = previous;
        }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;
    };
    {
        OpenBox open(box);
        while (box && box->choice() == 0) {
            showModal(box);
            // A loop that returns with the box still up was ended from outside (the application is
            // quitting): leave without a choice rather than spin.
            if (box && box->choice() == 0 && box->isVisible()) break;
        }
    }

    std::string result;
    if (box && box->choice() != 0) {
        const int c = box->choice();
        const TMenuButton* chosen = c == 1 ? box->Link1 : c == 2 ? box->Link2 : box->Link3;
        result = chosen->caption().toStdString();
    }
    delete box;
    return result;
}

}  // namespace kvr
