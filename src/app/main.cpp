// Program entry: one running copy, the folders, the persistent screens and the event loop.
#include <QDir>
#include <QStandardPaths>
#include <vector>

#include "ui/app_errors.h"
#include "ui/master_form.h"
#include "ui/player_card.h"
#include "ui/single_instance.h"
#include "world/program_folders.h"
#include "ui/world_access.h"

int main(int argc, char** argv) {
    kvr::KvrApplication app(argc, argv);
    QApplication::setApplicationName("Kelvora");

    kvr::SingleInstance instance("KELVORA_RUNNING");
    if (!instance.acquire()) return 0;  // the running copy has been asked to come to the front

    const bool portable = kvr::hasPortableSwitch(argc, argv);
    kvr::programFolders() = kvr::chooseFolders(
        QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
        QDir::tempPath().toStdString(), portable);
    kvr::world().userFolder = kvr::programFolders().userFolder;
    kvr::world().tempFolder = kvr::programFolders().tempFolder;
    kvr::installFatalSignalHandler();

    kvr::TMasterForm frame;
    QObject::connect(&instance, &kvr::SingleInstance::activationRequested, &frame, &kvr::TMasterForm::bringToFront);
    kvr::ThracF playerCard(frame.contentPanel());
    kvr::hracF = &playerCard;
    frame.playerCard = &playerCard;
    frame.show();
    const int code = app.exec();
    kvr::hracF = nullptr;
    return code;
}
