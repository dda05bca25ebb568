/*
 * Packs pictures into one package and takes them out again, scrambling the names with a key that
 * changes from byte to byte. Writing builds the whole package in memory and then stores it.
 * Reading loads the whole file, walks it with one position and hands the entries over one by one,
 * so a fault further on does not take back what the visitor already has. Scrambling and
 * unscrambling share positionKey and must stay mirror images, or stored names become unreadable.
 */
#include "world/io/picture_package.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/token_stream.h"
#include "world/program_folders.h"

namespace kvr {

namespace {

// Key of position i; `previous` is the plain byte of position i - 1. Everything wraps in 32 bits.
uint32_t positionKey(uint32_t length, size_t i, uint32_t previous) {
    // The first byte has no predecessor, so the length alone sets its key: for length 3, 3 * 7919
    // = 23757, the remainder by 251 is 163 and the key is 164.
    if (i == 0) return 1 + (length * kPackageMultiplier) % kPackageModulus;
    const uint32_t product = static_cast<uint32_t>(i + 1) * previous * kPackageMultiplier * length;
    return 1 + product % kPackageModulus;
}

void putInt32(std::string& out, int32_t value) {
    // The unsigned form makes the shifts well defined for negative values too. The lowest byte
    // goes first: 258 is stored as 2, 1, 0, 0.
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

}  // namespace

std::string scramblePackageName(std::string_view plainBytes) {
    const auto length = static_cast<uint32_t>(plainBytes.size());
    std::string out(plainBytes.size(), '\0');
    uint32_t previous = 0;
    for (size_t i = 0; i < plainBytes.size(); ++i) {
        const uint32_t plain = static_cast<uint8_t>(plainBytes[i]);
        const uint32_t key = positionKey(length, i, previous);
        // For a three-byte name starting with 'a' (97) the key is 164, and 261 wraps to 5. The
        // next key is taken from the plain 97, not from the stored 5.
        out[i] = static_cast<char>((plain + key) % kPackageWrap);
        previous = plain;
    }
    return out;
}

std::string unscramblePackageName(std::string_view storedBytes) {
    const auto length = static_cast<uint32_t>(storedBytes.size());
    std::string out(storedBytes.size(), '\0');
    uint32_t previous = 0;
    for (size_t i = 0; i < storedBytes.size(); ++i) {
        const uint32_t stored = static_cast<uint8_t>(storedBytes[i]);
        // The key needs the plain byte before it, so a name can only be decoded from its start. A
        // stored 5 with key 164 becomes 5 + 256 - 164 = 97 again.
        const uint32_t key = positionKey(length, i, previous);
        // stored - key, lifted by the wrap amount when it would fall below the lower bound.
        const uint32_t plain = stored < key + kPackageLowerBound ? stored + kPackageWrap - key : stored - key;
        out[i] = static_cast<char>(plain);
        previous = plain & 0xFF;
    }
    return out;
}

std::string pictureKind(std::string_view name) {
    const std::string lower = toLower(name);
    return lower.size() >= 3 ? lower.substr(lower.size() - 3) : lower;
}

void writePicturePackage(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    putInt32(out, static_cast<int32_t>(entries.size()));
    for (const auto& [name, data] : entries) {
        const auto bytes = utf8ToCp1250Strict(name);
        // Names and sizes are checked while the package is still in memory, so a refused entry
        // leaves the file untouched.
        if (!bytes) raise("Název obrázku \"%s\" obsahuje znak, který nelze do balíku zapsat.", name);
        if (data.size() > static_cast<size_t>(INT32_MAX)) raise("Obrázek \"%s\" je příliš velký.", name);
        // The length counts cp1250 bytes, not UTF-8 bytes; scrambling does not change it.
        putInt32(out, static_cast<int32_t>(bytes->size()));
        out += scramblePackageName(*bytes);
        putInt32(out, static_cast<int32_t>(data.size()));
        out += data;
    }
    writeBytesToFile(file, out);
}

void readPicturePackageBytes(std::string_view bytes, const std::string& origin,
                             const std::function<void(PicturePackageEntry&&)>& visit) {
    const std::string shown = shortPathForMessage(origin);
    size_t pos = 0;
    auto refuse = [&](int32_t index, const std::string& problem) {
        // This always throws, so the code after a failed check in the readers below is not
        // reached.
        throw DataFileError(dataFileSentence(shown, fmt::sprintf("položka %s", formatInt64(index)), problem));
    };
    auto readInt32 = [&](const char* what, int32_t index) {
        // pos never passes the end, so the subtraction cannot wrap; comparing what is left also
        // avoids an overflow in pos + length.
        if (bytes.size() - pos < 4) refuse(index, fmt::sprintf("balík končí uprostřed %s", what));
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[pos + k])) << (8 * k);
        pos += 4;
        return static_cast<int32_t>(u);
    };
    auto readBlock = [&](int32_t length, const char* what, const char* negative, int32_t index) {
        // Tested before the cast to size_t, which would turn -1 into a huge length and report a
        // cut package instead of a negative length.
        if (length < 0) refuse(index, fmt::sprintf("%s je záporná", negative));
        if (bytes.size() - pos < static_cast<size_t>(length))
            refuse(index, fmt::sprintf("balík končí uprostřed %s", what));
        // The block is a view into the package bytes; the entry gets its own copy, so a visitor
        // may keep it after the bytes are gone.
        std::string_view block = bytes.substr(pos, static_cast<size_t>(length));
        pos += static_cast<size_t>(length);
        return block;
    };

    // Caught here because readInt32 would blame an entry 0, while this fault belongs to the file
    // as a whole.
    if (bytes.size() < 4)
        throw DataFileError(dataFileSentence(shown, "", "soubor je zkrácený, chybí počet položek"));
    const int32_t count = readInt32("počtu položek", 0);
    for (int32_t index = 1; index <= count; ++index) {
        const int32_t nameLength = readInt32("délky názvu", index);
        const std::string_view stored = readBlock(nameLength, "názvu", "délka názvu", index);
        PicturePackageEntry entry;
        entry.name = cp1250ToUtf8(unscramblePackageName(stored));
        const int32_t size = readInt32("velikosti dat", index);
        entry.data = std::string(readBlock(size, "dat", "velikost dat", index));
        visit(std::move(entry));
    }
}

void readPicturePackage(const std::filesystem::path& file,
                        const std::function<void(PicturePackageEntry&&)>& visit) {
    // Only the file read is wrapped: the parser names the file in its own messages, and an
    // exception from the visitor passes through unchanged.
    const std::string bytes =
        inDataFile(programFolders().programFolder, file, [&] { return readBytesFromFile(file); });
    readPicturePackageBytes(bytes, shownDataFile(file), visit);
}

}  // namespace kvr
