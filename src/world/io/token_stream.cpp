#include "world/io/token_stream.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/formatting.h"
#include "world/io/staged_files.h"

namespace kvr {
namespace {

constexpr int B = kTokenLengthBase;
constexpr int M = kTokenKeyMultiplier;
constexpr int N = kTokenKeyModulus;
constexpr int P = kTokenPrintableFloor;
constexpr int W = kTokenWidth;
constexpr int kMaxLen = kTokenMaxStringLength;

// Key of position i (1-based) of a text of length L; prev is the previous plain character.
inline int keyAt(int L, int i, int prev) {
    return i == 1 ? (L * M) % N + 1 : (L * i * prev * M) % N + 1;
}

// Appends the STRING token of L plain cp1250 bytes, all of them at or above P.
void appendScrambled(std::string& out, const uint8_t* plain, int L) {
    const size_t start = out.size();
    out.resize(start + 1 + static_cast<size_t>(L));
    char* dst = out.data() + start;
    dst[0] = static_cast<char>((L + B) & 0xFF);
    int prev = 0;
    for (int i = 1; i <= L; ++i) {
        const int p = plain[i - 1];
        dst[i] = static_cast<char>((keyAt(L, i, prev) + p - P) % W + P);
        prev = p;
    }
}

// Reads one STRING token into buf (kMaxLen bytes) as plain cp1250 bytes; returns the length.
int readScrambled(TokenReader& in, uint8_t* buf) {
    // A file saved with CRLF line ends (by a text editor, or a download unpacked on another system)
    // has a CR before every LF byte. Where a text begins, a CR before an LF is never a token: it
    // would be the length of a text whose first character is below the printable ones. So it is read
    // past, and the LF is the text's length it always was.
    in.skipCrBeforeLf();
    const int c = in.readChar();
    if (c <= B) return 0;
    const int L = c - B;
    const size_t at = in.position();
    const std::string_view enc = in.readChars(static_cast<size_t>(L));
    int prev = 0;
    for (int i = 1; i <= L; ++i) {
        const int e = static_cast<uint8_t>(enc[i - 1]);
        if (e < P) in.corrupt(at + i - 1, "znak textu pod tisknutelnými znaky");
        int d = e - keyAt(L, i, prev);
        if (d < P) d += W;
        buf[i - 1] = static_cast<uint8_t>(d);
        prev = d;
    }
    return L;
}

[[noreturn]] void rejectCharacter(std::string_view text, char32_t cp) {
    if (cp == 0xFFFD) raise("Text %s obsahuje neplatné znaky a nelze ho uložit.", quotedValue(text));
    raise("Znak U+%04X v textu %s nelze do souboru hry zapsat.", static_cast<unsigned>(cp),
          quotedValue(text));
}

// Converts a UTF-8 text to cp1250 bytes, calling emit(byte) for each; rejects what cp1250 cannot hold.
template <typename Emit>
void forEachCp1250(std::string_view text, Emit emit) {
    size_t pos = 0;
    while (pos < text.size()) {
        const auto b = static_cast<uint8_t>(text[pos]);
        if (b < 0x80) {
            ++pos;
            emit(b, char32_t{b});
            continue;
        }
        const char32_t cp = decodeUtf8(text, pos);
        const auto c = cp == 0xFFFD ? std::nullopt : unicodeToCp1250(cp);
        if (!c) rejectCharacter(text, cp);
        emit(*c, cp);
    }
}

// The plain bytes of a STRING token; returns the length.
int toTokenBytes(std::string_view text, uint8_t* buf) {
    int n = 0;
    forEachCp1250(text, [&](uint8_t c, char32_t cp) {
        if (c < P) rejectCharacter(text, cp);
        if (n == kMaxLen) {
            raise("Text %s je příliš dlouhý k uložení (%s znaků, nejvýše %s).", quotedValue(text),
                  formatInt64(int64_t(utf8Length(text))), formatInt64(kMaxLen));
        }
        buf[n++] = c;
    });
    return n;
}

std::string bytesToUtf8(const uint8_t* bytes, size_t n) {
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (bytes[i] < 0x80) {
            out.push_back(static_cast<char>(bytes[i]));
        } else {
            appendUtf8(out, cp1250ToUnicode(bytes[i]));
        }
    }
    return out;
}

template <typename T>
void appendNumber(std::string& out, T value) {
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, value);
    appendScrambled(out, reinterpret_cast<const uint8_t*>(digits), static_cast<int>(res.ptr - digits));
}

// A number token's text converted with the platform conversion (and its error message).
template <typename T, typename Convert>
T readNumber(TokenReader& in, Convert convert) {
    uint8_t buf[kMaxLen];
    const int n = readScrambled(in, buf);
    for (int i = 0; i < n; ++i) {
        // A non-ASCII character is never part of a number; convert for a readable message.
        if (buf[i] >= 0x80) return convert(bytesToUtf8(buf, n));
    }
    return convert(std::string_view(reinterpret_cast<const char*>(buf), n));
}

