#pragma once
// A picture's file damaged the ways a disk or an interrupted copy damages one: cut short in its data,
// cut right after its header (the size still reads), or overwritten in the middle.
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

}  // namespace kvr::test
