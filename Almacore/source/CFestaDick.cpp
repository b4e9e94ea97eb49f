/*
 * Keeps a suffix index in one crit-bit tree, with suffixes as keys and packed holder lists as
 * values. BuildIndex and the numbered RemoveIndex each give ChangeSuffixes a small function that
 * edits one holder list; ChangeSuffixes reads the list, has it edited, writes it back, and undoes
 * the finished suffixes when a write fails. RemoveIndex without a number repeats the numbered one
 * for the holders of the text. SearchIndex changes nothing: it walks the keys that begin with the
 * search text and gathers their numbers.
 */
#include "CFestaDick.h"

#include <algorithm>

#include "common/ByteStream.h"
#include "Log.h"
#include "StrUtil.h"

namespace Calendar {

namespace {

// The log names this file and fixed lines, so that a log line keeps meaning the same failure
// whatever happens to the source around it.
const char kSource[] = "CFestaDick.cpp";
const uint32_t kLineRollbackBuild = 75;
const uint32_t kLineBuild = 82;
const uint32_t kLineRollbackRemove = 161;
const uint32_t kLineRemove = 169;

// Three 32-bit integers in the order number, suffixCount, wholeCount; ReadHolders, WriteHolders
// and CollectNumbers must agree on this layout.
const uint32_t kHolderBytes = 12;

// A trail byte can have a value in this range too, so the answer means something only for a byte
// known to start a character.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

struct SearchState {
    uint32_t textLength;
    bool endsInLeadByte;  // the text's last byte is a lead byte without its trail byte
    std::vector<uint32_t> numbers;
};

int CollectNumbers(const CCritBitLeaf& leaf, void* userData) {
    SearchState& state = *static_cast<SearchState*>(userData);
    // A search text cut after a lead byte must not match the first half of a character.
    if (state.endsInLeadByte && leaf.KeyLength() != state.textLength) return 0;
    const CByteCodec& codec = CByteCodec::Instance();
    ByteArray value(leaf.Value(), leaf.Value() + leaf.ValueLength());
    // Bytes after the last full holder are ignored: a value of 30 bytes would give holders at 0
    // and 12 only.
    for (uint32_t position = 0; position + kHolderBytes <= value.size(); position += kHolderBytes) {
        uint32_t number = 0;
        // ReadInt32 moves the offset it is given, so it gets a copy and the loop keeps its step of
        // 12, passing over the two counts.
        uint32_t at = position;
        codec.ReadInt32(value, number, &at);
        state.numbers.push_back(number);
    }
    return 0;
}

}  // namespace

CFestaDick& CFestaDick::Instance() {
    static CFestaDick instance;
    return instance;
}

// For a one-byte, a two-byte and a one-byte character the offsets are 0, 1 and 3, so no key starts
// inside a character. An empty text gives none, which is why BuildIndex writes nothing for it.
std::vector<uint32_t> CFestaDick::SuffixOffsets(const std::string& text) {
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < text.size(); i += CStrUtil::CharLengthAt(text, i))
        offsets.push_back(static_cast<uint32_t>(i));
    return offsets;
}

// False means the key is not in the tree; holders is then empty and raw is left alone. The loop
// has no step of its own because the three reads move position on by 12.
bool CFestaDick::ReadHolders(const std::string& key, std::vector<Holder>& holders, ByteArray* raw) const {
    holders.clear();
    const CCritBitLeaf* leaf = nullptr;
    if (m_tree.Find(key.data(), static_cast<uint32_t>(key.size()), &leaf) != kOk) return false;
    ByteArray value(leaf->Value(), leaf->Value() + leaf->ValueLength());
    const CByteCodec& codec = CByteCodec::Instance();
    for (uint32_t position = 0; position + kHolderBytes <= value.size();) {
        Holder holder{};
        codec.ReadInt32(value, holder.number, &position);
        codec.ReadInt32(value, holder.suffixCount, &position);
        codec.ReadInt32(value, holder.wholeCount, &position);
        holders.push_back(holder);
    }
    if (raw) *raw = value;
    return true;
}

