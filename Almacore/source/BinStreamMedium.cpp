/*
 * Encodes an attribute set into a byte array and decodes it again by recursion: Save and Load walk
 * the set's descriptors, and the descriptor of a nested set calls back into the same medium one
 * level deeper. m_depth counts those levels, is stored with each set, and at 0 marks the outermost
 * call, which handles the trailer. Begin has to run before a pass, because a failed pass returns
 * with the counters still raised. The file medium wraps the same recursion in reading or writing a
 * whole file.
 */
#include "BinStreamMedium.h"

#include "platform/Platform.h"

namespace Calendar {

CBinStreamMedium::CBinStreamMedium(ByteArray& bytes, int mode, int checksum)
    : CMedium(mode), m_bytes(bytes), m_offset(0), m_depth(0), m_checksum(checksum), m_end(UINT32_MAX) {
    if (mode == kWriting) m_bytes.clear();
}

Status CBinStreamMedium::Begin() {
    m_depth = 0;
    m_end = UINT32_MAX;
    if (Mode() == kWriting)
        m_bytes.clear();
    else
        m_offset = 0;
    return kOk;
}

uint32_t CBinStreamMedium::Checksum(const ByteArray& bytes) {
    uint64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = 0;
        // The first byte is the lowest: 01 02 at the end of the array gives the word 0x00000201.
        for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k) word |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
        sum += word;
    }
    // Fold the carries back in twice: the second fold can only add the single carry of the first.
    sum = (sum & 0xFFFFFFFFu) + (sum >> 32);
    // The words 0xFFFFFFFF, 0xFFFFFFFF and 1 add up to 0x1FFFFFFFF; the first fold gives
    // 0x100000000, this one gives 1, and the result is 0xFFFFFFFE.
    sum = (sum & 0xFFFFFFFFu) + (sum >> 32);
    return ~static_cast<uint32_t>(sum);
}

Status CBinStreamMedium::Save(CAttributeSet* set) {
    if (Mode() != kWriting) return kPersistWrongMode;
    if (!set) return kPersistSaveFailed;
    const CByteCodec& codec = CByteCodec::Instance();
    // A record with two 32-bit members takes 16 bytes at the top level: depth 0, count 2 and the
    // two values.
    codec.AppendInt32(static_cast<uint32_t>(m_depth), m_bytes);
    codec.AppendInt32(set->GetCount(), m_bytes);
    for (CAttrNode* node : set->GetAttrNodes()) {
        if (!node) return kPersistSaveFailed;
        ++m_depth;
        Status status = node->Save(this, set);
        if (status != kOk) return status;
        --m_depth;
    }
    // Nested sets arrive here with a depth of at least 1, so the trailer is added once, after the
    // last value of the outermost set.
    if (m_checksum && m_depth == 0) return AppendTrailer();
    return kOk;
}

Status CBinStreamMedium::AppendTrailer() {
    // Taken before the padding, so that the reader can tell values from filler. A 9-byte set is
    // padded to 12, has its checksum at 12 and its length at 16, and ends up 20 bytes long.
    const uint32_t setLength = static_cast<uint32_t>(m_bytes.size());
    while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
    const size_t checksumAt = m_bytes.size();
    CByteCodec::Instance().AppendInt32(0, m_bytes);
    CByteCodec::Instance().AppendInt32(setLength, m_bytes);
    // Summed while the checksum field is still 0. Putting the complement there brings the folded
    // sum to 0xFFFFFFFF, whose complement is the 0 that Load tests for.
    uint32_t checksum = Checksum(m_bytes);
    for (int k = 0; k < 4; ++k) m_bytes[checksumAt + k] = static_cast<uint8_t>(checksum >> (8 * k));
    return kOk;
}

