/*
 * Converts numbers to and from text, trims and splits strings, and takes paths apart. The two
 * parsers compare the digits as text with the largest value allowed before they compute anything,
 * so the arithmetic that follows stays within 32 bits. Splitting and the path functions advance by
 * whole characters through CharLengthAt, and the path functions trim their input first. The object
 * has no fields, so the shared instance keeps nothing between calls.
 */
#include "StrUtil.h"

#include <cstdio>

namespace Calendar {

CStrUtil& CStrUtil::Instance() {
    static CStrUtil util;
    return util;
}

std::string CStrUtil::UIntToString(uint32_t value, int hex) const {
    // Room for the longest result, the ten digits of 4294967295 and the closing zero.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, hex ? "%x" : "%u", static_cast<unsigned>(value));
    return buffer;
}

std::string CStrUtil::IntToString(int32_t value) const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    return buffer;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Checks nothing itself: both callers first make sure that the text is all digits and fits 32
// bits, otherwise the value would wrap.
uint32_t ReadDecimal(const std::string& digits) {
    uint32_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<uint32_t>(c - '0');
    return value;
}
}  // namespace

// Length decides first, so the order is numeric only for digit texts without leading zeros: "100"
// beats "99", but "0099" beats "100" as well.
uint8_t CStrUtil::CompareNumberText(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : 0xFF;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca > cb ? 1 : 0xFF;
    }
    return 0;
}

uint32_t CStrUtil::StringToUInt(const std::string& text, int& error) const {
    // Set up front so that each early return below reports a failure; it is cleared only once a
    // value is certain.
    error = 1;
    if (text.empty()) return 0;
    // At least one digit must follow the prefix; a bare "0x" goes to the decimal scan, which
    // rejects the x.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Ten characters are the prefix and eight hex digits, exactly 32 bits, so the loop cannot
        // overflow.
        if (text.size() > 10) return 0;
        uint32_t value = 0;
        for (size_t i = 2; i < text.size(); ++i) {
            int digit = HexValue(text[i]);
            if (digit < 0) return 0;  // an 'x' past the prefix is no digit either
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        error = 0;
        return value;
    }
    for (char c : text)
        if (!IsDigit(c)) return 0;
    // Eleven digits are refused even if leading zeros keep the value small, because the comparison
    // looks at length first.
    if (CompareNumberText(text, "4294967295") == 1) return 0;
    error = 0;
    return ReadDecimal(text);
}

int32_t CStrUtil::StringToInt(const std::string& text, int& error) const {
    error = 1;
    if (text.empty()) return 0;
    for (char c : text)
        if (!IsDigit(c) && c != '+' && c != '-') return 0;
    bool negative = text[0] == '-';
    std::string digits = text;
    if (!IsDigit(text[0])) {
        if (text[0] != '-' && text[0] != '+') return 0;
        digits = text.substr(1);
    }
    if (digits.empty()) return 0;
    for (char c : digits)
        if (!IsDigit(c)) return 0;  // a sign inside the number
    if (!negative && CompareNumberText(digits, "2147483647") == 1) return 0;
    // Both texts carry the minus sign here, so their lengths stay comparable: "-2147483648" passes
    // and "-2147483649" is refused.
    if (negative && CompareNumberText(text, "-2147483648") == 1) return 0;
    uint32_t magnitude = ReadDecimal(digits);
    error = 0;
    // Negated as unsigned because 2147483648 has no positive int32_t: 0 minus it is 0x80000000,
    // which converts to the lowest value.
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

namespace {
bool InClasses(unsigned char c, uint32_t classes) {
    return ((classes & kStripCR) && c == '\r') || ((classes & kStripLF) && c == '\n') ||
           ((classes & kStripBlank) && c == ' ') || ((classes & kStripNul) && c == 0) ||
           ((classes & kStripTab) && c == '\t');
}
}  // namespace

void CStrUtil::StripChars(std::string& text, int mode, uint32_t classes) const {
    if (mode == 1) {
        size_t begin = 0, end = text.size();
        while (begin < end && InClasses(static_cast<unsigned char>(text[begin]), classes)) ++begin;
        while (end > begin && InClasses(static_cast<unsigned char>(text[end - 1]), classes)) --end;
        text = text.substr(begin, end - begin);
        return;
    }
    // None of the classes is a GBK lead or trail byte value, so a byte-wise sweep is safe.
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!InClasses(static_cast<unsigned char>(c), classes)) kept.push_back(c);
    text.swap(kept);
}

size_t CStrUtil::CharLengthAt(const std::string& text, size_t position) {
    unsigned char c = static_cast<unsigned char>(text[position]);
    // A lead byte that ends the text counts as one, so a walk by these lengths stops exactly at
    // size().
    if (c >= 0x81 && c <= 0xFE && position + 1 < text.size()) return 2;
    return 1;
}

size_t CStrUtil::LastSeparator(const std::string& text) {
    size_t found = std::string::npos;
    // Walks from the front, since seen from the end a 0x5C trail byte cannot be told from a real
    // backslash.
    for (size_t i = 0; i < text.size(); i += CharLengthAt(text, i))
        if (text[i] == '\\' || text[i] == '/') found = i;
    return found;
}

Status CStrUtil::Split(const std::string& text, const std::string& separator,
                       std::vector<std::string>& pieces, int mode) const {
    pieces.clear();
    if (text.empty() || separator.empty()) return kGenericFailure;
    std::vector<std::string> candidates;
    size_t pieceStart = 0, i = 0;
    while (i < text.size()) {
        // Compared only where a character starts, so a trail byte equal to the separator does not
        // split its character.
        if (text.compare(i, separator.size(), separator) == 0) {
            candidates.push_back(text.substr(pieceStart, i - pieceStart));
            i += separator.size();
            pieceStart = i;
        } else {
            i += CharLengthAt(text, i);
        }
    }
    // The rest after the last separator is a piece even when empty: "a|b|" gives "a", "b" and "",
    // of which mode 1 drops the last.
    candidates.push_back(text.substr(pieceStart));
    for (const std::string& piece : candidates) {
        if (mode == 0 || (mode == 1 && !piece.empty())) pieces.push_back(piece);
    }
    return kOk;
}

Status CStrUtil::DirectoryOf(const std::string& path, std::string& folder) const {
    std::string trimmed = path;
    StripChars(trimmed, 1, kStripAll);
    size_t last = LastSeparator(trimmed);
    if (last == std::string::npos) return kNoFolderInPath;
    // The separator stays on the folder: "C:\a\b.txt" gives "C:\a\".
    folder = trimmed.substr(0, last + 1);
    StripChars(folder, 1, kStripAll);
    return kOk;
}

Status CStrUtil::FileNameOf(const std::string& path, std::string& name, int parentIfEmpty) const {
    std::string trimmed = path;
    StripChars(trimmed, 1, kStripAll);
    size_t last = LastSeparator(trimmed);
    // Without a separator the whole trimmed text is the name.
    if (last == std::string::npos) {
        name = trimmed;
        return name.empty() ? kNoFileName : kOk;
    }
    name = trimmed.substr(last + 1);
    StripChars(name, 1, kStripAll);
    if (!name.empty()) return kOk;
    if (!parentIfEmpty) return kNoFileName;
    if (last == 0) {
        name = trimmed.substr(0, 1);
        return kOk;
    }
    size_t earlier = LastSeparator(trimmed.substr(0, last));
    name = earlier == std::string::npos ? trimmed : trimmed.substr(earlier);
    return kOk;
}

}  // namespace Calendar
