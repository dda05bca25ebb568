#pragma once
// The chrome of the game's screens: the dialog frame (coloured background, picture and a title
// bar by which the dialog is dragged) and the placement of full-size game screens.
#include <QString>
#include <QWidget>
#include <memory>

#include "ui/controls/control_registry.h"

namespace kvr {

// Adds the background picture "pozadi", the title panel "lista" and its title label to the form,
// in a registry the caller frees when the dialog closes. "Zlatý míč" gets the golden-ball picture.
std::unique_ptr<ControlRegistry> buildDialogFrame(QWidget* form, const QString& title);

// A full-size screen: caption "Kelvora", the whole content panel (its parent), tag 1, raised over
// the other screens.
void prepareGameForm(QWidget* form);
// The main screen's caption, and in developer mode the version overlay.
void prepareMainScreenForm(QWidget* form);

// The program's version as the title screen and the developer's overlay show it.
inline constexpr const char* kVersionText = "Verze: 1.0";
// The version overlay at the main screen's foot ("versionOverlay"), made on first use. Developer mode
// is switched on and off while the screen is up, so its show and its hide button call this too.
void showVersionOverlay(QWidget* mainScreen, bool on);

// The tag a screen carries (screens set 1 for full-size forms).
int formTag(const QWidget* form);

}  // namespace kvr
