/*
 * Builds a player's contract demands and judges the offers made in reply. A demand function fills
 * a ContractRequest, computerContractOffer or checkContractOffer makes the answer to it, and
 * contractAccepted decides for the player. Percentages are compared by multiplying whole numbers
 * in 64 bits, so neither rounding nor overflow shifts a limit.
 */
#include "market/contract_terms.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/strength.h"

namespace kvr {

namespace {

// His salary plus 10 %, cut to a whole number.
int64_t raisedSalary(const Thrac& player) {
    // Widened before the multiplication, which could pass 32 bits; 1,005 gives 1,105.
    return int64_t(player.salary) * 11 / 10;
}

ContractRequest baseRequest(const Thrac& player) {
    ContractRequest r;
    r.playerName = player.name.str();
    r.position = player.position.str();
    r.skill1 = player.fs;
    r.skill2 = player.ts;
    return r;
}

// The platform's integer conversion: blanks before the number, a sign, decimal digits, 32 bits.
bool parseWholeNumber(std::string_view text, int32_t& value) {
    try {
        value = strToInt(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

int32_t capSalaryDemand(int64_t demand) {
    // Demands over the cap end up to 5,000 below it, so that they are not all the same figure.
    if (demand > kSalaryDemandCap) return kSalaryDemandCap - rng().next(5001);
    return int32_t(demand);
}

ContractRequest userPurchaseDemand(const Thrac& player, int32_t buyerLevel) {
    ContractRequest r = baseRequest(player);
    r.demandYears = 2 + rng().next(3);
    const int64_t wage = playerWage(player.fs, player.ts, buyerLevel);
    // He never asks for less than his present salary plus 10 %, even if the buyer's league pays a
    // lower wage.
    r.demandSalary = capSalaryDemand(std::max(wage, raisedSalary(player)));
    r.mode = "koupe";
    return r;
}

ContractRequest computerPurchaseDemand(const Thrac& player) {
    ContractRequest r = baseRequest(player);
    r.demandYears = 2 + rng().next(3);
    r.demandSalary = capSalaryDemand(raisedSalary(player));
    return r;
}

ContractAnswer computerContractOffer(const ContractRequest& request) {
    ContractAnswer a;
    a.offerYears = request.demandYears + rng().next(2);
    // 97 to 103 percent of the demand, cut to a whole number.
    const int64_t percent = 97 + rng().next(7);
    a.offerSalary = int32_t(int64_t(request.demandSalary) * percent / 100);
    return a;
}

bool contractAccepted(const ContractRequest& request, const ContractAnswer& answer) {
    if (answer.offerYears == 0) return false;
    if (std::abs(int64_t(answer.offerYears) - request.demandYears) > 1) return false;
    // Strictly above 97 %: for a demand of 1,000 an offer of 970 fails and 971 passes, so a
    // computer offer drawn at 97 percent is turned down.
    return 100 * int64_t(answer.offerSalary) > 97 * int64_t(request.demandSalary);
}

namespace {
bool aboveBoardLimit(int32_t salary, int32_t demand) {
    // For a demand of 1,000 a salary of 1,300 is still allowed and 1,301 is not.
    return 10 * int64_t(salary) > 13 * int64_t(demand);
}
}  // namespace

bool contractOfferAllowed(const ContractRequest& request, const ContractAnswer& answer) {
    return answer.offerYears >= 1 && answer.offerYears <= 6 &&
           !aboveBoardLimit(answer.offerSalary, request.demandSalary);
}

ContractOfferCheck checkContractOffer(const ContractRequest& request, std::string_view salaryText,
                                      int32_t selectedYearsItem) {
    ContractOfferCheck result;
    int32_t salary = 0;
    // Unreadable text or no selected item is ignored without a message, unlike a salary over the
    // board's limit, which returns a refusal text.
    if (!parseWholeNumber(salaryText, salary) || selectedYearsItem < 0 || selectedYearsItem > 5) {
        result.ignored = true;
        return result;
    }
    if (aboveBoardLimit(salary, request.demandSalary)) {
        result.refusal =
            "Plat hráče je moc vysoký, vedení klubu jej odmítlo akceptovat. Musíte navrhovaný plat snížit.";
        return result;
    }
    // Items count from 0, years from 1.
    result.offer = {selectedYearsItem + 1, salary};
    return result;
}

}  // namespace kvr