// The stored length must name exactly the bytes before the zero padding: a file cut short and
// sealed again must not hand its checksum to the set as a value.
Status CBinStreamMedium::CheckTrailer() {
    uint32_t length = 0;
    uint32_t at = static_cast<uint32_t>(m_bytes.size() - 4);
    CByteCodec::Instance().ReadInt32(m_bytes, length, &at);
    // Computed in 64 bits, because a damaged length of 0xFFFFFFFF would round up to 0 in 32 bits
    // and pass as the length of an 8-byte stream. A length of 9 gives 12, which fits a stream of
    // 20 bytes.
    uint64_t padded = (static_cast<uint64_t>(length) + 3) & ~static_cast<uint64_t>(3);
    if (padded + 8 != m_bytes.size()) return kPersistBadChecksum;
    for (uint64_t i = length; i < padded; ++i)
        if (m_bytes[static_cast<size_t>(i)] != 0) return kPersistBadChecksum;
    m_end = length;
    return kOk;
}

Status CBinStreamMedium::Load(CAttributeSet* set) {
    if (Mode() != kReading) return kPersistWrongMode;
    if (!set) return kPersistLoadFailed;
    if (m_checksum && m_depth == 0) {
        // Checked before anything is decoded: a damaged file is refused as a whole.
        if (m_bytes.size() < 8 || m_bytes.size() % 4 != 0 || Checksum(m_bytes) != 0) return kPersistBadChecksum;
        Status trailer = CheckTrailer();
        if (trailer != kOk) return trailer;
    }
    int32_t storedDepth = 0;
    Status status = ReadLong(&storedDepth);
    if (status != kOk) return status;
    // A mismatch shows that reader and stream no longer agree on where a set begins.
    if (storedDepth != m_depth) return kPersistLoadFailed;
    const uint32_t expectedCount = set->GetCount();
    int32_t storedCount = 0;
    status = ReadLong(&storedCount);
    if (status != kOk) return status;

    for (CAttrNode* node : set->GetAttrNodes()) {
        if (!node) return kPersistLoadFailed;
        if (node->ElementIndex() == 0) {
            // A record's count has to match exactly, so adding or removing a member makes streams
            // written before unreadable.
            if (storedCount < 0 || static_cast<uint32_t>(storedCount) != expectedCount) return kPersistLoadFailed;
            ++m_depth;
            status = node->Load(this, set);
        } else {
            // Every element takes at least one byte: a larger count is damage, and is refused
            // before a single element is made for it.
            if (storedCount < 0 || static_cast<uint32_t>(storedCount) > BytesLeft()) return kPersistLoadFailed;
            // Raised once for the whole run: Save raises and lowers it around each element, which
            // stores them at this same depth.
            ++m_depth;
            for (int32_t i = 0; i < storedCount && status == kOk; ++i) status = node->Load(this, set);
        }
        if (status != kOk) return status;
        --m_depth;
    }
    return kOk;
}

// ---- values -------------------------------------------------------------------------------

Status CBinStreamMedium::WriteString(const std::string* value) {
    if (!value) return kPersistSaveFailed;
    CByteCodec::Instance().AppendString(*value, m_bytes);
    return kOk;
}

Status CBinStreamMedium::WriteDWORD(const uint32_t* value) {
    if (!value) return kPersistSaveFailed;
    CByteCodec::Instance().AppendInt32(*value, m_bytes);
    return kOk;
}

Status CBinStreamMedium::WriteWORD(const uint16_t* value) {
    if (!value) return kPersistSaveFailed;
    CByteCodec::Instance().AppendInt16(*value, m_bytes);
    return kOk;
}

Status CBinStreamMedium::WriteBYTE(const uint8_t* value) {
    if (!value) return kPersistSaveFailed;
    m_bytes.push_back(*value);
    return kOk;
}

Status CBinStreamMedium::WriteInt(const int32_t* value) {
    if (!value) return kPersistSaveFailed;
    CByteCodec::Instance().AppendInt32(static_cast<uint32_t>(*value), m_bytes);
    return kOk;
}

Status CBinStreamMedium::WriteLong(const int32_t* value) { return WriteInt(value); }

Status CBinStreamMedium::WriteChar(const int8_t* value) {
    if (!value) return kPersistSaveFailed;
    m_bytes.push_back(static_cast<uint8_t>(*value));
    return kOk;
}

