#pragma once
// A picture's file damaged the ways a disk or an interrupted copy damages one: cut short in its data,
// cut right after its header (the size still reads), or overwritten in the middle.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

// A PNG's chunks after its signature, each its type and data.
struct PngChunk {
    std::string type, data;
};

// The PNG with its list of chunks edited (chunks added, removed, reordered), every chunk given its right
// checksum: the damage lies only in which chunks there are and where.
inline std::string pngWithChunkList(const std::string& png,
                                    const std::function<void(std::vector<PngChunk>& chunks)>& edit) {
    std::vector<PngChunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = 0;
        for (size_t i = 0; i < 4; ++i) length = length << 8 | uint8_t(png[at + i]);
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    edit(chunks);
    auto put32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
    };
    std::string out = png.substr(0, 8);
    for (const PngChunk& c : chunks) {
        const std::string typed = c.type + c.data;
        put32(out, uint32_t(c.data.size()));
        out += typed;
        put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    }
    return out;
}

// The BMP with its height as its info header declares it (negative: the rows stored top down).
inline std::string bmpWithHeight(std::string bmp, int32_t height) {
    for (int i = 0; i < 4; ++i) bmp[22 + size_t(i)] = char((uint32_t(height) >> (8 * i)) & 0xFF);
    return bmp;
}

// Which bits of a 32-bit pixel hold each colour and the alpha.
struct BmpMasks {
    uint32_t red = 0xFF0000, green = 0xFF00, blue = 0xFF, alpha = 0;
};

// The 24-bit BMP (a 40-byte info header, as Qt writes it) made one of 32-bit pixels (0xFFRRGGBB) whose
// colours the masks pick. The colour masks follow an info header of 40 or 64 bytes; the longer ones
// hold them from its 40th byte on, those of 56 bytes and more the alpha mask too.
inline std::string bitfieldsBmp(const std::string& bmp24, BmpMasks masks, uint32_t infoSize = 40) {
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 4; i-- > 0;) v = v << 8 | uint8_t(bmp24[at + i]);
        return v;
    };
    const uint32_t width = u32(18), rows = uint32_t(std::abs(int32_t(u32(22)))), from = u32(10);
    const bool masksAfter = infoSize == 40 || infoSize == 64;
    const uint32_t offset = 14 + infoSize + (masksAfter ? 12 : 0), rowBytes24 = (width * 24 + 31) / 32 * 4;
    std::string bmp(offset, '\0');
    auto put = [&](size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i) bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bmp.replace(0, 14 + 40, bmp24, 0, 14 + 40);
    put(10, offset);
    put(14, infoSize);
    bmp[28] = 32;
    put(30, 3);  // bitfields
    put(34, width * 4 * rows);
    const size_t at = masksAfter ? 14 + infoSize : 54;
    put(at, masks.red);
    put(at + 4, masks.green);
    put(at + 8, masks.blue);
    if (!masksAfter && infoSize >= 56) put(at + 12, masks.alpha);
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            bmp.append(bmp24, from + y * rowBytes24 + x * 3, 3);
            bmp += '\xFF';
        }
    put(2, uint32_t(bmp.size()));
    return bmp;
}

// The BMP (a 40-byte info header, as Qt writes it) with an info header of another length, its pixels
// and colour table as they were: the fields a longer header adds are zero.
inline std::string bmpWithInfoHeader(const std::string& bmp, uint32_t infoSize) {
    std::string out = bmp.substr(0, 14 + 40) + std::string(infoSize - 40, '\0') + bmp.substr(14 + 40);
    auto put = [&](size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 4; i-- > 0;) v = v << 8 | uint8_t(bmp[at + i]);
        return v;
    };
    put(2, uint32_t(out.size()));
    put(10, u32(10) + infoSize - 40);
    put(14, infoSize);
    return out;
}

// A GIF of w x h pixels in four colours, striped. Its codes stay 3 bits wide: a clear code follows every
// two pixels, before the code table grows.
inline std::string gifPicture(int w, int h) {
    std::string codes;
    uint32_t bits = 0;
    int count = 0;
    auto code = [&](uint32_t c) {
        bits |= c << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8) codes += char(bits & 0xFF);
    };
    constexpr uint32_t kClear = 4, kEnd = 5;
    code(kClear);
    for (int i = 0; i < w * h; ++i) {
        code(uint32_t((i % w) / 3 % 4));
        if (i % 2 == 1) code(kClear);
    }
    code(kEnd);
    if (count > 0) codes += char(bits & 0xFF);
    // Appended piece by piece: g++ 12 optimising a literal + a string warns of an overlap (-Wrestrict)
    // that cannot happen.
    std::string gif = "GIF89a";
    auto le16 = [&](int v) {
        gif += char(v & 0xFF);
        gif += char((v >> 8) & 0xFF);
    };
    le16(w);
    le16(h);
    gif.append("\x81\0\0", 3);
    gif.append("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12);  // red, green, blue, white
    gif += '\x2C';
    for (int v : {0, 0, w, h}) le16(v);
    gif.append("\0\x02", 2);
    for (size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif.append("\0\x3B", 2);
    return gif;
}

}  // namespace kvr::test
