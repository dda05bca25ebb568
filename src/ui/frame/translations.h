#pragma once
// The game speaks Czech, also where Qt draws its own texts (the file dialogs, standard buttons,
// context menus): the start-up installs Qt's Czech translation and the Czech locale.
#include <QCoreApplication>

namespace kvr {

// Installs Qt's Czech translation ("qtbase_cs.qm" from the system's Qt translations) and makes Czech
// the default locale. Returns false when the translation file is missing (Qt's texts then stay in
// English; the game's own are Czech either way).
bool installCzechTranslations(QCoreApplication& app);

}  // namespace kvr
