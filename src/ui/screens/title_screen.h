#pragma once
// The title screen and main menu. Its first showing runs the loading sequence behind the wait
// screen; then it offers new game, load, scenarios, about and exit. The menu has no buttons of its
// own: the button under the mouse is found through the red channel of a hidden map picture.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/frame/base_form.h"

class QLabel;

namespace kvr {

class PictureBox;
class TLink;
class TSmoothLabel;

// Screens the menu opens that are built elsewhere; an empty one shows that the part is not ready.
struct TitleScreenActions {
    std::function<void()> newGame;    // country picker, then the new-game set-up
    std::function<void()> scenarios;  // the scenario list
    std::function<void()> credits;    // the credits and history screen (the history is unpacked first)
};
TitleScreenActions& titleScreenActions();

class Tmf : public TBaseForm {
    Q_OBJECT
  public:
    explicit Tmf(QWidget* parent = nullptr);
    ~Tmf() override;

    PictureBox* pozadi = nullptr;
    QLabel* redLabel = nullptr;
    PictureBox* menuMap = nullptr;
    TSmoothLabel* updateLabel = nullptr;
    TSmoothLabel* versionLabel = nullptr;
    PictureBox* logo = nullptr;
    PictureBox *newGameB = nullptr, *loadGameB = nullptr, *scenariosB = nullptr, *aboutB = nullptr,
               *exitB = nullptr;
    PictureBox *fbImage = nullptr, *ytImage = nullptr, *twImage = nullptr, *disImage = nullptr;
    TLink* kvrwebLink = nullptr;

    // The loading sequence; runs once, on the first showing. Returns false when loading failed
    // (the message was shown and the program asked to end).
    bool runLoadingSequence();
    bool loaded() const { return loaded_; }

    // Hover over the menu at a point of the title screen.
    void menuMapMouseMove(QPoint at);
    // The hover look where the mouse is now: after a screen or dialog that a menu entry opened, the
    // mouse has usually left the entry without a move the title screen saw.
    void recheckMenuHover();
    void novahraClick();
    void nahratbClick();
    void scenareBtnClick();
    void CreditsClick();
    void konecbClick();
    void neofikoClick();

    // The menu's hidden map: red 0 exit, 50 new game, 100 load, 150 scenarios, 200 about.
    const QImage& menuMapPicture() const { return menuMapPicture_; }

    // The fixed web addresses of the links.
    static const char* const kWebSite;
    static const char* const kSocialPage;
    static const char* const kVideoChannel;
    static const char* const kShortMessages;
    static const char* const kDiscussionServer;

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void readInterfacePictures();
    void loadPictures();

    QImage menuMapPicture_;
    bool ownsPictures_ = false;  // this screen read the package and frees the pictures
    bool sequenceStarted_ = false;
    bool loaded_ = false;
};

extern bool titleScreenMayClose;
// Developer switch "-benchmark-startup": the program ends with code 0 right after a successful
// loading sequence (start-up timing).
extern bool exitAfterLoading;
extern int screenWidthAtStart;
extern int screenHeightAtStart;

// Asks the desktop to open one of the program's fixed web addresses; anything else is refused.
bool openDocument(const std::string& address);

// The menu map drawn in code, for when the picture package has no "startmap".
QImage drawnMenuMap();

}  // namespace kvr
