#include "world/io/list_file.h"

namespace kvr {

void writeStringList(TokenWriter& out, const ArrayList& list) {
    writeTokenString(out, ".");
    writeTokenInt(out, list.size());
    for (const std::string& item : list.items()) writeTokenString(out, item);
}

ArrayList readStringList(TokenReader& in) {
    readTokenString(in);  // header, whatever it says
    const size_t at = in.position();
    const int32_t count = readTokenInt(in);
    if (count < 0) in.corrupt(at, "negative item count");
    ArrayList items;
    // Every item takes at least one byte, so a broken count runs into the end of the data.
    for (int32_t i = 0; i < count; ++i) items.add(readTokenString(in));
    return items;
}

void writeStringListFile(const ArrayList& list, const std::filesystem::path& path) {
    TokenWriter out;
    writeStringList(out, list);
    out.saveToFile(path);
}

ArrayList readStringListFile(const std::filesystem::path& path) {
    TokenReader in = TokenReader::fromFile(path);
    return readStringList(in);
}

}  // namespace kvr
