#include "ui/pictures/bmp_headers.h"

#include <algorithm>
#include <cstdint>

namespace kvr {

namespace {

constexpr size_t kFileHeader = 14, kPlainInfo = 40, kMaskedInfo = 108;
constexpr uint32_t kBitfields = 3;

uint32_t read32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void put32(std::string& bytes, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<std::string> bmpWithReadableHeader(std::string_view bytes) {
    if (!bytes.starts_with("BM") || bytes.size() < kFileHeader + 4) return std::nullopt;
    const size_t infoSize = read32(bytes, kFileHeader);
    if (infoSize != 52 && infoSize != 56) return std::nullopt;
    const uint32_t offset = read32(bytes, 10);
    if (bytes.size() < kFileHeader + infoSize || offset < kFileHeader + infoSize || offset > bytes.size())
        return std::nullopt;
    // Masks count only for pixels of declared masks: those keep theirs in the 108-byte header, whose
    // colour space, end points and gammas stay zero. Any other picture leaves them, as the 40-byte
    // header does, to the reader's own.
    const bool masked = read32(bytes, 30) == kBitfields;
    const size_t readable = masked ? kMaskedInfo : kPlainInfo;
    const size_t kept = std::min(infoSize, readable);
    std::string out(bytes.substr(0, kFileHeader + kept));
    out.append(readable - kept, '\0');
    out.append(bytes.substr(kFileHeader + infoSize));
    put32(out, 2, uint32_t(out.size()));
    put32(out, 10, uint32_t(offset + readable - infoSize));
    put32(out, kFileHeader, uint32_t(readable));
    return out;
}

}  // namespace kvr
