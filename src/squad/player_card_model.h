#pragma once
// What the player card shows for one player of the shown team, as data: the card only draws it
// and routes its buttons to the transactions of card_deals.h.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "squad/card_deals.h"
#include "world/world_state.h"

namespace kvr {

// The card's actions, one per button.
enum class CardAction {
    contract,     // "smlouva"
    list,         // "prodat"
    withdraw,     // "vzít z trhu"
    loanOut,      // "hostovat", own player
    release,      // "UVOLNIT"
    buy,          // "koupit"
    swap,         // "vyměnit"
    loanIn,       // "hostovat", another club's player
    sendBack,     // "POSLAT ZPĚT"
    watch,        // "SLEDOVAT"
    unwatch,      // "NESLEDOVAT"
    cancelTalks,  // "odmítnout"
};
const char* cardActionCaption(CardAction action);

struct CardButton {
    CardAction action;
    int top = 0;  // at left kCardButtonLeft
};
inline constexpr int kCardButtonLeft = 670;
inline constexpr int kCardButtonBottom = 490;
inline constexpr int kCardButtonStep = 48;

struct CardStatusLine {
    std::string icon;
    std::string text;
};
inline constexpr size_t kCardStatusLines = 5;

enum class CardColor { white, grey, red, green };

struct PlayerCardModel {
    Thrac record;             // R: the player as shown (a loaned-out player's borrower record, his own value)
    int32_t loanMatches = 0;  // L
    std::string loanClub;     // C
    int32_t roundsLeft = 0;
    int32_t moneyLevel = 0;

    std::string photoName;  // looked up as photoName + ".jpg"; "player" when missing
    std::string name;
    std::string description;
    std::string flagCode;  // empty when the nation is unknown
    int kitSlot = 0;       // R's slot in the team for the kit
    int goldenBalls = 0;
    std::string seasonText;
    bool showTalent = false;
    std::string talentText;

    std::string skills;
    bool showRealSkills = false;
    std::string realSkills;
    CardColor realSkillsColor = CardColor::white;
    std::string formIcon;

    bool showPrice = false;
    std::string price;
    CardColor priceColor = CardColor::white;
    bool showContract = true;  // both contract lines
    std::string contractText;
    std::string salaryCaption = "Plat:";
    std::string salaryText;
    bool showSalary = true;

    bool showNumber = false;
    bool numberEditable = false;
    int shirtNumber = 0;

    std::vector<std::array<std::string, 6>> history;  // newest first
    int historyRowHeight = 18;
    bool showImprove = false;
    std::string improve;
    bool showStats = false;  // also the season labels
    std::vector<std::pair<std::string, std::string>> stats;

    std::string negotiatingTeam;  // X
    bool listed = false;
    int32_t listedPrice = 0;
    bool watched = false;
    bool inUserTalks = false;
    std::vector<CardStatusLine> status;  // five at most
    std::vector<CardButton> buttons;     // top to bottom
};

// The developer panel's talent line on the card: a run flag, never saved.
bool& showTalentInCard();

// The card of the player at `slot` of `team` in the screen's view mode (0 own club, 1 a club of
// the user's league, 2 another).
PlayerCardModel playerCardModel(const World& w, const Ttym& team, int slot, int viewMode, bool preMatch);

// The button's transaction on the card's copy of the shown team (`teamLeague` is its league, the
// empty record for a team without one), and the refusals its check gives before it runs (empty for
// the actions without a check).
CardOutcome runCardAction(World& w, Ttym& team, int32_t slot, CardAction action, const Tliga& teamLeague);
std::vector<std::string> cardActionRefusals(const World& w, const Ttym& team, int32_t slot, CardAction action,
                                            const Tliga& teamLeague);

// The shirt-number edit: the text as typed against the player's number and his team-mates'.
enum class ShirtNumberState {
    unchanged,  // white, no "Uložit"
    free,       // light green, "Uložit"
    taken,      // light yellow: a team-mate wears it; still "Uložit"
    invalid,    // light red, no "Uložit"
};
ShirtNumberState shirtNumberState(const Ttym& team, int slot, const std::string& text);

}  // namespace kvr
