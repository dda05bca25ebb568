#include "ui/pictures/damaged_pictures.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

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

constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// The checksum PNG chunks carry (the CRC-32 of their type and data).
uint32_t chunkChecksum(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A chunk's type as a log names it (" IDAT"), when it is one: four letters.
std::string chunkType(std::string_view type) {
    const bool letters = std::all_of(type.begin(), type.end(),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    return letters ? " " + std::string(type) : std::string();
}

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
    for (size_t at = kSignature.size();;) {
        // Length, type, data, checksum.
        if (bytes.size() - at < 8)
            return header ? "PNG končí před obrazovými daty" : "PNG končí před blokem IEND";
        const std::string type = chunkType(bytes.substr(at + 4, 4));
        if (header && type == " IDAT") return {};
        const size_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
            return "PNG končí uprostřed bloku" + type;
        if (chunkChecksum(bytes.substr(at + 4, 4 + length)) != bigEndian32(bytes, at + 8 + length))
            return "blok" + type + " PNG je poškozený (kontrolní součet nesouhlasí)";
        if (type == " IEND") return {};
        at += 12 + length;
    }
}

}  // namespace kvr
