#pragma once
// The BMP info headers of 52 and 56 bytes carry the colour masks (the later one the alpha mask too)
// inside the header. The image reader knows the headers of 12, 40, 64, 108 and 124 bytes only and
// refuses these as no BMP at all, so such a file reaches it with the 108-byte header in their place.
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

// The same picture with a header the image reader reads: a 52- or 56-byte info header becomes the
// 108-byte one holding the same fields and masks (no alpha mask after the 52-byte one), the file's
// size and its pixel-data offset moved on by the bytes added. Nothing for any other file, and for
// one whose header or pixel-data offset does not lie within it (its checks refuse those).
std::optional<std::string> bmpWithReadableHeader(std::string_view bytes);

}  // namespace kvr
