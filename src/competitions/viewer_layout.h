#pragma once
// The competition viewer without the screen: the buttons of the related competitions and the one
// each opens, the header, the prize lines of a stage, the stage, league-part and round selectors,
// the round's rows with their pages, and the clicks on them read afresh from the competition.
#include <cstdint>
#include <string>
#include <vector>

#include "match/round_layout.h"
#include "world/records.h"

namespace kvr {

struct World;

// What an opener asks of the viewer.
struct ViewerRequest {
    bool useGivenRound = false;
    int32_t stage = 0;
    int32_t round = 0;
    bool fromProgramme = false;
    bool fromRoundResults = false;
};

// A button that switches to a related competition. kind and index name the competition: "c" with
// an index into clubCups (club competitions) or worldCupQualifications (national-team ones), "l",
// "n", "p", "r", "wc", "euro", "jeuro", "ca", "qeuro", "qjeuro".
struct CompetitionButton {
    std::string caption;
    std::string kind;
    int32_t index = -1;
    int left = 1050, top = 550, width = 200, height = 38;
    bool selected = false;  // the shown competition's
};

struct ViewerButtons {
    std::vector<CompetitionButton> competitions;
    bool coefficients = false;  // "UEFA KOEFICIENTY" above the back button
    int backLeft = 1050, backWidth = 200;
};

// Only competitions that exist get a button.
ViewerButtons viewerButtons(const World& w, const TCup& shown, bool fromProgramme);
// The competition a button names, looked up afresh; nullptr when it is gone.
TCup* competitionOfButton(World& w, const TCup& shown, const CompetitionButton& button);

struct ViewerHeader {
    // The logo: a crest of folder "narodni" (subfolder and name) with the icon when it is missing,
    // or the icon alone (name empty).
    std::string logoSubfolder, logoName, logoIcon;
    std::string background;
    std::string hostCountry;  // the flag's country code; empty: no host line
    std::string hostLine;
    std::string title;
};
ViewerHeader viewerHeader(const World& w, const TCup& cup);

// Where the header's lines stand beside the logo, from the heights of their labels: the title alone
// at its usual top, or the title and the host line under it as one block centred on the logo, so
// neither covers the other. flagTop centres the host's flag on its line.
struct HeaderPlaces {
    int titleTop = 26, hostTop = 0, flagTop = 0;
};
HeaderPlaces headerPlaces(bool hostLine, int titleHeight, int hostHeight);
// The top of a caption that stands right above content beginning at contentTop.
int captionTopAbove(int contentTop, int captionHeight);

struct PrizeLine {
    std::string caption, amount;
    int top = 73;
};
std::vector<PrizeLine> prizeLines(const World& w, const TCup& cup, int32_t stage);

// Rounds of one part of the user's league: the stage's rounds divided by the league's cycles, at
// least 1.
int32_t roundsPerLeaguePart(const World& w, const TCup& cup);

// The stage and round the viewer opens on: the opener's (clamped to the competition) or the
// current ones; the round of a stage other than the current is 0.
struct ViewerPosition {
    int32_t stage = 0, round = 0;
};
ViewerPosition viewerStart(const TCup& cup, const ViewerRequest& request);
// The round a stage view starts on (its current round, else 0).
int32_t stageStartRound(const TCup& cup, int32_t stage);

struct Selector {
    std::vector<std::string> items;
    int selected = 0;
};
// The stage selector: league parts ("1.část"), one item per stage (its short name), or none.
// leagueParts tells which; partOffset is the rounds before the selected part.
struct StageSelector : Selector {
    bool leagueParts = false;
    int32_t partOffset = 0;
};
StageSelector stageSelector(const World& w, const TCup& cup, int32_t stage, int32_t round);
// The round selector of a stage view (none for a stage of one round); afterPartChange: the labels
// of a chosen league part, which keep the "." up to 30 rounds per part (15 in the stage view).
Selector roundSelector(const World& w, const TCup& cup, int32_t stage, int32_t round, int32_t partOffset,
                       bool afterPartChange);

struct ViewerRound {
    bool played = false;
    std::vector<int> columnWidths;
    std::vector<CellAlign> alignments;
    std::vector<std::vector<std::string>> rows;
    int rowsPerPage = 16, rowHeight = 28;
    int gridTop = 170;  // the stage's caption stands right above the grid
    bool smallFlags = false, highlightIds = false;
    std::vector<std::string> pageCaptions;  // empty: one page
    int userRow = -1;
};
// The round's rows; an absent stage or round gives no rows.
ViewerRound viewerRound(const World& w, const TCup& cup, int32_t stage, int32_t round);
// The page a round opens on: the kept page, else the user's row's page.
int viewerRoundPage(const ViewerRound& round, int keptPage);

// A click on a row of the shown round, with the round read afresh: details for a played match,
// the watch mark flipped (toggleWatchMark) for another unplayed one, none otherwise.
RowClick clickViewerMatch(World& w, TCup& cup, int32_t stage, int32_t round, int row);

// The round list of a stage, or nullptr when the competition has no such stage or round.
const TMatchArray* stageRound(const TCup& cup, int32_t stage, int32_t round);

}  // namespace kvr
