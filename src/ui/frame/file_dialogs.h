#pragma once
// The file dialogs of the game (load, save, screenshot) speak Czech throughout. Qt's own dialog
// writes its sizes and dates in the system's locale, which on many machines is not Czech ("0
// bytes", English month names); prepared here, it writes them in the game's Czech locale.
#include <QFileDialog>
#include <QString>
#include <cstdint>

namespace kvr {

// Qt's own dialog (the same on every desktop) with its size and date columns in Czech.
void prepareFileDialog(QFileDialog& dialog);

// A file's size as the dialog lists it: "1 bajt", "3 bajty", "0 bajtů", then "1,5 KiB" and up.
QString fileSizeText(int64_t bytes);

}  // namespace kvr
