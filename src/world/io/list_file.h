#pragma once
// List files: a header, a count and that many texts, all tokens of the token stream. Loaders give
// the items meaning by their position.
#include <filesystem>
#include <string>

#include "core/error.h"
#include "world/containers.h"
#include "world/io/token_stream.h"

namespace kvr {

// A fault of a list file (or another file of tokens), worded for the player without the file's
// path: the part it is in ("počet položek", "položka 3"; empty for the file as a whole) and what is
// wrong. The reader that knows the file names it.
class ListFileProblem : public Error {
  public:
    ListFileProblem(std::string part, std::string problem);
    std::string part;
    std::string problem;
};

// What went wrong in reading a token, in Czech without the path: "soubor je zkrácený" for data that
// end too early, an unreadable character, a conversion error; any other message as it is.
std::string tokenProblemText(const std::exception& e);
// Runs one read of a part of a file; a fault of it raises ListFileProblem for that part.
template <class F>
decltype(auto) readPart(const std::string& part, F&& read) {
    try {
        return read();
    } catch (const ListFileProblem&) {
        throw;
    } catch (const std::exception& e) {
        throw ListFileProblem(part, tokenProblemText(e));
    }
}

// Writes "." as the header, the number of items and every item in order. Raises kvr::Error when
// an item cannot be written or the file cannot be created.
void writeStringListFile(const ArrayList& list, const std::filesystem::path& path);

// Reads the items of a list file in order into a new list (unique flag off, so repeated items
// are kept; the header is ignored). A missing file raises the file error; an empty file, a count
// that is not a number or is negative, an unreadable item and a file that ends early raise
// ListFileProblem (items are counted from 0, as their loaders count them).
ArrayList readStringListFile(const std::filesystem::path& path);

// The same layout on a stream already open.
void writeStringList(TokenWriter& out, const ArrayList& list);
ArrayList readStringList(TokenReader& in);

}  // namespace kvr
