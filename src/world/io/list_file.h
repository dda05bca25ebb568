#pragma once
// List files: a header, a count and that many texts, all tokens of the token stream. Loaders give
// the items meaning by their position.
#include <filesystem>
#include "world/containers.h"
#include "world/io/token_stream.h"

namespace kvr {

// Writes "." as the header, the number of items and every item in order. Raises kvr::Error when
// an item cannot be written or the file cannot be created.
void writeStringListFile(const ArrayList& list, const std::filesystem::path& path);

// Reads the items of a list file in order into a new list (unique flag off, so repeated items
// are kept; the header is ignored). A missing
// file, a count that is not a number or is negative, and a file that ends early raise kvr::Error.
ArrayList readStringListFile(const std::filesystem::path& path);

// The same layout on a stream already open.
void writeStringList(TokenWriter& out, const ArrayList& list);
ArrayList readStringList(TokenReader& in);

}  // namespace kvr
