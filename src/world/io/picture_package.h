#pragma once
// The picture package "data/grafika.kvr": every interface picture (icons, buttons, backgrounds) in one
// file. Little-endian, no header: a signed 32-bit count, then per entry a signed 32-bit name length, the
// scrambled name bytes (code page 1250), a signed 32-bit data size and the picture file itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvr {

// Constants of the name scrambling. A position's key lies in 1..kPackageModulus; the modulus stays at or
// below kPackageWrap so that every byte value round-trips.
inline constexpr uint32_t kPackageMultiplier = 7919;
inline constexpr uint32_t kPackageModulus = 251;
inline constexpr uint32_t kPackageLowerBound = 0;
inline constexpr uint32_t kPackageWrap = 256;

struct PicturePackageEntry {
    std::string name;  // plain name, UTF-8, with its extension ("empty.png")
    std::string data;  // the picture file's bytes
};

// Scrambling of the stored name bytes (both sides work on code page 1250 bytes).
std::string scramblePackageName(std::string_view plainBytes);
std::string unscramblePackageName(std::string_view storedBytes);

// The kind of an entry: its plain name's last three characters, lower-cased ("png", "jpg", "gif").
std::string pictureKind(std::string_view name);

// Writes a package with the entries in the given order (name, bytes). Names are UTF-8 and must be
// representable in code page 1250. Raises kvr::Error when the file cannot be written.
void writePicturePackage(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& entries);

// Reads a package and hands every entry to `visit` in file order. A package that cannot be opened, or
// whose entry is cut short or has a negative length, raises kvr::Error; every entry before the fault
// has been handed over by then. Nothing after the last counted entry is read.
void readPicturePackage(const std::filesystem::path& file,
                        const std::function<void(PicturePackageEntry&&)>& visit);

// The same from bytes already in memory; `origin` names the source in error messages.
void readPicturePackageBytes(std::string_view bytes, const std::string& origin,
                             const std::function<void(PicturePackageEntry&&)>& visit);

}  // namespace kvr
