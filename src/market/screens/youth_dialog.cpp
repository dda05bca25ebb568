/*
 * Asks for a youth's position and the number of matches he stays, and leaves the answer in
 * `position` and `matches` for the caller. The constructor builds the fixed captions and buttons,
 * while the two toggles live from dialogShown to dialogClosing, because the match choices depend
 * on `matchesOffered`. The caller must therefore set `matchesOffered` before the dialog is shown.
 */
#include "market/screens/youth_dialog.h"

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "world/lookups.h"
#include "world/ui_port.h"

namespace kvr {

Tdorostf::Tdorostf(QWidget* parent) : TGameDialog("Dorost", QSize(284, 169), parent) {
    setObjectName("dorostf");
    auto caption = [this](const char* name, int top, const char* text) {
        auto* l = new TSmoothLabel(this);
        l->setObjectName(name);
        l->setGeometry(16, top, 66, 20);
        l->setFont(tahoma(-13, true));
        l->setFontColor(kWhite);
        l->setCaption(QString::fromUtf8(text));
    };
    caption("Label2", 46, "Pozice:");
    caption("Label3", 78, "Zápasů:");
    auto button = [this](const char* name, int left, const char* text) {
        auto* b = new TMenuButton(this);
        b->setObjectName(name);
        b->setGeometry(left, 118, 120, 38);
        b->setFont(tahoma(-16, true));
        b->setFontColor(kWhite);
        b->setCaption(QString::fromUtf8(text));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    MenuButton1 = button("MenuButton1", 16, "Povolat");
    MenuButton2 = button("MenuButton2", 148, "zrušit");
    connect(MenuButton1, &TLabelBase::clicked, this, [this] { pootbClick(); });
    connect(MenuButton2, &TLabelBase::clicked, this, [this] { cancel(); });
}

void Tdorostf::dialogShown() {
    matches = 0;
    position.clear();
    // Drops toggles left from an earlier showing, so a dialog shown twice never stacks them; on
    // the first showing both pointers are null and nothing happens.
    dialogClosing();
    youthPositionBar = new TToggle(this, {"B", "O", "Z", "U"}, false);
    youthPositionBar->setObjectName("youthPositionBar");
    youthPositionBar->setGeometry(82, 44, 184, 25);
    youthPositionBar->show();
    std::vector<std::string> counts;
    // The choices are held to one to five: an offer of 0 still gives "1", and an offer of 8 stops
    // at "5".
    for (int i = 1; i <= std::clamp(matchesOffered, 1, 5); ++i) counts.push_back(std::to_string(i));
    youthMatchesBar = new TToggle(this, counts, false);
    youthMatchesBar->setObjectName("youthMatchesBar");
    youthMatchesBar->setGeometry(82, 76, 184, 25);
    youthMatchesBar->show();
}

void Tdorostf::dialogClosing() {
    delete youthPositionBar;
    delete youthMatchesBar;
    // Cleared so that a second call deletes nothing and pootbClick treats the missing toggles as
    // no selection.
    youthPositionBar = youthMatchesBar = nullptr;
}

void Tdorostf::pootbClick() {
    const std::vector<int> pos = youthPositionBar ? youthPositionBar->getSelectedItems() : std::vector<int>{};
    const std::vector<int> count = youthMatchesBar ? youthMatchesBar->getSelectedItems() : std::vector<int>{};
    if (pos.empty() || count.empty()) {
        showMessageBox("Dorost", "Musíte vyplnit jak post hráče, tak délku působení.", "OK");
        return;
    }
    // The selection is a zero-based index, so the choice "1" at index 0 gives 1 match and never
    // the 0 that means cancelled.
    matches = count.front() + 1;
    position = positionLetterByIndex(pos.front());
    finish();
}

}  // namespace kvr
