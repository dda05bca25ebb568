/*
 * Reads a grid cell into a CellMarkup and works out which data row a paged grid shows.
 * parseCellMarkup picks a branch by the first character; a branch whose form is complete returns
 * at once, and one that fails breaks out to the end, where the whole cell, first character
 * included, becomes plain text. An empty cell stays Empty. plainCell works the other way, putting
 * a mark in front that parseCellMarkup strips again.
 */
#include "ui/controls/grid_markup.h"

#include <algorithm>
#include <charconv>

namespace kvr {

namespace {

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole text that is a (possibly negative) integer fitting an int.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const std::string_view digits = s.front() == '-' ? s.substr(1) : s;
    if (!isDigits(digits)) return false;
    // from_chars reads the minus sign itself, so it gets the whole text; a number too large for an
    // int gives an error and the cell ends up plain.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Length in bytes of the UTF-8 sequence that starts with c (1 for stray bytes).
size_t utf8SequenceLength(unsigned char c) {
    // Judged by the first byte alone: 0xC4 gives 2 and 0xE2 gives 3, while continuation bytes
    // (0x80 to 0xBF) and 0xF8 upwards give 1.
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

CellMarkup plain(std::string_view text) {
    CellMarkup m;
    m.kind = CellKind::Plain;
    m.text = std::string(text);
    return m;
}

// "name;" repeated, each name non-empty and free of the two marks.
bool parseIconList(std::string_view s, std::vector<std::string>& icons) {
    // Each pass cuts one "&name;" off the front: "&a;&b;" leaves "&b;". On failure the names read
    // so far stay in icons.
    while (!s.empty()) {
        if (s.front() != '&') return false;
        const size_t end = s.find(';');
        if (end == std::string_view::npos) return false;
        const std::string_view name = s.substr(1, end - 1);
        if (name.empty() || name.find('&') != std::string_view::npos) return false;
        icons.emplace_back(name);
        s.remove_prefix(end + 1);
    }
    return !icons.empty();
}

}  // namespace

std::string plainCell(std::string_view text) {
    std::string out;
    if (!text.empty() && std::string_view("=~&*#@^!").find(text.front()) != std::string_view::npos)
        out += kPlainCellMark;
    out += text;
    return out;
}

CellMarkup parseCellMarkup(std::string_view cell) {
    CellMarkup m;
    if (cell.empty()) return m;
    const std::string_view rest = cell.substr(1);
    switch (cell.front()) {
        case kPlainCellMark:
            return plain(rest);
        case '=':
            if (rest.size() >= 2 && rest.back() == ';' &&
                parseInt(rest.substr(0, rest.size() - 1), m.number)) {
                m.kind = CellKind::Condition;
                return m;
            }
            break;
        case '~':
            // The first ";" must also be the last character, so "~a;b;" stays plain.
            if (rest.size() >= 2 && rest.back() == ';' && rest.find(';') == rest.size() - 1) {
                m.kind = CellKind::CompetitionIcon;
                m.code = std::string(rest.substr(0, rest.size() - 1));
                return m;
            }
            break;
        case '&':
            if (parseIconList(cell, m.icons)) {
                m.kind = CellKind::Icons;
                return m;
            }
            m.icons.clear();
            break;
        case '*':
            // Three letters and at least one byte of separator: "*CZE" alone is plain text.
            if (rest.size() >= 4 && isAsciiLetter(rest[0]) && isAsciiLetter(rest[1]) &&
                isAsciiLetter(rest[2])) {
                m.kind = CellKind::FlagText;
                m.code = std::string(rest.substr(0, 3));
                const size_t separator = utf8SequenceLength(static_cast<unsigned char>(rest[3]));
                // The separator may be a character of several bytes and is dropped whole; min()
                // keeps a cut-off sequence from reaching past the end, where substr would throw.
                m.text = std::string(rest.substr(std::min(rest.size(), 3 + separator)));
                return m;
            }
            break;
        case '#':
        case '@':
        case '^':
            // parseInt alone would accept a minus sign; isDigits keeps "#-1" plain.
            if (isDigits(rest) && parseInt(rest, m.number)) {
                m.kind = cell.front() == '#'   ? CellKind::CountryFlag
                         : cell.front() == '@' ? CellKind::Crest
                                               : CellKind::Kit;
                return m;
            }
            break;
        case '!':
            m.kind = CellKind::Marked;
            m.text = std::string(rest);
            return m;
        default:
            break;
    }
    return plain(cell);
}

std::string_view stripRankPrefix(std::string_view text) {
    const size_t at = text.find(". ");
    return at == std::string_view::npos ? text : text.substr(at + 2);
}

const char* batteryBand(int condition) {
    // The bounds belong to the lower band: 86 gives "100", 85 gives "75".
    if (condition > 85) return "100";
    if (condition > 75) return "75";
    if (condition > 65) return "50";
    return "25";
}

int pagedRowIndex(int visibleRow, int firstRow, int rowsPerPage, int headerRows) {
    if (firstRow <= 0) return visibleRow;
    if (headerRows == 0) return visibleRow + firstRow;
    if (visibleRow == 0) return 0;
    if (rowsPerPage <= 0) return visibleRow;
    // A header row takes a place on each page, so every earlier page showed that many fewer data
    // rows. With 10 rows per page and 1 header, firstRow 20 is page 2 and visible row 1 shows 20 +
    // 1 - 2 = 19, right after row 18 at the foot of page 1.
    return firstRow + visibleRow - headerRows * (firstRow / rowsPerPage);
}

}  // namespace kvr
