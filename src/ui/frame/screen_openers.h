#pragma once
// The one place where every screen's opener is set: the title screen's and the main screen's
// actions, and the openers other screens reach through their own tables. The program calls it at
// start-up and the GUI tests call it too, so a test opens exactly what the player opens.

namespace kvr {

void installScreenOpeners();
// Empties every opener again (tests, and the program's end).
void clearScreenOpeners();

}  // namespace kvr
