#include "ui/screens/player_card.h"

namespace kvr {

ThracF::ThracF(QWidget* parent) : QWidget(parent) {
    setObjectName("hracF");
    setGeometry(0, 0, 1280, 720);
    hide();
}

}  // namespace kvr