// present must say whether the key is in the tree now, since it decides between SetValue and
// Insert. An empty list removes the key, so no suffix stays behind without a holder.
Status CFestaDick::WriteHolders(const std::string& key, bool present, const std::vector<Holder>& holders) {
    uint32_t keyLength = static_cast<uint32_t>(key.size());
    if (holders.empty()) return present ? m_tree.Remove(key.data(), keyLength) : kOk;
    ByteArray value;
    const CByteCodec& codec = CByteCodec::Instance();
    for (const Holder& holder : holders) {
        codec.AppendInt32(holder.number, value);
        codec.AppendInt32(holder.suffixCount, value);
        codec.AppendInt32(holder.wholeCount, value);
    }
    uint32_t valueLength = static_cast<uint32_t>(value.size());
    if (present) return m_tree.SetValue(key.data(), keyLength, value.data(), valueLength);
    return m_tree.Insert(key.data(), keyLength, value.data(), valueLength);
}

// Asks the tree again whether the key exists, because the change may have added or removed it: a
// suffix that BuildIndex inserted is removed, and one that lost its last holder is inserted again
// with its old bytes.
Status CFestaDick::Restore(const std::string& key, const Undo& undo) {
    uint32_t keyLength = static_cast<uint32_t>(key.size());
    bool presentNow = m_tree.Find(key.data(), keyLength, nullptr) == kOk;
    if (!undo.present) return presentNow ? m_tree.Remove(key.data(), keyLength) : kOk;
    uint32_t valueLength = static_cast<uint32_t>(undo.value.size());
    if (presentNow) return m_tree.SetValue(key.data(), keyLength, undo.value.data(), valueLength);
    return m_tree.Insert(key.data(), keyLength, undo.value.data(), valueLength);
}

// Changes the holders of every suffix of the text, first to last. When a write fails, every
// suffix changed so far gets its old value back, from the last one back, and both the failure
// and any rollback that failed too are logged.
Status CFestaDick::ChangeSuffixes(const std::string& text, uint32_t number, const ChangeLog& log,
                                  const std::function<bool(uint32_t, std::vector<Holder>&)>& change) {
    std::vector<Undo> undos;
    for (uint32_t offset : SuffixOffsets(text)) {
        std::string suffix = text.substr(offset);
        Undo undo{offset, false, {}};
        std::vector<Holder> holders;
        // The old bytes are taken before the edit, as change works on holders in place.
        undo.present = ReadHolders(suffix, holders, &undo.value);
        // False from change means nothing to do here: the suffix is neither written nor noted for
        // a rollback.
        if (!change(offset, holders)) continue;
        Status status = WriteHolders(suffix, undo.present, holders);
        if (status != kOk) {
            for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
                Status undone = Restore(text.substr(it->offset), *it);
                if (undone != kOk)
                    WriteLog(LogSite{kSource, log.rollbackLine}, CoreLogPath(),
                             "ERR:Rollback %s Failed,errCode:%u;strFesta=%s;Prefix Offset:%u,dwIndex:%u", log.name,
                             undone, text.c_str(), it->offset, number);
            }
            WriteLog(LogSite{kSource, log.failureLine}, CoreLogPath(),
                     "ERR:%s Failed,errCode:%u;strFesta=%s;Prefix Offset:%u,dwIndex:%u", log.name, status,
                     text.c_str(), offset, number);
            return status;
        }
        // Noted only after its write succeeded, so a rollback leaves out the suffix whose write
        // failed.
        undos.push_back(undo);
    }
    return kOk;
}

