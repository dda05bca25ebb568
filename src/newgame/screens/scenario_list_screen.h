#pragma once
// The scenario list: picture tiles, twelve a page, a tile opens the scenario's detail; "HRÁT"
// there closes both and leaves the chosen scenario for the title screen.
#include <optional>

#include "newgame/screens/history_form.h"
#include "world/world_state.h"

namespace kvr {

class Tscenlistf : public THistoryForm {
    Q_OBJECT
  public:
    explicit Tscenlistf(QWidget* parent = nullptr);

    bool chosen = false;
    std::optional<TScenario> scenario;

    void scenarClick(const std::string& folder);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void showScenarioPage(int page);
    void showScenarioTile(const std::string& folder, const std::string& title, bool finished, int x, int y);

    std::vector<std::string> folders_;
    bool filled_ = false;
};

// The title screen's "SCÉNÁŘE": the list, then the start of the chosen scenario.
void runScenarioList();

}  // namespace kvr
