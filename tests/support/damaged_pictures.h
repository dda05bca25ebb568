#pragma once
// A picture's file damaged the ways a disk or an interrupted copy damages one: cut short in its data,
// cut right after its header (the size still reads), or overwritten in the middle.
#include <zlib.h>

#include <functional>
#include <string>

namespace kvr::test {

enum class PictureDamage { cutTo40Percent, cutAfterHeader, overwrittenInTheMiddle };

inline const char* damageName(PictureDamage d) {
    switch (d) {
        case PictureDamage::cutTo40Percent:
            return "cut to 40 %";
        case PictureDamage::cutAfterHeader:
            return "cut after its header";
        case PictureDamage::overwrittenInTheMiddle:
            return "overwritten in the middle";
    }
    return "";
}

// The bytes of a JPEG or PNG file so damaged. Its header ends where its picture data begins: after a
// JPEG's start-of-scan segment, before a PNG's first data chunk.
inline std::string damagedPicture(std::string bytes, PictureDamage d) {
    switch (d) {
        case PictureDamage::cutTo40Percent:
            return bytes.substr(0, bytes.size() * 4 / 10);
        case PictureDamage::cutAfterHeader: {
            if (const size_t data = bytes.find("IDAT");
                bytes.starts_with("\x89PNG") && data != std::string::npos)
                return bytes.substr(0, data - 4);
            const size_t scan = bytes.find("\xFF\xDA");
            if (scan == std::string::npos || scan + 4 > bytes.size()) return bytes;
            const size_t length = size_t(static_cast<unsigned char>(bytes[scan + 2])) << 8 |
                                  static_cast<unsigned char>(bytes[scan + 3]);
            return bytes.substr(0, scan + 2 + length);
        }
        case PictureDamage::overwrittenInTheMiddle: {
            const std::string text = "Tento soubor byl přepsán uprostřed svých dat. ";
            for (size_t i = 0; i < 2 * text.size() && bytes.size() / 2 + i < bytes.size(); ++i)
                bytes[bytes.size() / 2 + i] = text[i % text.size()];
            return bytes;
        }
    }
    return bytes;
}

// A PNG rebuilt chunk by chunk: `change` may alter each chunk's data (by its type), and every chunk
// gets its right checksum again, so the damage lies only inside the chunks. Chunks after the first run
// of IDAT chunks are kept; that run becomes one IDAT chunk of the data `change` makes of it whole.
inline std::string pngWithChunksChanged(
    const std::string& png, const std::function<void(const std::string& type, std::string& data)>& change) {
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    auto put32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
    };
    auto chunk = [&](std::string& out, const std::string& type, std::string data) {
        change(type, data);
        put32(out, uint32_t(data.size()));
        const std::string typed = type + data;
        out += typed;
        put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    };
    std::string out = png.substr(0, 8), idat;
    bool idatDone = false;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = u32(at);
        const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
        at += 12 + length;
        if (type == "IDAT" && !idatDone) {
            idat += data;
            continue;
        }
        if (!idat.empty() && !idatDone) chunk(out, "IDAT", idat);
        idatDone = idatDone || !idat.empty();
        chunk(out, type, data);
    }
    return out;
}

}  // namespace kvr::test
