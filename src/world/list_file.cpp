/*
 * Keeps a list of strings as a token stream of a "." header, the item count and then the items in
 * order; the two file functions only wrap the stream functions, so both share one layout.
 */
#include "world/list_file.h"

#include <algorithm>

#include "core/error.h"

namespace kvr {

void writeStringList(TokenWriter& out, const std::vector<std::string>& list) {
    // The count is stored as an int32, so a longer list must be refused before the cast below
    // would change its value.
    if (list.size() > static_cast<size_t>(INT32_MAX))
        raise("List too long to be written (%d items)", list.size());
    writeTokenString(out, ".");
    writeTokenInt(out, static_cast<int32_t>(list.size()));
    for (const std::string& item : list) writeTokenString(out, item);
}

std::vector<std::string> readStringList(TokenReader& in) {
    readTokenString(in);  // header, whatever it says
    // Taken before the count is read, so that a negative count is reported where it starts.
    const size_t at = in.position();
    const int32_t count = readTokenInt(in);
    if (count < 0) in.corrupt(at, "negative item count");
    std::vector<std::string> items;
    // Every item takes at least one byte: a broken count cannot make us reserve more than the file.
    items.reserve(std::min(static_cast<size_t>(count), in.remaining()));
    for (int32_t i = 0; i < count; ++i) items.push_back(readTokenString(in));
    return items;
}

void writeStringListFile(const std::vector<std::string>& list, const std::filesystem::path& path) {
    TokenWriter out;
    writeStringList(out, list);
    out.saveToFile(path);
}

std::vector<std::string> readStringListFile(const std::filesystem::path& path) {
    TokenReader in = TokenReader::fromFile(path);
    return readStringList(in);
}

}  // namespace kvr
