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
    bool inData = false, dataDone = false;
    for (size_t at = kSignature.size();;) {
        // Length, type, data, checksum.
        if (bytes.size() - at < 8)
            return header ? "PNG končí před obrazovými daty" : "PNG končí před blokem IEND";
        const std::string_view type = bytes.substr(at + 4, 4);
        if (!isChunkType(type)) return "PNG má blok neplatného typu";
        const bool first = at == kSignature.size();
        if (first && type != "IHDR") return "PNG nezačíná blokem IHDR";
        if (!first && type == "IHDR") return "PNG má druhý blok IHDR";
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

}  // namespace kvr
