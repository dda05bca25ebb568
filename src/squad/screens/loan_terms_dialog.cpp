/*
 * Runs a modal form with two toggle bars and turns the chosen positions into a LoanTerms. The
 * caller's lengths and salary are stored in the form before runModal, because the bars and the
 * salary caption are built from them when the dialog is shown. Confirming fills the result and
 * finishes; the cancelled answer is a default LoanTerms.
 */
#include "squad/screens/loan_terms_dialog.h"

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "world/formatting.h"
#include "world/ui_port.h"

namespace kvr {

Thostf::Thostf(QWidget* parent) : TGameDialog(QString::fromUtf8("Hostování"), QSize(466, 205), parent) {
    setObjectName("hostf");
    auto label = [this](const char* name, QRect r, const char* caption) {
        auto* l = new TSmoothLabel(this);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setFont(tahoma(-13, true));
        l->setFontColor(kWhite);
        l->setCaption(QString::fromUtf8(caption));
        return l;
    };
    label("Label5", QRect(16, 50, 120, 20), "Plat nyní:");
    platNyni = label("platNyni", QRect(140, 50, 300, 20), "");
    label("Label3", QRect(16, 83, 120, 20), "Zápasy:");
    label("Label2", QRect(16, 115, 120, 20), "Uhrazení platu:");
    auto button = [this](const char* name, int left, const char* caption) {
        auto* b = new TMenuButton(this);
        b->setObjectName(name);
        b->setGeometry(left, 155, 140, 38);
        b->setFont(tahoma(-16, true));
        b->setFontColor(kWhite);
        b->setCaption(QString::fromUtf8(caption));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    MenuButton1 = button("MenuButton1", 160, "potvrdit");
    MenuButton2 = button("MenuButton2", 310, "zrušit");
    connect(MenuButton1, &TLabelBase::clicked, this, [this] { potbClick(); });
    connect(MenuButton2, &TLabelBase::clicked, this, [this] { cancel(); });
}

// The bars are built here and not in the constructor, since the lengths arrive only after
// construction. Clearing through dialogClosing first also copes with a second showing.
void Thostf::dialogShown() {
    result = {};
    platNyni->setCaption(QString::fromStdString(formatInt64(currentSalary) + "€/m"));
    dialogClosing();
    // With no lengths given the bar offers a single "10", which agrees with the fallback in
    // potbClick.
    lengthBar = new TToggle(this, lengths.empty() ? std::vector<std::string>{"10"} : lengths, false);
    lengthBar->setObjectName("lengthBar");
    lengthBar->setGeometry(140, 81, 300, 20);
    lengthBar->show();
    shareBar = new TToggle(this, {"50%", "60%", "70%", "80%", "90%", "100%"}, false);
    shareBar->setObjectName("shareBar");
    shareBar->setGeometry(140, 113, 300, 20);
    shareBar->show();
}

// Deleting a child takes it off its Qt parent, so it is not destroyed twice; null pointers make a
// repeated call harmless.
void Thostf::dialogClosing() {
    delete lengthBar;
    delete shareBar;
    lengthBar = shareBar = nullptr;
}

void Thostf::potbClick() {
    const std::vector<int> length = lengthBar ? lengthBar->getSelectedItems() : std::vector<int>{};
    const std::vector<int> share = shareBar ? shareBar->getSelectedItems() : std::vector<int>{};
    // Both bars need a choice; otherwise the dialog stays open and the result is untouched.
    if (length.empty() || share.empty()) {
        showMessageBox("Hostování", "Musíte vybrat procento platu i délku hostování.", "OK");
        return;
    }
    // The selected position indexes the caller's list. An empty list fails the bound check and
    // gives 10, and so does a text that std::stoi cannot read.
    try {
        result.length =
            size_t(length.front()) < lengths.size() ? std::stoi(lengths[size_t(length.front())]) : 10;
    } catch (...) {
        result.length = 10;
    }
    // The share follows from the position alone: "70%" is at position 2, so 50 + 10 * 2 = 70. The
    // captions in dialogShown must keep starting at 50 and rising by 10.
    result.share = 50 + 10 * share.front();
    finish();
}

LoanTerms runLoanTermsDialog(const std::vector<std::string>& lengths, int64_t currentSalary) {
    Thostf dialog;
    dialog.lengths = lengths;
    dialog.currentSalary = currentSalary;
    dialog.runModal();
    return dialog.result;
}

}  // namespace kvr
