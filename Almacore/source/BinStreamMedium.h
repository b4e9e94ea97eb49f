// The binary attribute stream: the core's own file format for attribute sets.
//
// A set is its depth and its descriptor count (signed 32-bit each), then its values in
// descriptor order: bytes as one byte, 32-bit values as four bytes little-endian, texts as a
// 32-bit length and the bytes without terminator, nested sets the same way one level deeper.
// With the checksum flag the top set is followed by zero padding to a multiple of 4, the
// checksum (one's complement of the folded sum of all 32-bit words) and the set's length.
#pragma once
#include <cstdint>
#include <string>

#include "AttributeSet.h"
#include "common/ByteStream.h"

namespace Calendar {

class CBinStreamMedium : public CMedium {
public:
    // A medium for writing empties the caller's bytes at once.
    CBinStreamMedium(ByteArray& bytes, int mode, int checksum);

    Status Begin() override;
    Status Load(CAttributeSet* set) override;
    Status Save(CAttributeSet* set) override;

    Status WriteString(const std::string* value) override;
    Status WriteDWORD(const uint32_t* value) override;
    Status WriteWORD(const uint16_t* value) override;
    Status WriteBYTE(const uint8_t* value) override;
    Status WriteInt(const int32_t* value) override;
    Status WriteLong(const int32_t* value) override;
    Status WriteChar(const int8_t* value) override;

    Status ReadString(std::string* target) override;
    Status ReadDWORD(uint32_t* target) override;
    Status ReadWORD(uint16_t* target) override;
    Status ReadBYTE(uint8_t* target) override;
    Status ReadInt(int32_t* target) override;
    Status ReadLong(int32_t* target) override;
    Status ReadChar(int8_t* target) override;

    // The trailer's checksum over whole 32-bit words (a ragged tail counts as zero-padded).
    // Over a finished, valid stream it gives 0.
    static uint32_t Checksum(const ByteArray& bytes);

protected:
    ByteArray& m_bytes;
    uint32_t m_offset;
    int32_t m_depth;
    int m_checksum;
    // Reads stop here: a checksummed stream's values end where its trailer begins, so that a
    // count inside the set can never reach into the padding, checksum or length.
    uint32_t m_end;

private:
    Status AppendTrailer();
    Status CheckTrailer();
    uint32_t End() const { return m_end < m_bytes.size() ? m_end : static_cast<uint32_t>(m_bytes.size()); }
    uint32_t BytesLeft() const { return m_offset < End() ? End() - m_offset : 0; }
    bool Fits(uint64_t count) const { return count <= BytesLeft(); }
};

namespace BinStreamDetail {
// Holds the file medium's bytes so that they exist before its base refers to them.
struct COwnBytes {
    ByteArray m_ownBytes;
};
}  // namespace BinStreamDetail

// The same stream bound to a file: the outermost Load reads the whole file first, the
// outermost Save writes it in one piece after the whole set was encoded.
class CBinStreamFileMedium : private BinStreamDetail::COwnBytes, public CBinStreamMedium {
public:
    CBinStreamFileMedium(const std::string& path, int mode, int checksum);

    Status Begin() override;
    Status Load(CAttributeSet* set) override;
    Status Save(CAttributeSet* set) override;

private:
    std::string m_path;
    uint32_t m_nesting;
};

}  // namespace Calendar
