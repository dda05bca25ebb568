/*
 * Compares and sorts UTF-8 texts in Czech order through three ICU collators, one for each
 * strength, opened at first use and then shared. The comparison functions and both sorts go
 * through compareWith, while primaryCollationKey turns a text into bytes for comparing later. The
 * sorts build joined texts, let sortedOrder work out an order of positions and only then move the
 * items. ICU failures are raised as errors with a Czech message.
 */
#include "world/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include "core/error.h"

namespace kvr {
namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// What the library's failure means for the player; its own code names are for developers.
std::string icuProblem(UErrorCode status) {
    switch (status) {
        case U_MEMORY_ALLOCATION_ERROR:
            return "nedostatek paměti";
        case U_MISSING_RESOURCE_ERROR:
        case U_FILE_ACCESS_ERROR:
            return "chybí data knihovny ICU, přeinstalujte ji";
        default:
            return fmt::sprintf("knihovna ICU hlásí chybu č. %d", int(status));
    }
}

CollatorPtr openCzech(UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_open("cs", &status));
    // U_FAILURE is true for errors but not for warnings, so a collator that ICU opened through a
    // locale fallback is accepted.
    if (U_FAILURE(status)) raise("České řazení textů nelze připravit: %s.", icuProblem(status));
    ucol_setStrength(collator.get(), strength);
    return collator;
}

// Opened once; comparing through a shared collator is safe from any thread.
const UCollator* czechCollator() {
    // If opening raises an error, the static stays uninitialised and the next call tries again.
    static const CollatorPtr collator = openCzech(UCOL_TERTIARY);
    return collator.get();
}

const UCollator* czechCollatorIgnoreCase() {
    static const CollatorPtr collator = openCzech(UCOL_SECONDARY);
    return collator.get();
}

const UCollator* czechCollatorPrimary() {
    static const CollatorPtr collator = openCzech(UCOL_PRIMARY);
    return collator.get();
}

int compareWith(const UCollator* collator, std::string_view a, std::string_view b) {
    // ICU functions return at once when the status passed in already holds a failure, so it must
    // start at U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) raise("Texty nelze porovnat podle české abecedy: %s.", icuProblem(status));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// Sorts positions by their entries and returns the order; the items themselves stay whole, so a
// text holding the joining character cannot corrupt its pair.
std::vector<size_t> sortedOrder(const std::vector<std::string>& entries, const UCollator* collator) {
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Entries "c", "a", "b" give the order 1, 2, 0, and equal entries keep their input order. An
    // error raised while comparing leaves the callers' items untouched, as nothing has been moved
    // yet.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return compareWith(collator, entries[x], entries[y]) < 0; });
    return order;
}

}  // namespace

int compareCollated(std::string_view a, std::string_view b) {
    return compareWith(czechCollator(), a, b);
}

int compareCollatedIgnoreCase(std::string_view a, std::string_view b) {
    return compareWith(czechCollatorIgnoreCase(), a, b);
}

std::string primaryCollationKey(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than UTF-8 needs bytes: "č" takes two bytes but one unit. The
    // extra unit leaves room for the closing zero.
    std::u16string wide(text.size() + 1, u'\0');
    int32_t length = 0;
    u_strFromUTF8(wide.data(), int32_t(wide.size()), &length, text.data(), int32_t(text.size()), &status);
    if (U_FAILURE(status)) raise("Text nelze převést pro řazení: %s.", icuProblem(status));
    std::string key(size_t(length) * 4 + 16, '\0');
    for (;;) {
        const int32_t needed = ucol_getSortKey(czechCollatorPrimary(), wide.data(), length,
                                               reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        // When the buffer is too small, ICU returns the size it needs and the second pass uses it.
        // That size includes the closing zero, so 9 leaves a key of 8 bytes; a result of 0 gives
        // an empty key.
        if (needed <= int32_t(key.size())) {
            key.resize(size_t(std::max(needed - 1, 0)));  // without the closing zero byte
            return key;
        }
        key.resize(size_t(needed));
    }
}

void sortPairsCollated(std::vector<TsortItem>& items) {
    std::vector<std::string> entries;
    entries.reserve(items.size());
    // The number is compared as text, so for equal names key 10 comes before key 9.
    for (const TsortItem& item : items) entries.push_back(item.text + "~" + std::to_string(item.key));
    const std::vector<size_t> order = sortedOrder(entries, czechCollator());
    std::vector<TsortItem> sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

void sortPairsByKey(std::vector<TsortItemStr>& items) {
    std::vector<std::string> entries;
    entries.reserve(items.size());
    for (const TsortItemStr& item : items) entries.push_back(item.text + ";" + item.key);
    const std::vector<size_t> order = sortedOrder(entries, czechCollatorIgnoreCase());
    std::vector<std::string> firsts;
    firsts.reserve(items.size());
    // The keys are gathered apart first, since writing them straight back would overwrite keys
    // still to be read. Pairs (a, 2) and (b, 1) become (b, 2) and (a, 1).
    for (size_t i : order) firsts.push_back(std::move(items[i].key));
    for (size_t i = 0; i < items.size(); ++i) items[i].key = std::move(firsts[i]);
}

}  // namespace kvr