Status CBinStreamMedium::ReadString(std::string* target) {
    if (!target) return kPersistLoadFailed;
    target->clear();
    // The stored length is checked against the bytes left before anything is copied.
    uint32_t length = 0;
    // A copy, so that m_offset stays at the length, which the codec reads again together with the
    // text.
    uint32_t at = m_offset;
    if (!Fits(4) || CByteCodec::Instance().ReadInt32(m_bytes, length, &at) != kOk) return kPersistLoadFailed;
    // The sum is 64-bit: a length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits and seem to fit.
    if (!Fits(4ull + length)) return kPersistLoadFailed;
    return CByteCodec::Instance().ReadString(m_bytes, *target, &m_offset) == kOk ? kOk : kPersistLoadFailed;
}

Status CBinStreamMedium::ReadDWORD(uint32_t* target) {
    // The codec is given the whole array and knows nothing of m_end, so Fits is what keeps a read
    // out of the trailer.
    if (!target || !Fits(4)) return kPersistLoadFailed;
    return CByteCodec::Instance().ReadInt32(m_bytes, *target, &m_offset) == kOk ? kOk : kPersistLoadFailed;
}

Status CBinStreamMedium::ReadWORD(uint16_t* target) {
    if (!target || !Fits(2)) return kPersistLoadFailed;
    return CByteCodec::Instance().ReadInt16(m_bytes, *target, &m_offset) == kOk ? kOk : kPersistLoadFailed;
}

Status CBinStreamMedium::ReadBYTE(uint8_t* target) {
    if (!target) return kPersistLoadFailed;
    if (BytesLeft() < 1) return kPersistLoadFailed;
    *target = m_bytes[m_offset++];
    return kOk;
}

Status CBinStreamMedium::ReadInt(int32_t* target) {
    if (!target || !Fits(4)) return kPersistLoadFailed;
    uint32_t raw = 0;
    if (CByteCodec::Instance().ReadInt32(m_bytes, raw, &m_offset) != kOk) return kPersistLoadFailed;
    *target = static_cast<int32_t>(raw);
    return kOk;
}

Status CBinStreamMedium::ReadLong(int32_t* target) { return ReadInt(target); }

Status CBinStreamMedium::ReadChar(int8_t* target) {
    if (!target) return kPersistLoadFailed;
    if (BytesLeft() < 1) return kPersistLoadFailed;
    *target = static_cast<int8_t>(m_bytes[m_offset++]);
    return kOk;
}

// ---- the file medium ----------------------------------------------------------------------

CBinStreamFileMedium::CBinStreamFileMedium(const std::string& path, int mode, int checksum)
    : CBinStreamMedium(m_ownBytes, mode, checksum), m_path(path), m_nesting(0) {}

Status CBinStreamFileMedium::Begin() {
    CBinStreamMedium::Begin();
    m_ownBytes.clear();
    m_nesting = 0;
    return kOk;
}

Status CBinStreamFileMedium::Load(CAttributeSet* set) {
    if (Mode() != kReading) return kPersistWrongMode;
    if (!set) return kPersistLoadFailed;
    // Nested sets come back through this override with m_nesting above 0; reading the file again
    // for them would rewind the stream in mid-decode.
    if (m_nesting == 0) {
        if (!Platform::ReadWholeFile(m_path, m_ownBytes, kMaxStoredFileBytes)) return kPersistLoadFailed;
        m_offset = 0;
    }
    ++m_nesting;
    Status status = CBinStreamMedium::Load(set);
    if (status == kOk) --m_nesting;
    return status;
}

Status CBinStreamFileMedium::Save(CAttributeSet* set) {
    if (Mode() != kWriting) return kPersistWrongMode;
    if (!set) return kPersistSaveFailed;
    ++m_nesting;
    // An error at any level ends here, before the write, so the file on disk keeps its former
    // content.
    if (CBinStreamMedium::Save(set) != kOk) return kPersistSaveFailed;
    --m_nesting;
    // Only the outermost call touches the file, and only once the whole set is encoded. A file
    // larger than any load accepts could never be read back: the old one stays instead.
    if (m_nesting != 0) return kOk;
    if (m_ownBytes.size() > kMaxStoredFileBytes) return kPersistSaveFailed;
    if (!Platform::WriteFileAtomic(m_path, m_ownBytes)) return kPersistSaveFailed;
    return kOk;
}

}  // namespace Calendar
