#pragma once
// The game's own message box: a title bar, a centred text, an icon (or a player's shirt with his
// surname) and one, two or three buttons. The caller gets the caption of the pressed button.
#include <QImage>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "world/ui_port.h"

namespace kvr {

class ControlRegistry;
class PictureBox;
class TMenuButton;
class TSmoothLabel;

class Tzpravaf : public QWidget {
    Q_OBJECT
  public:
    explicit Tzpravaf(QWidget* parent = nullptr);
    ~Tzpravaf() override;

    TSmoothLabel* text = nullptr;
    TMenuButton *Link1 = nullptr, *Link2 = nullptr, *Link3 = nullptr;
    PictureBox* iconImg = nullptr;
    TSmoothLabel* playerNameLbl = nullptr;

    void choiceMade(int tag);
    void okClick();
    int choice() const { return choice_; }
    bool singleButton() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    int choice_ = 0;
    QSet<int> pressedKeys_;  // keys pressed while the box was up
    bool modalOpen_ = false;
    std::unique_ptr<ControlRegistry> dialogChrome_;
};

// What the box shows for a player: his surname and a 60x60 picture of his kit on the box colour.
struct PlayerBadge {
    std::string surname;
    QImage kit;
};
// The squad code installs the source (it knows the records and draws kits); without one the box
// shows its plain icon.
void setPlayerBadgeSource(std::function<PlayerBadge(const Ttym& team, int playerSlot)> source);

// The box itself; returns the pressed button's caption. Empty button2/button3 are absent.
std::string runMessageBox(const Ttym* team, int playerSlot, const std::string& title, const std::string& text,
                          const std::string& button1, const std::string& button2, const std::string& button3);

// Cuts a name to fit the width: characters come off the end until name + "..." fits.
QString fitName(const QString& name, const QFont& font, int maxWidth);

}  // namespace kvr