// The suffixes of one text differ in length, so one call raises each suffixCount by one. Indexing
// "ab" and then "b" for number 7 leaves "ab" with counts 1 and 1, and "b" with suffixCount 2 and
// wholeCount 1.
Status CFestaDick::BuildIndex(const std::string& text, uint32_t number) {
    static const ChangeLog log = {"BuildIndex", kLineRollbackBuild, kLineBuild};
    return ChangeSuffixes(text, number, log, [number](uint32_t offset, std::vector<Holder>& holders) {
        // The binary search needs the holders ascending by number; inserting at the place it finds
        // keeps them so, as 7 goes between 5 and 9.
        auto holder = std::lower_bound(holders.begin(), holders.end(), number,
                                       [](const Holder& h, uint32_t n) { return h.number < n; });
        if (holder == holders.end() || holder->number != number) holder = holders.insert(holder, Holder{number, 0, 0});
        holder->suffixCount += 1;
        if (offset == 0) holder->wholeCount += 1;
        return true;
    });
}

Status CFestaDick::RemoveIndex(const std::string& text, uint32_t number) {
    if (text.empty()) return kOk;
    std::vector<Holder> holders;
    // The result can be ignored: for an absent key holders is empty and the text counts as not
    // indexed.
    ReadHolders(text, holders, nullptr);
    bool indexed = std::any_of(holders.begin(), holders.end(),
                               [number](const Holder& h) { return h.number == number && h.wholeCount > 0; });
    // Taking the number out of suffixes it was never stored under for this text would take it
    // from another text of the same festival.
    if (!indexed) return kOk;

    static const ChangeLog log = {"RemoveIndex", kLineRollbackRemove, kLineRemove};
    // With "ab" and "b" both indexed for 7, removing "ab" drops the key "ab" but only lowers the
    // suffixCount of "b" to 1, so "b" is still found.
    return ChangeSuffixes(text, number, log, [number](uint32_t offset, std::vector<Holder>& holders) {
        auto holder = std::find_if(holders.begin(), holders.end(), [number](const Holder& h) { return h.number == number; });
        if (holder == holders.end()) return false;
        if (holder->suffixCount > 0) holder->suffixCount -= 1;
        if (offset == 0 && holder->wholeCount > 0) holder->wholeCount -= 1;
        // When this was the last holder, the empty list makes WriteHolders remove the key.
        if (holder->suffixCount == 0) holders.erase(holder);
        return true;
    });
}

Status CFestaDick::RemoveIndex(const std::string& text) {
    if (text.empty()) return kOk;
    std::vector<Holder> holders;
    ReadHolders(text, holders, nullptr);
    // holders is a copy, so the tree may change during the loop. A text built twice for one number
    // has wholeCount 2 and is taken out twice. A failure stops here, and removals already finished
    // stay.
    for (const Holder& holder : holders) {
        for (uint32_t times = 0; times < holder.wholeCount; ++times) {
            Status status = RemoveIndex(text, holder.number);
            if (status != kOk) return status;
        }
    }
    return kOk;
}

Status CFestaDick::SearchIndex(const std::string& text, std::vector<uint32_t>& numbers) const {
    numbers.clear();
    SearchState state{static_cast<uint32_t>(text.size()), false, {}};
    size_t last = 0;
    // Finds the start of the last character by walking from the front, since the last byte alone
    // cannot tell a lead byte from a trail byte.
    for (size_t i = 0; i < text.size(); i += CStrUtil::CharLengthAt(text, i)) last = i;
    state.endsInLeadByte = !text.empty() && last == text.size() - 1 && IsLeadByte(static_cast<unsigned char>(text[last]));

    Status status = m_tree.WalkPrefix(text.data(), state.textLength, CollectNumbers, &state);
    if (status != kOk) return status;
    if (state.numbers.empty()) return kCritBitNotFound;
    // One number can turn up several times, as "ab" matches both "abab" and its suffix "ab".
    // Sorting comes first because unique drops only neighbouring equals.
    std::sort(state.numbers.begin(), state.numbers.end());
    state.numbers.erase(std::unique(state.numbers.begin(), state.numbers.end()), state.numbers.end());
    numbers.swap(state.numbers);
    return kOk;
}

Status CFestaDick::ClearIndex() {
    m_tree.Clear();
    return kOk;
}

}  // namespace Calendar
