#pragma once
// The transfers overview: one club's purchases, sales, exchanges, arrivals and departures, whose
// rows cancel talks, take a player off the market or bid for a listed one. It edits a copy of the
// club; the opener writes it back.
#include <QPointer>
#include <array>

#include "market/transfers_overview.h"
#include "ui/frame/base_form.h"

namespace kvr {

class PictureBox;
class TImage;
class TMenuButton;
class TMyGrid;
class TSmoothLabel;
class TToggle;

class Tobchodyf : public TBaseForm {
    Q_OBJECT
  public:
    explicit Tobchodyf(QWidget* parent = nullptr);
    ~Tobchodyf() override;

    Ttym team;  // set by the opener, read back after the close

    PictureBox* pozadi = nullptr;
    TSmoothLabel *tymL = nullptr, *kontoLbl = nullptr;
    TImage* znaki = nullptr;
    TMenuButton* zpetBtn = nullptr;
    std::array<TMyGrid*, 5> grids{};
    std::array<QPointer<TToggle>, 5> pagers{};
    std::array<TSmoothLabel*, 5> placeholders{};

    void zpetbClick();
    void rowClick(int list, int row);
    bool closed() const { return closed_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void formShow();
    void fillList(int list, const OverviewGridData& data);

    bool shown_ = false;
    bool closeAllowed_ = false;
    bool closed_ = false;
};

// Shows the overview modally in the frame's content panel on the team, edited in place.
void runTransfersOverview(Ttym& team);

}  // namespace kvr
