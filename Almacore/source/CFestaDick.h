// The festival-name index behind the festival window's search box. Each indexed text is stored
// under every suffix that starts at a character of its GBK text, so any text that contains the
// search text has a suffix beginning with it. A suffix shared by several festivals holds all
// their numbers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CCritBitTree.h"

namespace Calendar {

class CFestaDick {
public:
    static CFestaDick& Instance();

    CFestaDick() = default;
    CFestaDick(const CFestaDick&) = delete;
    CFestaDick& operator=(const CFestaDick&) = delete;

    // Stores every suffix of the text with the number. An empty text does nothing.
    Status BuildIndex(const std::string& text, uint32_t number);
    // Takes the number out of every suffix of the text; other festivals sharing a suffix keep
    // theirs. A text that was not indexed with the number changes nothing and answers 0.
    Status RemoveIndex(const std::string& text, uint32_t number);
    // Removes every festival indexed with exactly this text, whatever its number.
    Status RemoveIndex(const std::string& text);
    // The numbers of all indexed texts that contain the text, ascending, each once; kCritBitNotFound for none.
    Status SearchIndex(const std::string& text, std::vector<uint32_t>& numbers) const;
    Status ClearIndex();

private:
    // One festival's share of a suffix: how often the suffix was stored for the number, and how
    // often it was the whole indexed text (what RemoveIndex without a number goes by).
    struct Holder {
        uint32_t number;
        uint32_t suffixCount;
        uint32_t wholeCount;
    };
    // The value bytes of a suffix before a change, to put back on a rollback.
    struct Undo {
        uint32_t offset;
        bool present;
        std::vector<uint8_t> value;
    };

    struct ChangeLog {
        const char* name;  // the operation as the log names it
        uint32_t rollbackLine, failureLine;
    };

    Status ChangeSuffixes(const std::string& text, uint32_t number, const ChangeLog& log,
                          const std::function<bool(uint32_t offset, std::vector<Holder>& holders)>& change);
    bool ReadHolders(const std::string& key, std::vector<Holder>& holders, std::vector<uint8_t>* raw) const;
    Status WriteHolders(const std::string& key, bool present, const std::vector<Holder>& holders);
    Status Restore(const std::string& key, const Undo& undo);
    static std::vector<uint32_t> SuffixOffsets(const std::string& text);

    CCritBitTree m_tree;
};

}  // namespace Calendar
