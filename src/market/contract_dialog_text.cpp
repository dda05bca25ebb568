/*
 * Turns a ContractRequest into the dialog's Czech texts and its first years item, without changing
 * the request.
 */
#include "market/contract_dialog_text.h"

#include <algorithm>

#include "world/formatting.h"

namespace kvr {

std::string contractHeadline(const ContractRequest& request) {
    const std::string& name = request.playerName;
    const size_t comma = name.find(',');
    std::string shown;
    if (comma == std::string::npos) {
        // Without a "*" find returns npos, and substr then takes the whole name.
        shown = name.substr(0, name.find('*'));
    } else {
        const std::string surname = name.substr(comma + 1);
        // "Jan ,Novák*" becomes "Jan Novák": the comma and the mark go, and the blank before the
        // comma parts the names.
        shown = name.substr(0, comma) + surname.substr(0, surname.find('*'));
    }
    const std::string letter = request.position.empty() ? "" : request.position.substr(0, 1);
    return shown + " (" + letter + "/" + std::to_string(request.skill1) + "/" +
           std::to_string(request.skill2) + ")";
}

std::string contractSalaryLine(const ContractRequest& request) {
    return "Plat: " + formatInt64(request.demandSalary) + " € / měsíc";
}

std::string contractYearsLine(const ContractRequest& request) {
    const std::string years = "Roků: " + std::to_string(request.demandYears);
    if (request.mode != "koupe") return years;
    // The running season counts as the first year, so a demand of 3 shows "+ 2".
    return years + " (do konce sezóny + " + std::to_string(request.demandYears - 1) + ")";
}

int32_t contractYearsItem(const ContractRequest& request) {
    return std::clamp(request.demandYears, 1, 6) - 1;
}

}  // namespace kvr
