#pragma once
// The credits and history screen as data: the authors as a paged two-column list read from the
// credits file, the section titles and pages, the data set's label, and the rule that keeps the
// history pages' links and pictures inside the folder they were unpacked into.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "world/containers.h"
#include "world/world_state.h"

namespace kvr {

inline constexpr int kCreditsRowsPerPage = 20;
// The credits file under the program folder.
inline constexpr const char* kCreditsFile = "update/data/credits.kvr";

struct CreditsList {
    std::vector<std::array<std::string, 2>> rows;  // role, name
    std::vector<std::string> pages;                // pager captions; none when one page holds all
};

// The items in pairs, one row each (an odd last item is left out), and the pager captions.
CreditsList creditsList(const ArrayList& items);
// "1 - 20", "21 - 40", ..., the last one ending at the row count; none for 20 rows or fewer.
std::vector<std::string> creditsPageCaptions(int rows);
// Reads the credits file of the program folder; raises kvr::Error naming the file when it is
// missing or broken.
CreditsList readCreditsList(const std::filesystem::path& programFolder);

enum class CreditsSection { authors, history, articles };
// The section's title in capitals.
std::string creditsTitle(CreditsSection section);
// The page a section shows ("historie.html", "recenze.html"); empty for the authors.
std::string creditsPage(CreditsSection section);
// The installed data set's label in capitals.
std::string creditsDataLabel(const World& w);

// The file a history page may show or load: `file` (absolute, or relative to the folder) when it
// exists and its real path lies inside the folder's real path; empty otherwise.
std::filesystem::path historyFileInside(const std::filesystem::path& folder,
                                        const std::filesystem::path& file);

}  // namespace kvr
