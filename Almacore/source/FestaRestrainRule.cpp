/*
 * Keeps the ranking as a linked chain in which each entry names the kind ranked just below it.
 * ApplyRule builds the chain from text, Mark walks it downwards and sets marks, and Test reads
 * one. Marks stay until ClearMarks, Reset or a new rule, so they must be cleared between cells.
 * With no rule applied, Mark sets nothing.
 */
#include "FestaRestrainRule.h"

#include "StrUtil.h"

namespace Calendar {

FestaRestrainRule& FestaRestrainRule::Instance() {
    static FestaRestrainRule rule;
    return rule;
}

void FestaRestrainRule::Reset() {
    for (Entry& entry : m_entries) entry = Entry{kNone, 0};
}

namespace {
// Splits the cleaned text at the separator, keeping empty pieces; each piece must name a kind.
Status ParseKinds(const std::string& text, const char* separator, std::vector<uint8_t>& kinds) {
    const CStrUtil& util = CStrUtil::Instance();
    std::string cleaned = text;
    util.StripChars(cleaned, 0, kStripAll);
    std::vector<std::string> pieces;
    Status status = util.Split(cleaned, separator, pieces, 0);
    if (status != kOk) return status;
    for (const std::string& piece : pieces) {
        // Starts at 1 so that an empty piece, as in "5--4", is refused without a conversion.
        int error = 1;
        uint32_t kind = piece.empty() ? 0 : util.StringToUInt(piece, error);
        if (error || kind >= kInfoKindCount) return kRuleBadKind;
        kinds.push_back(static_cast<uint8_t>(kind));
    }
    return kOk;
}
}  // namespace

Status FestaRestrainRule::ParseRule(const std::string& text, std::vector<uint8_t>& kinds) const {
    kinds.clear();
    Status status = ParseKinds(text, "-", kinds);
    if (status != kOk) return status;
    if (kinds.size() != kInfoKindCount) return kRuleNotSixKinds;
    std::array<bool, kInfoKindCount> seen{};
    for (uint8_t kind : kinds) {
        if (seen[kind]) return kRuleKindTwice;
        seen[kind] = true;
    }
    return kOk;
}

Status FestaRestrainRule::ApplyRule(const std::string& text) {
    std::vector<uint8_t> kinds;
    Status status = ParseRule(text, kinds);
    if (status != kOk) return status;
    // Reached only after the whole text has parsed, so a bad rule leaves the old chain and marks
    // intact.
    Reset();
    // "5-4-3-2-1-0" links 5 to 4, 4 to 3 and so on; 0 keeps kNone and ends the chain.
    for (size_t i = 0; i + 1 < kinds.size(); ++i) m_entries[kinds[i]].next = kinds[i + 1];
    return kOk;
}

Status FestaRestrainRule::ParseEnableList(const std::string& text,
                                          std::array<uint8_t, kInfoKindCount>& flags) const {
    flags.fill(0);
    std::string cleaned = text;
    CStrUtil::Instance().StripChars(cleaned, 0, kStripAll);
    if (cleaned.empty()) return kOk;  // nothing enabled
    std::vector<uint8_t> kinds;
    Status status = ParseKinds(cleaned, ",", kinds);
    for (uint8_t kind : kinds) flags[kind] = 1;  // on failure, the kinds before the bad piece stay set
    return status;
}

Status FestaRestrainRule::Mark(uint32_t kind) {
    if (kind >= kInfoKindCount) return kRuleBadKind;
    uint8_t next = m_entries[kind].next;
    for (int steps = 0; next != kNone; ++steps) {
        if (steps >= kInfoKindCount - 1) return kRuleChainTooLong;
        if (next >= kInfoKindCount) return kRuleBadKind;
        Entry& entry = m_entries[next];
        // Marks run from an entry to the chain's end. With that rule, Mark(3) sets 2, 1 and 0; a
        // later Mark(5) sets 4 and 3, then stops at 2.
        if (entry.mark) break;  // the rest of the chain is marked already
        entry.mark = 1;
        next = entry.next;
    }
    return kOk;
}

void FestaRestrainRule::ClearMarks() {
    for (Entry& entry : m_entries) entry.mark = 0;
}

Status FestaRestrainRule::Test(uint32_t kind, int& marked) const {
    if (kind >= kInfoKindCount) return kRuleBadKind;
    marked = m_entries[kind].mark;
    return kOk;
}

}  // namespace Calendar
