#pragma once
// The player search "Vyhledávání hráčů", also the market list and the watched players as preset
// searches: filters on the right, the results 23 to a page, a result opening its club.
#include <array>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "newgame/screens/history_form.h"
#include "squad/player_search.h"

namespace kvr {

class TAlignEdit;
class TMenuButton;
class TMyGrid;
class TMyProgressBar;
class TSmoothLabel;
class TToggle;

class TsearchF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TsearchF(QWidget* parent = nullptr);
    ~TsearchF() override;

    // Set by the opener.
    int mode = searchAll;
    std::string presetText;

    bool busy = false;
    std::vector<SearchResult> results;  // the first rows of the last search
    size_t foundCount = 0;              // every row it found

    // The nine boxes: text, FS from/to, TS from/to, age from/to, price, nationality.
    TAlignEdit *textE = nullptr, *fsFrom = nullptr, *fsTo = nullptr, *tsFrom = nullptr, *tsTo = nullptr,
               *ageFrom = nullptr, *ageTo = nullptr, *priceTo = nullptr, *nationality = nullptr;
    TToggle *positionToggle = nullptr, *regionToggle = nullptr, *listToggle = nullptr, *pager = nullptr;
    TMyGrid *grid = nullptr, *headGrid = nullptr;
    TSmoothLabel *foundLbl = nullptr, *titleLbl = nullptr, *kontoLbl = nullptr;
    TMyProgressBar* searchProg = nullptr;
    TMenuButton *searchBtn = nullptr, *cancelShortlist = nullptr, *zpetBtn = nullptr;

    void searchBtnClick();
    void resultClick(int row);
    void pageChange(int page);
    void cancelShortlistClick();
    void clearAllClick();
    void textClearClick();
    void fsClearClick();
    void tsClearClick();
    void ageClearClick();
    void priceClearClick();
    void nationClearClick();
    void kontoLblClick();
    void zpetBtnClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    TsearchForm readFilter() const;
    void loadFilter(const TsearchForm& f);
    void clearBoxes(std::initializer_list<TAlignEdit*> boxes);
    void fillGrid();
    void refreshRows();
    bool filled_ = false;
    std::unordered_map<std::string, std::string> index_;
};

void runPlayerSearch(int mode, const std::string& presetText);

}  // namespace kvr
