/*
 * Makes Czech Qt's default locale, then loads and installs Qt's own Czech texts.
 */
#include "ui/frame/translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvr {

bool installCzechTranslations(QCoreApplication& app) {
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // Set before the load, so the locale stays Czech even when false is returned.
    QLocale::setDefault(czech);
    auto* translator = new QTranslator(&app);
    if (!translator->load(czech, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace kvr
