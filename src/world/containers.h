#pragma once
// ArrayList: a growable list of texts (integers kept as decimal texts). IdMap: consecutive ids for
// case-insensitive text keys.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvr {

class ArrayList {
  public:
    // Appends; with the unique flag set an item already present (exact match) is not added again.
    void add(const std::string& text);
    void addInt(int32_t value);  // no unique check
    int32_t size() const { return int32_t(items_.size()); }
    // Raises "Index overflow index: %d, size: %d" for an index outside 0..size-1.
    const std::string& get(int32_t index) const;
    int32_t getInt(int32_t index) const;
    void clear() { items_.clear(); }  // the unique flag stays
    bool isEmpty() const { return items_.empty(); }
    // Removes and returns the first item; raises "Array is empty, cannot pop" on an empty list.
    std::string pop();
    int32_t popInt();
    void removeAt(int32_t index);
    bool contains(const std::string& text) const;  // case-sensitive
    void setUnique() { unique_ = true; }
    bool unique() const { return unique_; }
    // "x, y a z" for separator ", " and lastSeparator " a ".
    std::string join(const std::string& separator, const std::string& lastSeparator) const;
    // MD5 of all items concatenated (cp1250 bytes), 32 upper-case hexadecimal digits.
    std::string md5Hex() const;

    const std::vector<std::string>& items() const { return items_; }

  private:
    bool unique_ = false;
    std::vector<std::string> items_;
};

class IdMap {
  public:
    // Raises "Item already in ID map: %s" (the key as given) for a key present in any letter case.
    int32_t add(const std::string& key);
    // Raises "Item not in ID map: %s" for an absent key.
    int32_t get(const std::string& key) const;
    int32_t count() const { return int32_t(ids_.size()); }
    void clear() { ids_.clear(); }
    bool contains(const std::string& key) const;
    // The id, or -1 for an absent key.
    int32_t find(const std::string& key) const;

  private:
    std::unordered_map<std::string, int32_t> ids_;  // lower-case key -> id
};

}  // namespace kvr
