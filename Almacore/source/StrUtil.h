// Text helpers on GBK byte strings: numbers with range checks, stripping, splitting, paths.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Statuses.h"

namespace Calendar {

// Character classes of StripChars, combinable.
enum StripClass : uint32_t {
    kStripCR = 1,
    kStripLF = 2,
    kStripBlank = 4,
    kStripNul = 8,
    kStripTab = 0x10,
    kStripAll = 31,
};

class CStrUtil {
public:
    static CStrUtil& Instance();

    std::string UIntToString(uint32_t value, int hex = 0) const;
    std::string IntToString(int32_t value) const;
    uint32_t StringToUInt(const std::string& text, int& error) const;
    int32_t StringToInt(const std::string& text, int& error) const;
    // 1 when a is greater, 0xFF when smaller, 0 when equal: longer texts are greater.
    uint8_t CompareNumberText(const std::string& a, const std::string& b) const;
    // Mode 1 trims both ends; any other mode removes the classes everywhere.
    void StripChars(std::string& text, int mode, uint32_t classes) const;
    // Mode 1 keeps non-empty pieces, mode 0 keeps all, other modes keep none.
    Status Split(const std::string& text, const std::string& separator,
                 std::vector<std::string>& pieces, int mode) const;
    Status DirectoryOf(const std::string& path, std::string& folder) const;
    Status FileNameOf(const std::string& path, std::string& name, int parentIfEmpty) const;

    // GBK: a lead byte 0x81-0xFE takes the next byte with it, whatever that byte is. The trail
    // byte may be '\' (0x5C) or '|' (0x7C), so searches must step whole characters.
    static size_t CharLengthAt(const std::string& text, size_t position);
    // Position of the last separator ('\' or '/') that starts a character, or npos.
    static size_t LastSeparator(const std::string& text);
};

}  // namespace Calendar
