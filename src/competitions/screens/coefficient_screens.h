#pragma once
// The coefficient screens: the country table of the first confederation (five seasons, the places
// it gives in the three club competitions, the interim and the running coefficient) and one
// country's clubs with their points season by season. A country opens its clubs; a club opens its
// programme of continental matches. Looking changes nothing in the game.
#include <cstdint>

#include "competitions/coefficient_tables.h"
#include "competitions/screens/competition_form.h"

namespace kvr {

class TMyGrid;
class TToggle;

class TcoeffForm : public TCompetitionForm {
    Q_OBJECT
  public:
    explicit TcoeffForm(QWidget* parent = nullptr);

    // Set by the opener: the table to show.
    CountryCoefficientTable table;

    TMyGrid* coeffGrid = nullptr;
    TToggle* coeffPager = nullptr;

    // Row 1 is the first country.
    void countryClick(int row);

  protected:
    void formShow() override;
};

class TteamCoeffF : public TCompetitionForm {
    Q_OBJECT
  public:
    explicit TteamCoeffF(QWidget* parent = nullptr);

    // Set by the opener.
    int32_t countryIndex = 0;
    ClubCoefficientTable table;

    TMyGrid* teamCoeffGrid = nullptr;
    TToggle* teamCoeffPager = nullptr;

    // Row 1 is the first club.
    void teamClick(int row);
    void changeSeasons(int page);

  protected:
    void formShow() override;
};

// Each shows the competitions' missing-competition error in a box and opens nothing then.
void runCountryCoefficients();
void runClubCoefficients(int32_t countryIndex);

}  // namespace kvr
