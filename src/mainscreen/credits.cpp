/*
 * Prepares the texts, rows and page captions of the credits screen and decides which files a
 * history page may open. readCreditsList reads the list file inside inDataFile, creditsList pairs
 * its items, and creditsPageCaptions derives the pager from the row count.
 */
#include "mainscreen/credits.h"

#include <fmt/printf.h>

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "world/io/data_file_error.h"
#include "world/io/list_file.h"
#include "world/program_folders.h"

namespace kvr {

namespace fs = std::filesystem;

std::vector<std::string> creditsPageCaptions(int rows) {
    std::vector<std::string> pages;
    if (rows <= kCreditsRowsPerPage) return pages;
    // For 45 rows this gives "1 - 20", "21 - 40" and "41 - 45".
    for (int first = 0; first < rows; first += kCreditsRowsPerPage)
        pages.push_back(fmt::sprintf("%d - %d", first + 1, std::min(first + kCreditsRowsPerPage, rows)));
    return pages;
}

CreditsList creditsList(const ArrayList& items) {
    CreditsList list;
    // Testing i + 1 keeps the second get inside the list when the count is odd.
    for (int32_t i = 0; i + 1 < items.size(); i += 2) list.rows.push_back({items.get(i), items.get(i + 1)});
    list.pages = creditsPageCaptions(int(list.rows.size()));
    return list;
}

CreditsList readCreditsList(const fs::path& programFolder) {
    const fs::path file = programFolder / kCreditsFile;
    return inDataFile(programFolder, file, [&] { return creditsList(readStringListFile(file)); });
}

std::string creditsTitle(CreditsSection section) {
    switch (section) {
        case CreditsSection::history:
            return toUpper("Historie tvorby hry");
        case CreditsSection::articles:
            return toUpper("Dobové a novodobé články");
        default:
            return toUpper("Autorský tým KVR");
    }
}

std::string creditsPage(CreditsSection section) {
    switch (section) {
        case CreditsSection::history:
            return "historie.html";
        case CreditsSection::articles:
            return "recenze.html";
        default:
            return {};
    }
}

std::string creditsDataLabel(const World& w) {
    return toUpper(w.dataLabel.str());
}

fs::path historyFileInside(const fs::path& folder, const fs::path& file) {
    if (file.empty()) return {};
    const fs::path path = file.is_absolute() ? file : folder / file;
    std::error_code ec;
    // With an error code given, a missing file yields false instead of throwing. The folder test
    // comes before the path is handed out, so a link that leads elsewhere gives an empty path.
    if (!fs::is_regular_file(path, ec) || !resolvesInside(folder, path)) return {};
    return fs::canonical(path, ec);
}

}  // namespace kvr
