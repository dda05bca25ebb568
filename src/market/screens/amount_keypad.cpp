/*
 * Lets the user enter a sum of money, typed or pressed, and hands it back through `amount`.
 * dialogShown writes the preset into the edit box, the buttons rewrite its text through the keypad
 * rules, and each change of the text is checked again for its colour. OK and Enter both end in
 * okClick, which closes the dialog only when the text gives a valid amount.
 */
#include "market/screens/amount_keypad.h"

#include <QKeyEvent>

#include "market/amount_keypad_rules.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"

namespace kvr {

namespace {
constexpr uint32_t kLightRed = 0x8080FF;
}

Tcastkaf::Tcastkaf(QWidget* parent) : TGameDialog(QString::fromUtf8("Částka"), QSize(290, 335), parent) {
    setObjectName("castkaf");

    suma = new TAlignEdit(this);
    suma->setObjectName("suma");
    suma->setGeometry(16, 60, 225, 49);
    suma->setFrame(false);
    suma->setTextAlignment(TAlignment::Center);
    suma->setFont(tahoma(-40));
    suma->setMaxLength(kKeypadMaxChars);
    QPalette pal = suma->palette();
    pal.setColor(QPalette::Base, bgr(0x9B4E00));
    pal.setColor(QPalette::Text, Qt::white);
    suma->setPalette(pal);
    suma->installEventFilter(this);
    connect(suma, &QLineEdit::textChanged, this, [this] { textChanged(); });

    Label2 = new TSmoothLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(244, 58, 29, 53);
    Label2->setFont(tahoma(-43));
    Label2->setFontColor(kWhite);

    Link1 = new TLink(this);
    Link1->setObjectName("Link1");
    Link1->setGeometry(232, 112, 41, 20);
    Link1->setFont(tahoma(-16));
    Link1->setFontColor(kWhite);
    Link1->setCaption(QString::fromUtf8("Zrušit"));
    connect(Link1, &TLabelBase::clicked, this, [this] { cancel(); });

    auto makeButton = [this](const QString& name, const QString& caption, int left, int top) {
        auto* b = new TMenuButton(this);
        b->setObjectName(name);
        b->setGeometry(left, top, 81, 38);
        b->setFont(tahoma(-16, true));
        b->setFontColor(kWhite);
        b->setCaption(caption);
        // The buttons take no focus, so the edit box keeps it and typing goes on working after a
        // press.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    for (int d = 1; d <= 9; ++d) {
        // Digits 1 to 9 fill three rows of three: d = 6 gives column 2 and row 1, that is left 192
        // and top 188.
        digits[d] = makeButton(QString("MenuButton%1").arg(d), QString::number(d), 16 + 88 * ((d - 1) % 3),
                               140 + 48 * ((d - 1) / 3));
    }
    digits[0] = makeButton("MenuButton11", "0", 104, 284);
    for (int d = 0; d <= 9; ++d) connect(digits[d], &TLabelBase::clicked, this, [this, d] { digitClick(d); });
    MenuButton10 = makeButton("MenuButton10", "C", 192, 284);
    connect(MenuButton10, &TLabelBase::clicked, this, [this] { clearClick(); });
    MenuButton12 = makeButton("MenuButton12", "OK", 16, 284);
    MenuButton12->whiteStyle = true;
    MenuButton12->setFontColor(kBaseBlue);
    connect(MenuButton12, &TLabelBase::clicked, this, [this] { okClick(); });
}

void Tcastkaf::dialogShown() {
    Label2->setCaption(QString::fromUtf8("€"));
    suma->setText(QString::number(amount));
    suma->setFocus();
}

void Tcastkaf::digitClick(int digit) {
    // Read before setText, which drops the selection. An empty text counts as wholly selected too,
    // since both sizes are 0.
    const bool wholeSelected = suma->selectedText().size() == suma->text().size();
    suma->setText(QString::fromStdString(
        keypadPressDigit(suma->text().toStdString(), wholeSelected, char('0' + digit))));
    // The cursor ends up behind the text with nothing selected, so the next digit does not find
    // the whole text selected.
    suma->deselect();
    suma->end(false);
}

void Tcastkaf::clearClick() {
    suma->setText(QString::fromStdString(keypadClear()));
}

void Tcastkaf::okClick() {
    if (finished()) return;
    const auto value = keypadAmount(suma->text().toStdString());
    // Text that gives no amount leaves the dialog open and `amount` untouched.
    if (!value) return;
    amount = *value;
    finish();
}

// Uses the same check as okClick, so white text is text that OK would accept and light red is text
// it would ignore.
void Tcastkaf::textChanged() {
    QPalette pal = suma->palette();
    pal.setColor(QPalette::Text, keypadAmount(suma->text().toStdString()) ? Qt::white : bgr(kLightRed));
    suma->setPalette(pal);
}

bool Tcastkaf::eventFilter(QObject* watched, QEvent* e) {
    // Enter in the edit box confirms; its character never reaches the text.
    if (watched == suma && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Confirms on release only, while both events are swallowed. The release therefore
            // does not travel on to keyReleaseEvent, where it would call okClick a second time.
            if (e->type() == QEvent::KeyRelease) okClick();
            return true;
        }
    }
    return TGameDialog::eventFilter(watched, e);
}

// Handles Enter when the focus is not in the edit box, whose own Enter events end in eventFilter.
void Tcastkaf::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        okClick();
        return;
    }
    TGameDialog::keyReleaseEvent(e);
}

int32_t runAmountKeypad(int32_t preset) {
    Tcastkaf keypad;
    // Must be set before runModal, because dialogShown copies it into the edit box; afterwards the
    // same field holds the answer.
    keypad.amount = preset;
    keypad.runModal();
    return keypad.amount;
}

}  // namespace kvr
