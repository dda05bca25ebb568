#pragma once
// The game's form instances, under the names the code knows them by, in one place (as World holds
// the game's state). Whoever creates a persistent form sets its entry; an entry clears itself when
// its form is destroyed. Tests start from resetForms().
#include <QPointer>
#include <QWidget>

namespace kvr {

class TMasterForm;
class Tmf;
class Tioform;
class ThracF;
class Tzpravaf;
class Tdetailyf;

struct Forms {
    QPointer<TMasterForm> MasterForm;  // the frame window (set by itself)
    QPointer<Tmf> mf;                  // the title screen
    QPointer<Tioform> ioform;          // the wait screen
    QPointer<QWidget> hlmenuf;         // the main game screen
    QPointer<ThracF> hracF;            // the player card
    QPointer<Tzpravaf> zpravaf;        // the message box while one is open
    QPointer<Tdetailyf> detailyf;      // the match screen while one exists
};

Forms& forms();
// Forgets every form (the forms themselves are not touched).
void resetForms();

}  // namespace kvr
