/*
 * Implements an ordered list of texts and a map that hands out numbers for text keys. Integers
 * pass through the list as decimal text and are parsed again on the way out, so the integer
 * methods are thin layers over the text ones. Bad indexes and empty pops raise before the vector
 * is touched. The map folds a key with toLower before each lookup, and its ids stay consecutive
 * because single keys are not removed.
 */
#include "world/containers.h"

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "world/io/digest.h"

namespace kvr {

void ArrayList::add(const std::string& text) {
    if (unique_ && contains(text)) return;
    items_.push_back(text);
}

void ArrayList::addInt(int32_t value) {
    items_.push_back(std::to_string(value));
}

const std::string& ArrayList::get(int32_t index) const {
    // A negative index is refused too rather than read outside the list.
    if (index < 0 || index >= size()) raise("Index overflow index: %d, size: %d", index, size());
    return items_[size_t(index)];
}

int32_t ArrayList::getInt(int32_t index) const {
    return strToInt(get(index));
}

std::string ArrayList::pop() {
    if (items_.empty()) raise("Array is empty, cannot pop");
    // Moved out before the erase destroys the front element. The erase then shifts the remaining
    // items down, so a pop costs time in proportion to the list.
    std::string first = std::move(items_.front());
    items_.erase(items_.begin());
    return first;
}

int32_t ArrayList::popInt() {
    return strToInt(pop());
}

void ArrayList::removeAt(int32_t index) {
    if (index < 0 || index >= size()) raise("Index overflow index: %d, size: %d", index, size());
    items_.erase(items_.begin() + index);
}

bool ArrayList::contains(const std::string& text) const {
    return std::find(items_.begin(), items_.end(), text) != items_.end();
}

std::string ArrayList::join(const std::string& separator, const std::string& lastSeparator) const {
    std::string out;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        // With exactly two items only lastSeparator appears; with one, neither does.
        if (i > 0) out += (i == n - 1) ? lastSeparator : separator;
        out += items_[i];
    }
    return out;
}

std::string ArrayList::md5Hex() const {
    Md5 md5;
    // No separator is hashed, so the items "ab", "c" give the same digest as "a", "bc".
    for (const auto& item : items_) md5.update(item);
    return digestHex(md5.finish());
}

int32_t IdMap::add(const std::string& key) {
    std::string lower = toLower(key);
    if (ids_.count(lower)) raise("Item already in ID map: %s", key);
    // Taken before the insertion, so the first key gets 0 and the second 1; after clear() the
    // numbering restarts at 0.
    int32_t id = count();
    ids_.emplace(std::move(lower), id);
    return id;
}

int32_t IdMap::get(const std::string& key) const {
    auto it = ids_.find(toLower(key));
    if (it == ids_.end()) raise("Item not in ID map: %s", key);
    return it->second;
}

bool IdMap::contains(const std::string& key) const {
    return ids_.count(toLower(key)) != 0;
}

int32_t IdMap::find(const std::string& key) const {
    const auto it = ids_.find(toLower(key));
    return it == ids_.end() ? -1 : it->second;
}

}  // namespace kvr
