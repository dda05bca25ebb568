#include "match/taker_picks.h"

#include "match/match_rules.h"

namespace kvr {

SetPieceTakers pickSetPieceTakers(const Ttym& team, const std::array<double, 12>* conditions) {
    // Per starter: fit for a set piece, unavailable as a current choice, and his two mixes.
    bool fit[12] = {};
    bool unavailable[12] = {};
    char letter[12] = {};
    double technical[12] = {};  // 10 : 90
    double finishing[12] = {};  // 30 : 70
    for (int s = 1; s <= 11; ++s) {
        const Thrac& p = team.players[s];
        const std::string& pos = p.position.str();
        letter[s] = pos.size() == 1 ? pos[0] : '\0';
        fit[s] = !p.name.empty() && p.injury == 0 && !p.sentOffInMatch;
        unavailable[s] = p.injury > 0 || p.sentOffInMatch;
        // Slot 2 as the starting choice may be unfit; its measures are only read when it is
        // available, and then they are computed like every other.
        if (fit[s] || s == 2) {
            // ratingMix10to90 and ratingMix30to70 with the two effective skills rated once, the form
            // and the condition looked at once for both.
            const double form = formToModifier(p.form);
            double physical = p.fs + form, skill = p.ts + form;
            const double condition = conditions ? (*conditions)[size_t(s)] : p.condition;
            if (condition < 85) {
                physical -= (85 - condition) / 10;
                skill -= (85 - condition) / 10;
            }
            technical[s] = physical * 10 / 100 + skill * 90 / 100;
            finishing[s] = physical * 30 / 100 + skill * 70 / 100;
        }
    }

    SetPieceTakers t;
    for (int s = 3; s <= 11; ++s) {
        if (!fit[s]) continue;
        if ((letter[s] == 'O' || letter[s] == 'Z') &&
            (unavailable[t.corner] || technical[s] > technical[t.corner]))
            t.corner = s;
        if (letter[s] != 'B' && (unavailable[t.freeKick] ||
                                 technical[s] + finishing[s] > technical[t.freeKick] + finishing[t.freeKick]))
            t.freeKick = s;
    }
    for (int s = 1; s <= 11; ++s) {
        if (!fit[s] || !(letter[s] == 'Z' || letter[s] == 'U')) continue;
        if (t.penalty == 0 || finishing[s] > finishing[t.penalty]) t.penalty = s;
    }
    return t;
}

}  // namespace kvr
