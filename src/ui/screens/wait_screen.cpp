#include "ui/screens/wait_screen.h"

#include <time.h>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPainter>
#include <QRadialGradient>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/pictures/frame_pictures.h"

namespace kvr {

bool waitScreenMayClose = false;
std::string waitPictureNumber = "1";

namespace {

std::function<bool()>& homeClubTest() {
    static std::function<bool()> test;
    return test;
}

uint32_t tickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

// The look of a wait picture the package does not have: a calm blue field with the name.
void waitFallback(QPainter& p, const QRect& r, const std::string& name) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, bgr(0x6A3300));
    sky.setColorAt(0.55, bgr(0x9B4E00));
    sky.setColorAt(1, bgr(0x3A1C00));
    p.fillRect(r, sky);
    // A pitch seen from the stand, drawn in thin light lines.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    const QRectF pitch(r.width() * 0.18, r.height() * 0.52, r.width() * 0.64, r.height() * 0.26);
    p.drawRect(pitch);
    p.drawLine(QPointF(pitch.center().x(), pitch.top()), QPointF(pitch.center().x(), pitch.bottom()));
    p.drawEllipse(pitch.center(), 50, 30);
    QRadialGradient glow(r.center().x(), r.height() * 0.3, r.width() * 0.5);
    glow.setColorAt(0, QColor(255, 255, 255, 40));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);
    p.setPen(Qt::white);
    p.setFont(makeFont("Tahoma", -64, true));
    p.drawText(QRect(0, r.height() * 0.22, r.width(), 80), Qt::AlignCenter, "KELVORA");
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(makeFont("Tahoma", -22));
    const char* line = name == "wait_save" ? "Ukládám hru..." : "Čekejte prosím...";
    p.drawText(QRect(0, r.height() * 0.22 + 84, r.width(), 32), Qt::AlignCenter, QString::fromUtf8(line));
}

}  // namespace

void setHomeClubWaitTest(std::function<bool()> test) {
    homeClubTest() = std::move(test);
}

int longWaitPictureNumber(uint32_t tick) {
    return static_cast<int>(tick % 14) + 1;
}

Tioform::Tioform(QWidget* parent) : QWidget(parent) {
    pozadi = setUpFullScreen(this, "ioform",
                             [this](QPainter& p, const QRect& r) { waitFallback(p, r, pictureName_); });

    bar = new TMyProgressBar(this);
    bar->setObjectName("bar");
    bar->setGeometry(440, 593, 400, 33);
    bar->fontSize = 14;
    bar->fontHeight = -19;
    bar->fillColor = 0xDA6C00;
    bar->backColor = 0x974A00;
    bar->hide();
    hide();
}

void Tioform::setPictureName(const std::string& name) {
    pictureName_ = name;
    pozadi->setPicture(loadBackgroundPicture(name));
}

void Tioform::showPicture(const std::string& name) {
    setPictureName(name);
    pozadi->repaint();
}

void Tioform::Reshowwait() {
    setPictureName("wait_short");
    pozadi->repaint();
}

void Tioform::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    raise();
    if (waitMode == SaveWait) {
        setPictureName("wait_save");
    } else if (waitMode == ShortWait) {
        setPictureName("wait_short");
    } else if (waitMode != KeepPicture) {
        if (waitMode == SeasonWait && homeClubTest() && homeClubTest()()) {
            setPictureName("wait_long_lipovec");
        } else {
            waitPictureNumber = std::to_string(longWaitPictureNumber(tickCount()));
            setPictureName("wait_long_" + waitPictureNumber);
        }
    }
    pozadi->repaint();
    waitScreenMayClose = false;
    bar->fontSize = 14;
    bar->fontHeight = -19;
    bar->fillColor = 0xDA6C00;
    bar->backColor = 0x974A00;
    bar->hide();
    if (waitMode == KeepPicture) waitMode = ShortWait;
}

void Tioform::closeEvent(QCloseEvent* e) {
    if (!waitScreenMayClose) {
        e->ignore();
        return;
    }
    waitMode = ShortWait;
    e->accept();
}

}  // namespace kvr