char smallChar(int32_t value) {
    return static_cast<char>((static_cast<uint32_t>(value) + 100u) & 0xFFu);
}

}  // namespace

// ---- reader -------------------------------------------------------------------------------------

TokenReader::TokenReader(std::string bytes, std::string sourceName)
    : data_(std::move(bytes)), name_(std::move(sourceName)) {
    // A text editor may put a UTF-8 byte order mark before the tokens. No file the game writes begins
    // so: a first text of 239 characters would start with the undefined cp1250 code 0x83, and a team
    // file starts with its short version mark.
    if (std::string_view(data_).starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

TokenReader TokenReader::fromFile(const std::filesystem::path& path, size_t maxBytes) {
    return TokenReader(readBytesFromFile(path, maxBytes), path.string());
}

void TokenReader::endOfStream(size_t wanted, bool atLeast) const {
    throw StreamDamage(fmt::sprintf("Soubor \"%s\" je zkrácený: končí na bajtu %s, chybí ještě %s%s.",
                                    shortPathForMessage(name_), formatInt64(int64_t(data_.size())),
                                    atLeast ? "nejméně " : "", bytesText(int64_t(wanted - remaining()))),
                       data_.size(), true);
}

int32_t checkedCount(TokenReader& in, int32_t count, int32_t limit, size_t minItemBytes, const char* what) {
    // The items a count announces must fit in what is left, so a damaged file can neither overrun
    // a fixed array nor make us allocate for items that cannot be there. A count within its limit
    // whose items are not all there is what a file cut short leaves: the data end before them.
    if (count < 0 || count > limit)
        in.corrupt(in.position(), fmt::sprintf("%s %d out of 0..%d", what, count, limit).c_str());
    const size_t perItem = std::max<size_t>(minItemBytes, 1);
    if (size_t(count) > in.remaining() / perItem) in.endOfStream(size_t(count) * perItem, true);
    return count;
}

void TokenReader::corrupt(size_t offset, const char* what) const {
    // The detail names the field for whoever looks into the file; the sentence is the player's.
    throw StreamDamage(fmt::sprintf("Soubor \"%s\" je poškozený na bajtu %s (%s).",
                                    shortPathForMessage(name_), formatInt64(int64_t(offset)), what),
                       offset, false);
}

// ---- files --------------------------------------------------------------------------------------

namespace {

std::string sizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return fmt::sprintf("%s MB", formatInt64(int64_t(bytes >> 20)));
    if (bytes >= 1024) return fmt::sprintf("%s kB", formatInt64(int64_t(bytes >> 10)));
    return fmt::sprintf("%s B", formatInt64(int64_t(bytes)));
}

[[noreturn]] void raiseTooLarge(const std::filesystem::path& path, size_t maxBytes) {
    raise("Soubor \"%s\" je příliš velký: smí mít nejvýše %s.", shortPathForMessage(path.string()),
          sizeText(maxBytes));
}

}  // namespace

std::string readBytesFromFile(const std::filesystem::path& path, size_t maxBytes) {
    // Only a regular file is read: a folder has no size to trust, and a FIFO or a device would block
    // the reader for ever. The check and the read use one descriptor, opened without blocking, so the
    // name cannot be swapped for something else in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) raiseFileError(FileStep::Open, path.string(), errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) raiseFileError(FileStep::Read, path.string(), errno);
    if (S_ISDIR(st.st_mode)) raiseFileError(FileStep::Open, path.string(), EISDIR);
    if (!S_ISREG(st.st_mode)) raiseFileError(FileStep::Open, path.string(), kNotRegularFile);
    if (uint64_t(std::max<off_t>(st.st_size, 0)) > maxBytes) raiseTooLarge(path, maxBytes);
    std::string bytes;
    bytes.reserve(size_t(std::max<off_t>(st.st_size, 0)));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(FileStep::Read, path.string(), errno);
        }
        // A file that grows while it is read is held to the same limit.
        if (size_t(n) > maxBytes - bytes.size()) raiseTooLarge(path, maxBytes);
        bytes.append(chunk, size_t(n));
    }
    return bytes;
}

namespace {

FileWriteFault& writeFault() {
    static FileWriteFault fault;
    return fault;
}

// The error code of a step: the injected one when a test asks for it, else what the call left.
int failed(const char* step, bool ok) {
    if (writeFault()) {
        const int injected = writeFault()(step);
        if (injected != 0) return injected;
    }
    return ok ? 0 : (errno != 0 ? errno : EIO);
}

}  // namespace

void setFileWriteFaultForTests(FileWriteFault fault) {
    writeFault() = std::move(fault);
}

