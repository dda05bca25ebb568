/*
 * Lets the user answer a player's contract demands with a salary and a number of years.
 * dialogShown turns `request` into captions and starting values, so the request has to be set
 * before the dialog runs. The button and Enter both lead to potbClick, where checkContractOffer
 * judges the input; only an offer it passes is stored in `answer` and closes the dialog.
 */
#include "market/screens/contract_dialog.h"

#include <QKeyEvent>

#include "market/contract_dialog_text.h"
#include "market/contract_terms.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

// The label becomes a child of `parent`, which deletes it, so the form keeps plain pointers.
TSmoothLabel* label(QWidget* parent, const char* name, QRect r, int height, bool bold = false) {
    auto* l = new TSmoothLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(tahoma(height, bold));
    l->setFontColor(kWhite);
    return l;
}

}  // namespace

Tsmlouvaf::Tsmlouvaf(QWidget* parent) : TGameDialog("Kontrakt", QSize(410, 260), parent) {
    setObjectName("smlouvaf");
    jmeno = label(this, "jmeno", QRect(10, 46, 390, 26), -18, true);
    jmeno->setAlignment(TAlignment::Center);
    Label2 = label(this, "Label2", QRect(20, 80, 100, 20), -14, true);
    pplat = label(this, "pplat", QRect(120, 80, 280, 20), -14);
    proku = label(this, "proku", QRect(120, 102, 280, 20), -14);
    Label5 = label(this, "Label5", QRect(20, 134, 80, 22), -16, true);
    Label1 = label(this, "Label1", QRect(272, 132, 24, 26), -18, true);
    Label6 = label(this, "Label6", QRect(20, 170, 80, 22), -16, true);

    prachy = new TAlignEdit(this);
    prachy->setObjectName("prachy");
    prachy->setGeometry(108, 128, 160, 30);
    // Nine digits reach at most 999999999, which still fits a signed 32-bit number.
    prachy->setMaxLength(9);
    prachy->setFont(tahoma(-18, true));
    prachy->setTextAlignment(TAlignment::Center);
    prachy->installEventFilter(this);

    contractYearsBar = new TToggle(this, {"1", "2", "3", "4", "5", "6"}, false);
    contractYearsBar->setObjectName("contractYearsBar");
    contractYearsBar->setGeometry(108, 166, 240, 30);

    potb = new TMenuButton(this);
    potb->setObjectName("potb");
    potb->setGeometry(40, 208, 160, 38);
    potb->setCaption(QString::fromUtf8("nabídnout"));
    zrusb = new TMenuButton(this);
    zrusb->setObjectName("zrusb");
    zrusb->setGeometry(210, 208, 160, 38);
    zrusb->setCaption(QString::fromUtf8("zrušit"));
    for (TMenuButton* b : {potb, zrusb}) {
        b->setFont(tahoma(-16, true));
        b->setFontColor(kWhite);
        // Without focus on the buttons, the salary box keeps the keyboard while they are clicked.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(potb, &TLabelBase::clicked, this, [this] { potbClick(); });
    connect(zrusb, &TLabelBase::clicked, this, [this] { cancel(); });
}

void Tsmlouvaf::dialogShown() {
    Label2->setCaption(QString::fromUtf8("Požadavky:"));
    Label5->setCaption(QString::fromUtf8("Plat:"));
    Label6->setCaption(QString::fromUtf8("Roků:"));
    Label1->setCaption(QString::fromUtf8("€"));
    jmeno->setCaption(contractHeadline(request));
    pplat->setCaption(contractSalaryLine(request));
    proku->setCaption(contractYearsLine(request));
    prachy->setText(QString::number(request.demandSalary));
    // Cleared first, so that the item for the demanded years is the only one selected.
    contractYearsBar->clearSelection();
    contractYearsBar->selectItem(contractYearsItem(request));
    contractYearsBar->show();
    prachy->setFocus();
}

void Tsmlouvaf::potbClick() {
    // A click or key release that arrives after the dialog has finished must not replace the
    // answer.
    if (finished()) return;
    const std::vector<int> selected = contractYearsBar->getSelectedItems();
    const ContractOfferCheck check =
        checkContractOffer(request, prachy->text().toStdString(), selected.empty() ? -1 : selected.front());
    // Three results are possible: ignored input leaves the dialog open without a word, a refusal
    // is shown in a message box and the user may try again, and anything else is accepted.
    if (check.ignored) return;
    if (!check.refusal.empty()) {
        showMessageBox("Kontrakt", check.refusal, "OK");
        return;
    }
    // Stored before finish, since runContractDialog reads it as soon as runModal returns.
    answer = check.offer;
    finish();
}

bool Tsmlouvaf::eventFilter(QObject* watched, QEvent* e) {
    if (watched == prachy && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The offer is made when the key is released; the press is swallowed as well, so the
            // edit box sees neither. Returning true also keeps the release from reaching
            // keyReleaseEvent and making the offer twice.
            if (e->type() == QEvent::KeyRelease) potbClick();
            return true;
        }
    }
    return TGameDialog::eventFilter(watched, e);
}

// Enter pressed while the focus is outside the salary box arrives here and does the same as the
// button.
void Tsmlouvaf::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        potbClick();
        return;
    }
    TGameDialog::keyReleaseEvent(e);
}

// The request is copied into the dialog and the answer copied out, so nothing refers to the dialog
// once it is gone.
ContractAnswer runContractDialog(const ContractRequest& request) {
    Tsmlouvaf dialog;
    dialog.request = request;
    dialog.runModal();
    return dialog.answer;
}

}  // namespace kvr
