#pragma once
// The wait screen: a full-content picture with a progress bar that covers the game during long
// operations. The caller sets the mode before showing it and allows the close when its task ends.
#include <QWidget>
#include <functional>
#include <string>

namespace kvr {

class PictureBox;
class TMyProgressBar;

class Tioform : public QWidget {
    Q_OBJECT
  public:
    // Which picture the next showing takes.
    enum WaitMode : uint8_t {
        ShortWait = 0,    // "wait_short"
        SaveWait = 1,     // "wait_save"
        LongWait = 2,     // a random "wait_long_1" .. "wait_long_14"
        SeasonWait = 3,   // as LongWait, or the home club's own picture in its first season
        KeepPicture = 4,  // the previous picture stays; the mode then returns to ShortWait
    };

    explicit Tioform(QWidget* parent = nullptr);

    PictureBox* pozadi = nullptr;
    TMyProgressBar* bar = nullptr;
    uint8_t waitMode = ShortWait;

    // Loads "wait_short" and repaints at once (between steps of the day advance).
    void Reshowwait();
    // Shows the picture of that name at once, the wait screen staying up (a save inside a longer task).
    void showPicture(const std::string& name);
    // The name of the picture shown now.
    const std::string& pictureName() const { return pictureName_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void setPictureName(const std::string& name);

    std::string pictureName_;
};

// Set by the code that finishes a long task just before it closes the wait screen.
extern bool waitScreenMayClose;
// Number of the last long-wait picture, "1" .. "14".
extern std::string waitPictureNumber;

// True when the season-start wait shows the home club's picture: the user coaches "lipovec" and
// this is his first season with it. installScreenOpeners installs the season's rule; none: false.
void setHomeClubWaitTest(std::function<bool()> test);

// The long-wait picture number for a tick count: tick mod 14 + 1.
int longWaitPictureNumber(uint32_t tick);

}  // namespace kvr