void writeBytesToFile(const std::filesystem::path& path, std::string_view bytes) {
    // While a press runs the file waits under its staged name; errors name the file itself.
    const std::filesystem::path target = stagedPathFor(path);
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    const std::string shown = path.string();
    errno = 0;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (int err = failed("open", fd >= 0)) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
        }
        raiseFileError(FileStep::Write, shown, err);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (int err = failed("write", n > 0)) {
            ::close(fd);
            ::unlink(tmp.c_str());
            raiseFileError(FileStep::Write, shown, err);
        }
        done += size_t(n);
    }
    // Some file systems report a full disk only when the file is closed.
    errno = 0;
    if (int err = failed("close", ::close(fd) == 0)) {
        ::unlink(tmp.c_str());
        raiseFileError(FileStep::Write, shown, err);
    }
    errno = 0;
    if (int err = failed("rename", ::rename(tmp.c_str(), target.c_str()) == 0)) {
        ::unlink(tmp.c_str());
        raiseFileError(FileStep::Write, shown, err);
    }
}

void TokenWriter::saveToFile(const std::filesystem::path& path) const {
    writeBytesToFile(path, bytes_);
}

// ---- codec --------------------------------------------------------------------------------------

std::string encodeToken(std::string_view text) {
    std::string out;
    appendTokenString(out, text);
    return out;
}

std::optional<char32_t> unwritableCharacter(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = decodeUtf8(text, pos);
        const auto c = cp == 0xFFFD ? std::nullopt : unicodeToCp1250(cp);
        if (!c || *c < P) return cp;
    }
    return std::nullopt;
}

std::string writableForm(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        decodeUtf8(text, pos);
        const std::string_view one = text.substr(start, pos - start);
        out += unwritableCharacter(one) ? std::string_view("?") : one;
    }
    return out;
}

std::string decodeToken(TokenReader& in) {
    uint8_t buf[kMaxLen];
    const int n = readScrambled(in, buf);
    return bytesToUtf8(buf, static_cast<size_t>(n));
}

// ---- appenders ----------------------------------------------------------------------------------

void appendEncodedString(std::string& buffer, std::string_view token) {
    buffer.append(token);
}

void appendTokenString(std::string& buffer, std::string_view text) {
    uint8_t buf[kMaxLen];
    const int n = toTokenBytes(text, buf);
    appendScrambled(buffer, buf, n);
}

void appendTokenInt(std::string& buffer, int32_t value) {
    appendNumber(buffer, value);
}
void appendTokenBool(std::string& buffer, bool value) {
    buffer.push_back(smallChar(value ? 1 : 0));
}
void appendTokenByte(std::string& buffer, int32_t value) {
    buffer.push_back(smallChar(value));
}

// ---- writers ------------------------------------------------------------------------------------

void writeEncodedString(TokenWriter& out, std::string_view token) {
    out.buffer().append(token);
}
void writeTokenString(TokenWriter& out, std::string_view text) {
    appendTokenString(out.buffer(), text);
}
void writeTokenInt(TokenWriter& out, int32_t value) {
    appendNumber(out.buffer(), value);
}
void writeTokenInt64(TokenWriter& out, int64_t value) {
    appendNumber(out.buffer(), value);
}
void writeTokenBool(TokenWriter& out, bool value) {
    appendTokenBool(out.buffer(), value);
}

void writeTokenByte(TokenWriter& out, int32_t value) {
    if (value < -128 || value > 127) value = 0;
    out.buffer().push_back(smallChar(value));
}

void writeRawString(TokenWriter& out, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    forEachCp1250(text, [&](uint8_t c, char32_t) { bytes.push_back(static_cast<char>(c)); });
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        raise("Text je příliš dlouhý k uložení (%s).", bytesText(int64_t(bytes.size())));
    writeTokenInt(out, static_cast<int32_t>(bytes.size()));
    out.buffer().append(bytes);
}

void writeRawText(TokenWriter& out, std::string_view tokens) {
    out.buffer().append(tokens);
}

// ---- readers ------------------------------------------------------------------------------------

std::string readTokenString(TokenReader& in) {
    return decodeToken(in);
}

int32_t readTokenInt(TokenReader& in) {
    return readNumber<int32_t>(in, [](std::string_view s) { return s.empty() ? 0 : strToInt(s); });
}

int64_t readTokenInt64(TokenReader& in) {
    return readNumber<int64_t>(in, [](std::string_view s) { return strToInt64(s); });
}

int32_t readTokenByte(TokenReader& in) {
    const int c = in.readChar();
    return c > 227 ? 0 : c - 100;
}

bool readTokenBool(TokenReader& in) {
    return readTokenByte(in) == 1;
}

std::string readRawString(TokenReader& in) {
    const size_t at = in.position();
    const int32_t n = readTokenInt(in);
    if (n < 0) in.corrupt(at, "záporná délka textu");
    const std::string_view bytes = in.readChars(static_cast<size_t>(n));
    return bytesToUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace kvr
