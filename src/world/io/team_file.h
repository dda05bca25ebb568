#pragma once
// Team files ("*.tym"): one club of the world database or of a scenario folder. Text fields use an
// encoding of their own (a length character above a base, then the characters shifted), mixed with
// the SMALL tokens of the token stream.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/records.h"

namespace kvr {

// FIELD encoding: the length character is length + kTeamFieldLengthBase; each character is stored
// as its cp1250 code + kTeamFieldShift, modulo 256, so every one of the 256 codes round-trips.
inline constexpr int kTeamFieldLengthBase = 32;  // C
inline constexpr int kTeamFieldShift = 59;       // S
inline constexpr int kTeamFieldMaxLength = 255 - kTeamFieldLengthBase;

// The format of a team file: "+" (first format), "*" (adds shirt numbers) or "v" with a number.
struct TeamFileVersion {
    char kind = '+';
    int32_t number = 0;  // the format n of "v" files; "+" and "*" count as 0

    static TeamFileVersion plain() { return {'+', 0}; }
    static TeamFileVersion numbered() { return {'*', 0}; }
    static TeamFileVersion format(int32_t n) { return {'v', n}; }
    bool carriesShirtNumbers() const { return kind == '*' || (kind == 'v' && number >= 1); }
    bool carriesOptions() const { return kind == 'v' && number >= 1; }
    bool carriesExtraText() const { return kind == 'v' && number >= 2; }
    std::string text() const;  // "+", "*", "v2"
};

// Reads one team file into `team` (cleared first). `teamId` becomes Ttym::id; the key is the file
// name lower-cased up to its first "."; `level` above 0 replaces the file's level; `countryPairs`
// (team key, country code items of "tym_stat.kvr") give Ttym::altCountry. With `assignNumbers` the
// squad gets shirt numbers. An unknown format, a file that ends early and a value out of range raise
// DataFileError (world/io/data_file_error.h) naming the file and the part ("hráč 5 (věk)").
void readTeamFile(const std::filesystem::path& path, int32_t teamId, bool assignNumbers, int32_t level,
                  const std::vector<std::string>& countryPairs, Ttym& team);
// The same on the file's bytes, already read; `path` gives the key. Faults raise ListFileProblem
// (world/io/list_file.h) with the part, for the caller that knows how to name the file.
void readTeamFileBytes(std::string_view bytes, const std::filesystem::path& path, int32_t teamId,
                       bool assignNumbers, int32_t level, const std::vector<std::string>& countryPairs,
                       Ttym& team);

// What a team file carries beyond the team record.
struct TeamFileExtras {
    std::string note;  // the second item, which readers ignore
    // Options of format 1 and up, written after "shirtBackColor"; readers ignore other keys.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> extraTexts;  // by squad slot (may be shorter); format 2 and up
};

// The bytes of a team file holding `team` in the given format; birth years are baseYear - age.
// All 30 slots are written: the squad ends at the first free slot. Raises kvr::Error for a text
// that cannot be written (not in cp1250, or longer than kTeamFieldMaxLength characters).
std::string encodeTeamFile(const Ttym& team, TeamFileVersion version, int32_t baseYear,
                           const TeamFileExtras& extras = {});
void writeTeamFile(const std::filesystem::path& path, const Ttym& team, TeamFileVersion version,
                   int32_t baseYear, const TeamFileExtras& extras = {});

// FIELD encoding of one text (used by the writer; exposed for tests of damaged files).
std::string encodeTeamField(std::string_view utf8Text);

}  // namespace kvr
