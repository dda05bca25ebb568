#include "ui/pictures/damaged_pictures.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include <fmt/printf.h>
#include <zlib.h>

#include "world/debug_log.h"

namespace kvr {

namespace {

thread_local DecoderMessages* currentDecode = nullptr;
QtMessageHandler earlierHandler = nullptr;

bool startsWith(const char* text, std::string_view prefix) {
    return text && std::string_view(text).substr(0, prefix.size()) == prefix;
}

void decoderMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt's image readers log under "qt.gui.imageio..."; libpng's warnings come through them.
    const bool fromDecoder = startsWith(context.category, "qt.gui.imageio") || message.startsWith("libpng ");
    if (!fromDecoder) {
        if (earlierHandler) earlierHandler(type, context, message);
        return;
    }
    const std::string category = context.category ? context.category : "";
    const std::string text =
        (category.empty() || category == "default" ? "" : category + ": ") + message.toStdString();
    const bool damage =
        category == "qt.gui.imageio.jpeg" &&
        (message.startsWith("Corrupt JPEG data") || message.startsWith("Premature end of JPEG file"));
    if (currentDecode)
        currentDecode->note(text, damage);
    else
        debugLog({text});
}

// The checksum PNG chunks carry (the CRC-32 of their type and data).
uint32_t chunkChecksum(std::string_view bytes) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// BMP and GIF store their numbers least significant byte first.
uint32_t littleEndian(std::string_view bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return v;
}

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A chunk's type is four letters; the decoder refuses any other.
bool isChunkType(std::string_view type) {
    return std::all_of(type.begin(), type.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The rows the picture data hold as the header declares them: each row its filter byte and its pixels,
// an interlaced picture's seven passes one after another (a pass without pixels has no rows).
struct PictureRows {
    struct Pass {
        uint64_t rowBytes = 0;  // the filter byte included
        uint64_t rows = 0;
    };
    std::array<Pass, 7> passes{};
    size_t count = 0;

    uint64_t bytes() const {
        uint64_t sum = 0;
        for (size_t i = 0; i < count; ++i) sum += passes[i].rowBytes * passes[i].rows;
        return sum;
    }
};

// Nothing when the header holds values the decoder refuses.
std::optional<PictureRows> pictureRows(std::string_view ihdr) {
    const uint32_t width = bigEndian32(ihdr, 0), height = bigEndian32(ihdr, 4);
    const int depth = static_cast<unsigned char>(ihdr[8]), colour = static_cast<unsigned char>(ihdr[9]);
    const int compression = static_cast<unsigned char>(ihdr[10]),
              filter = static_cast<unsigned char>(ihdr[11]), interlace = static_cast<unsigned char>(ihdr[12]);
    // libpng's own bound on a side, and the depths each colour type allows.
    constexpr uint32_t kMaxSide = 1000000;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    if (compression != 0 || filter != 0 || interlace > 1) return std::nullopt;
    int channels = 0;
    switch (colour) {
        case 0:  // grey: 1, 2, 4, 8 or 16 bits
            channels = 1;
            if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return std::nullopt;
            break;
        case 3:  // palette: 1, 2, 4 or 8
            channels = 1;
            if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return std::nullopt;
            break;
        case 2:
        case 4:
        case 6:  // colour, grey with alpha, colour with alpha: 8 or 16
            channels = colour == 2 ? 3 : (colour == 4 ? 2 : 4);
            if (depth != 8 && depth != 16) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }
    const uint64_t bitsPerPixel = uint64_t(channels) * uint64_t(depth);
    PictureRows rows;
    auto pass = [&](uint32_t x0, uint32_t y0, uint32_t dx, uint32_t dy) {
        const uint64_t w = width > x0 ? (width - x0 + dx - 1) / dx : 0;
        const uint64_t h = height > y0 ? (height - y0 + dy - 1) / dy : 0;
        if (w > 0 && h > 0) rows.passes[rows.count++] = {1 + (w * bitsPerPixel + 7) / 8, h};
    };
    if (interlace == 0) {
        pass(0, 0, 1, 1);
    } else {
        pass(0, 0, 8, 8);
        pass(4, 0, 8, 8);
        pass(0, 4, 4, 8);
        pass(2, 0, 4, 4);
        pass(0, 2, 2, 4);
        pass(1, 0, 2, 2);
        pass(0, 1, 1, 2);
    }
    return rows;
}

// Beyond this the picture is never decoded (the image readers refuse to allocate it), so its data
// need not be inflated here either.
constexpr uint64_t kLargestInflated = uint64_t(256) << 20;

// Inflates the picture data (the zlib stream the first run of IDAT chunks carries) as the decoder
// will, into a small buffer whose contents are dropped once each row's filter byte is looked at:
// libpng writes the error of a broken stream or an unknown filter on the error output itself. Work
// and memory are bounded by the rows the header declares.
class PictureDataCheck {
  public:
    explicit PictureDataCheck(const PictureRows& rows) : rows_(rows) {}
    ~PictureDataCheck() {
        if (started_) inflateEnd(&stream_);
    }
    PictureDataCheck(const PictureDataCheck&) = delete;
    PictureDataCheck& operator=(const PictureDataCheck&) = delete;

    // One IDAT chunk's data; what is wrong, empty while all is well.
    std::string feed(std::string_view data) {
        if (ended_) return {};  // the decoder reads past what follows a whole stream
        if (!started_) {
            if (inflateInit(&stream_) != Z_OK) return {};  // no memory for it: the decoder finds out
            started_ = true;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        while (stream_.avail_in > 0 && !ended_) {
            std::array<Bytef, 16384> out;
            stream_.next_out = out.data();
            stream_.avail_out = static_cast<uInt>(out.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            if (std::string problem = walkRows(out.data(), out.size() - stream_.avail_out); !problem.empty())
                return problem;
            if (result == Z_STREAM_END)
                ended_ = true;
            else if (result == Z_BUF_ERROR)
                break;  // it wants the next chunk
            else if (result != Z_OK)
                return fmt::sprintf("obrazová data PNG jsou poškozená (%s)",
                                    stream_.msg ? stream_.msg : zError(result));
        }
        return {};
    }
    // After the last IDAT chunk of the run.
    std::string finish() const {
        if (!ended_ || pass_ < rows_.count) return "obrazová data PNG končí předčasně";
        return {};
    }

  private:
    // Follows the rows through inflated bytes, a row's first byte being its filter (0 to 4).
    std::string walkRows(const Bytef* bytes, size_t size) {
        for (size_t at = 0; at < size;) {
            if (pass_ == rows_.count) return "obrazová data PNG jsou delší, než udává hlavička";
            const PictureRows::Pass& pass = rows_.passes[pass_];
            if (inRow_ == 0 && bytes[at] > 4) return "obrazová data PNG mají řádek s neznámým filtrem";
            const uint64_t step = std::min<uint64_t>(pass.rowBytes - inRow_, size - at);
            at += size_t(step);
            inRow_ += step;
            if (inRow_ < pass.rowBytes) continue;
            inRow_ = 0;
            if (++row_ == pass.rows) {
                row_ = 0;
                ++pass_;
            }
        }
        return {};
    }

    PictureRows rows_;
    size_t pass_ = 0;  // where the next inflated byte falls
    uint64_t row_ = 0;
    uint64_t inRow_ = 0;
    z_stream stream_{};
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace

void routeDecoderMessages() {
    static std::once_flag installed;
    std::call_once(installed, [] { earlierHandler = qInstallMessageHandler(decoderMessageHandler); });
}

DecoderMessages::DecoderMessages() : outer_(currentDecode) {
    // A program that started no application of ours (a benchmark) still learns of the damage.
    routeDecoderMessages();
    currentDecode = this;
}

DecoderMessages::~DecoderMessages() {
    currentDecode = outer_;
    if (!messages_.empty()) debugLog(messages_);
}

void DecoderMessages::note(const std::string& message, bool damage) {
    messages_.push_back(message);
    damaged_ = damaged_ || damage;
}

std::string DecoderMessages::take() {
    std::string joined;
    for (const std::string& m : messages_) joined += (joined.empty() ? "" : "; ") + m;
    messages_.clear();
    return joined;
}

std::string pngChunkProblem(std::string_view bytes, bool header) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
    if (bytes.substr(0, kSignature.size()) != kSignature) return {};
    std::optional<PictureDataCheck> data;  // from the header on, unless the picture is too large for it
    bool inData = false, dataDone = false, palette = false, needsPalette = false;
    for (size_t at = kSignature.size();;) {
        // Length, type, data, checksum.
        if (bytes.size() - at < 8)
            return header ? "PNG končí před obrazovými daty" : "PNG končí před blokem IEND";
        const std::string_view type = bytes.substr(at + 4, 4);
        if (!isChunkType(type)) return "PNG má blok neplatného typu";
        const bool first = at == kSignature.size();
        if (first && type != "IHDR") return "PNG nezačíná blokem IHDR";
        if (!first && type == "IHDR") return "PNG má druhý blok IHDR";
        // A chunk whose type begins in upper case is one a decoder must understand to show the picture.
        if (type[0] >= 'A' && type[0] <= 'Z' && type != "IHDR" && type != "PLTE" && type != "IDAT" &&
            type != "IEND")
            return fmt::sprintf("PNG má neznámý kritický blok %s", type);
        if (type == "IDAT" && needsPalette && !palette)
            return "PNG s paletou nemá před obrazovými daty blok PLTE";
        if (header && type == "IDAT") return {};
        const size_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
            return fmt::sprintf("PNG končí uprostřed bloku %s", type);
        if (chunkChecksum(bytes.substr(at + 4, 4 + length)) != bigEndian32(bytes, at + 8 + length))
            return fmt::sprintf("blok %s PNG je poškozený (kontrolní součet nesouhlasí)", type);
        const std::string_view content = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            const auto rows = length == 13 ? pictureRows(content) : std::nullopt;
            if (!rows) return "blok IHDR PNG je neplatný";
            if (!header && rows->bytes() <= kLargestInflated) data.emplace(*rows);
            needsPalette = content[9] == 3;
        }
        // libpng refuses a second palette, and one of no whole entries in a picture of colours, on the
        // error output; none of them, nor a palette after the picture data, belongs in a whole file.
        if (type == "PLTE") {
            if (palette) return "PNG má druhý blok PLTE";
            if (inData) return "PNG má blok PLTE za obrazovými daty";
            if (length == 0 || length % 3 != 0 || length > 3 * 256)
                return fmt::sprintf("blok PLTE PNG má neplatnou délku %d", length);
            palette = true;
        }
        // The decoder takes the picture data from the first run of IDAT chunks only.
        if (type == "IDAT" && !dataDone) {
            inData = true;
            if (data)
                if (std::string problem = data->feed(content); !problem.empty()) return problem;
        } else if (inData && !dataDone) {
            dataDone = true;
            if (data)
                if (std::string problem = data->finish(); !problem.empty()) return problem;
        }
        if (type == "IEND") return inData ? std::string() : "PNG nemá obrazová data";
        at += 12 + length;
    }
}

PictureKind pictureKindOf(std::string_view bytes) {
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1A\n", 8))) return PictureKind::Png;
    if (bytes.starts_with("\xFF\xD8\xFF")) return PictureKind::Jpeg;
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return PictureKind::Gif;
    if (bytes.starts_with("BM")) return PictureKind::Bmp;
    return PictureKind::Unknown;
}

const char* readerFormat(PictureKind kind) {
    switch (kind) {
        case PictureKind::Png:
            return "PNG";
        case PictureKind::Jpeg:
            return "JPG";
        case PictureKind::Gif:
            return "GIF";
        case PictureKind::Bmp:
            return "BMP";
        case PictureKind::Unknown:
            break;
    }
    return nullptr;
}

std::string pictureProblem(std::string_view bytes, bool header) {
    switch (pictureKindOf(bytes)) {
        case PictureKind::Png:
            return pngChunkProblem(bytes, header);
        case PictureKind::Bmp:
            return bmpProblem(bytes, header);
        case PictureKind::Gif:
            return gifProblem(bytes, header);
        case PictureKind::Jpeg:
        case PictureKind::Unknown:
            break;
    }
    return {};
}

namespace {

// The runs of a BMP compressed in runs of 8-bit or 4-bit pixels, from `at` to their end mark: the decoder
// shows what came before a file cut short, and a run beyond its row or the last row is no picture of the
// size declared.
std::string bmpRunsProblem(std::string_view bytes, size_t at, bool fourBits, uint64_t width, uint64_t rows) {
    constexpr const char* kCut = "BMP končí uprostřed obrazových dat";
    constexpr const char* kOutside = "komprimovaná obrazová data BMP vybíhají z obrázku";
    uint64_t x = 0, y = 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (;;) {
        if (bytes.size() - at < 2) return kCut;
        const unsigned count = byte(at), code = byte(at + 1);
        at += 2;
        if (count > 0) {  // one value repeated
            x += count;
            if (x > width || y >= rows) return kOutside;
            continue;
        }
        switch (code) {
            case 0:  // end of the row
                x = 0;
                if (++y > rows) return kOutside;
                break;
            case 1:  // end of the picture
                return {};
            case 2:  // a jump right and down
                if (bytes.size() - at < 2) return kCut;
                x += byte(at);
                y += byte(at + 1);
                at += 2;
                if (x > width || y > rows) return kOutside;
                break;
            default: {  // pixels as they stand, padded to a whole word
                const size_t stored = fourBits ? (code + 1) / 2 : code;
                const size_t padded = stored + stored % 2;
                if (bytes.size() - at < padded) return kCut;
                at += padded;
                x += code;
                if (x > width || y >= rows) return kOutside;
            }
        }
    }
}

}  // namespace

std::string bmpProblem(std::string_view bytes, bool header) {
    if (pictureKindOf(bytes) != PictureKind::Bmp) return {};
    constexpr size_t kFileHeader = 14;
    constexpr const char* kCutInHeader = "BMP končí v hlavičce";
    if (bytes.size() < kFileHeader + 4) return kCutInHeader;
    const uint32_t offset = littleEndian(bytes, 10, 4), infoSize = littleEndian(bytes, 14, 4);
    // The info headers of the versions the decoder reads: the oldest one (12 bytes) and the later ones.
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 64 &&
        infoSize != 108 && infoSize != 124)
        return fmt::sprintf("BMP má hlavičku neznámé délky %d", infoSize);
    if (bytes.size() - kFileHeader < infoSize) return kCutInHeader;
    int64_t width = 0, height = 0;
    uint32_t planes = 0, bits = 0, compression = 0, colours = 0;
    if (infoSize == 12) {
        width = int16_t(littleEndian(bytes, 18, 2));
        height = int16_t(littleEndian(bytes, 20, 2));
        planes = littleEndian(bytes, 22, 2);
        bits = littleEndian(bytes, 24, 2);
        if (height < 0) height = 0;  // this header has no pictures stored top down
    } else {
        width = int32_t(littleEndian(bytes, 18, 4));
        height = int32_t(littleEndian(bytes, 22, 4));
        planes = littleEndian(bytes, 26, 2);
        bits = littleEndian(bytes, 28, 2);
        compression = littleEndian(bytes, 30, 4);
        colours = littleEndian(bytes, 46, 4);
    }
    // A negative height stores the rows top down.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return fmt::sprintf("BMP má neplatnou velikost %d × %d", width, height);
    if (planes != 1) return fmt::sprintf("BMP má neplatný počet rovin %d", planes);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fmt::sprintf("BMP má nepodporovanou hloubku %d bitů", bits);
    // Uncompressed, runs of 8-bit or of 4-bit pixels, or 16-bit or 32-bit pixels of declared masks.
    const bool runs = compression == 1 || compression == 2;
    if (!(compression == 0 || (compression == 1 && bits == 8) || (compression == 2 && bits == 4) ||
          (compression == 3 && (bits == 16 || bits == 32))))
        return fmt::sprintf("BMP má nepodporovanou kompresi %d při %d bitech", compression, bits);
    if (runs && height < 0) return "BMP komprimovaný po bězích nemůže mít řádky shora dolů";
    // The decoder reads the masks after a header of 40 or 64 bytes and from within the later ones; a
    // picture of 8 bits or fewer has its colours next.
    const size_t masks = (infoSize == 40 || infoSize == 64) && compression == 3 ? 12 : 0;
    const uint64_t entries = bits <= 8 ? (colours != 0 ? colours : uint64_t(1) << bits) : 0;
    if (entries > 256) return fmt::sprintf("BMP má paletu o %d barvách", entries);
    const uint64_t tableEnd = kFileHeader + infoSize + masks + entries * (infoSize == 12 ? 3 : 4);
    if (tableEnd > bytes.size()) return "BMP končí v paletě";
    // With no colour mask taking a bit of the pixel every pixel is black. A zero alpha mask is a picture
    // without transparency, and masks sharing bits still make one (a grey one).
    if (compression == 3) {
        const size_t at = masks != 0 ? kFileHeader + infoSize : kFileHeader + 40;
        const uint32_t red = littleEndian(bytes, at, 4), green = littleEndian(bytes, at + 4, 4),
                       blue = littleEndian(bytes, at + 8, 4);
        const uint32_t pixel = bits == 32 ? UINT32_MAX : (uint32_t(1) << bits) - 1;
        if (((red | green | blue) & pixel) == 0)
            return fmt::sprintf("BMP má prázdné masky barev (%08X, %08X, %08X při %d bitech)", red, green,
                                blue, bits);
    }
    if (offset < tableEnd || offset > bytes.size())
        return fmt::sprintf("BMP má obrazová data na neplatném místě %d", offset);
    if (header) return {};
    const uint64_t rows = uint64_t(height < 0 ? -height : height);
    if (runs) return bmpRunsProblem(bytes, offset, compression == 2, uint64_t(width), rows);
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    if (rows > (bytes.size() - offset) / rowBytes)
        return fmt::sprintf("BMP končí uprostřed obrazových dat (%d řádků po %d bajtech od %d, soubor má %d)",
                            rows, rowBytes, offset, bytes.size());
    return {};
}

namespace {

// A run of GIF sub-blocks (a length byte and its bytes, up to a zero length) from `at`, their contents
// joined; `at` is left past the run. Nothing when the file ends inside it.
std::optional<std::string> gifSubBlocks(std::string_view bytes, size_t& at) {
    std::string joined;
    for (;;) {
        if (at >= bytes.size()) return std::nullopt;
        const size_t length = static_cast<unsigned char>(bytes[at++]);
        if (length == 0) return joined;
        if (bytes.size() - at < length) return std::nullopt;
        joined.append(bytes.substr(at, length));
        at += length;
    }
}

// Follows a frame's compressed codes as the decoder will, counting the pixels they give (a code's
// string is as long as its first code's plus one for each code added after it) without making them:
// a code the table does not hold yet, or codes ending before the frame's pixels are all given, leave
// the frame's rest undrawn.
std::string gifCodesProblem(const std::string& data, unsigned minimumBits, uint64_t pixels) {
    constexpr unsigned kMaxBits = 12, kTableSize = 1u << kMaxBits;
    const unsigned clear = 1u << minimumBits, end = clear + 1;
    std::vector<uint32_t> length(kTableSize, 1);
    unsigned bits = minimumBits + 1, next = clear + 2;
    constexpr unsigned kNone = kTableSize;  // no code since the last clear code
    unsigned previous = kNone;
    uint64_t given = 0;
    size_t bit = 0;
    const size_t totalBits = data.size() * 8;
    while (given < pixels) {
        if (totalBits - bit < bits) break;
        unsigned code = 0;
        for (unsigned i = 0; i < bits; ++i, ++bit)
            code |= unsigned((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
        if (code == clear) {
            bits = minimumBits + 1;
            next = clear + 2;
            previous = kNone;
            continue;
        }
        if (code == end) break;
        uint32_t size = 0;
        if (code < next && (code < clear || code > end)) {
            size = length[code];
        } else if (code == next && previous != kNone) {
            size = length[previous] + 1;  // the previous string and its own first pixel
        } else {
            return "obrazová data GIF jsou poškozená (neplatný kód)";
        }
        if (previous != kNone && next < kTableSize) length[next++] = length[previous] + 1;
        previous = code;
        given += size;
        if (next == (1u << bits) && bits < kMaxBits) ++bits;
    }
    if (given < pixels) return "obrazová data GIF končí předčasně";
    return {};
}

}  // namespace

std::string gifProblem(std::string_view bytes, bool header) {
    if (pictureKindOf(bytes) != PictureKind::Gif) return {};
    constexpr const char* kCut = "GIF končí předčasně";
    // The signature and the screen descriptor, then the global colour table when it has one.
    constexpr size_t kScreen = 13;
    if (bytes.size() < kScreen) return "GIF končí v hlavičce";
    const unsigned screenFlags = static_cast<unsigned char>(bytes[10]);
    size_t at = kScreen;
    if (screenFlags & 0x80) at += size_t(3) << ((screenFlags & 7) + 1);
    if (at > bytes.size()) return "GIF končí v paletě";
    if (header) return {};
    bool frames = false;
    for (;;) {
        // Without its trailer the file was cut: the decoder shows the frames it got.
        if (at >= bytes.size()) return kCut;
        const unsigned introducer = static_cast<unsigned char>(bytes[at++]);
        if (introducer == 0x3B) return frames ? std::string() : "GIF nemá žádný snímek";
        if (introducer == 0x21) {  // an extension: its label and its sub-blocks
            if (at++ >= bytes.size() || !gifSubBlocks(bytes, at)) return kCut;
            continue;
        }
        if (introducer != 0x2C) return fmt::sprintf("GIF má blok neznámého druhu %02X", introducer);
        // A frame: its descriptor, its own colour table, its codes' least width and the codes.
        if (bytes.size() - at < 9) return kCut;
        const uint64_t width = littleEndian(bytes, at + 4, 2), height = littleEndian(bytes, at + 6, 2);
        const unsigned flags = static_cast<unsigned char>(bytes[at + 8]);
        at += 9;
        if (flags & 0x80) at += std::min(size_t(3) << ((flags & 7) + 1), bytes.size() - at);
        if (at >= bytes.size()) return kCut;
        const unsigned minimumBits = static_cast<unsigned char>(bytes[at++]);
        if (minimumBits < 2 || minimumBits > 8)
            return fmt::sprintf("obrazová data GIF mají neplatnou šířku kódu %d", minimumBits);
        const std::optional<std::string> codes = gifSubBlocks(bytes, at);
        if (!codes) return kCut;
        if (std::string problem = gifCodesProblem(*codes, minimumBits, width * height); !problem.empty())
            return problem;
        frames = true;
    }
}

}  // namespace kvr
