#include <QApplication>

#include "ui/fonts.h"
#include "ui/master_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvora");
    kvr::installFonts();
    kvr::TMasterForm frame;
    frame.show();
    return app.exec();
}
