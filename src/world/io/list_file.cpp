/*
 * Writes a list of texts as tokens and reads it back; the file functions only put a file around
 * the stream functions. When reading, tokens go through readPart, so a fault carries the part it
 * was met in and a problem worded by tokenProblemText.
 */
#include "world/io/list_file.h"

#include "core/system_errors.h"
#include "world/formatting.h"

namespace kvr {

// The base class is built first, so both texts are still whole when its message is joined, as in
// "položka 3: soubor je zkrácený"; only then are they moved into the members.
ListFileProblem::ListFileProblem(std::string part_, std::string problem_)
    : Error(part_.empty() ? problem_ : part_ + ": " + problem_),
      part(std::move(part_)),
      problem(std::move(problem_)) {}

std::string tokenProblemText(const std::exception& e) {
    if (const auto* damage = dynamic_cast<const StreamDamage*>(&e))
        return damage->cutShort ? "soubor je zkrácený" : "obsahuje znak, který nelze přečíst";
    if (std::string czech = conversionErrorInCzech(e.what()); !czech.empty()) return czech;
    return e.what();
}

void writeStringList(TokenWriter& out, const ArrayList& list) {
    writeTokenString(out, ".");
    writeTokenInt(out, list.size());
    for (const std::string& item : list.items()) writeTokenString(out, item);
}

ArrayList readStringList(TokenReader& in) {
    if (in.atEnd()) throw ListFileProblem("", "soubor je prázdný");
    readPart("hlavička", [&] { return readTokenString(in); });  // whatever it says
    const int32_t count = readPart("počet položek", [&] { return readTokenInt(in); });
    if (count < 0) throw ListFileProblem("počet položek", fmt::sprintf("%s je záporný", formatInt64(count)));
    ArrayList items;
    // Every item takes at least one byte, so a broken count runs into the end of the data.
    for (int32_t i = 0; i < count; ++i) {
        // i is also the number of items already read: a count of 5 over three items reports "po 3
        // z 5".
        if (in.atEnd())
            throw ListFileProblem("", fmt::sprintf("soubor je zkrácený, končí po %s z %s položek",
                                                   formatInt64(i), formatInt64(count)));
        items.add(readPart(fmt::sprintf("položka %s", formatInt64(i)), [&] { return readTokenString(in); }));
    }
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
