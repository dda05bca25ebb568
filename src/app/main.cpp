#include <QApplication>

#include "ui/master_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvora");
    kvr::TMasterForm frame;
    frame.show();
    return app.exec();
}
