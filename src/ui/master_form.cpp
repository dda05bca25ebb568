/*
 * Gives the frame window its title and a size that cannot change.
 */
#include "ui/master_form.h"

namespace kvr {

TMasterForm::TMasterForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Kelvora");
    setFixedSize(1280, 742);
}

}  // namespace kvr
