// Small attribute sets for the persistence tests and fuzz targets, shaped like the system's
// own records.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "AttributeSet.h"
#include "BinStreamMedium.h"
#include "Containers.h"

namespace PersistTest {

using namespace Calendar;

// Has no members and leaves GetAttrNodes to the base, so the result of loading it turns on whether
// the medium accepts the file, not on a stored value.
struct CEmptyRecord : CAttributeSet {};

// The text length test builds this record's binary form by hand: depth 0 and member count 2, one
// byte, then a four-byte length and the text. Adding or reordering members would break those
// bytes.
struct CByteAndText : CAttributeSet {
    uint8_t m_byValue = 0;
    std::string m_strText;
    const AttrNodes& GetAttrNodes() const override {
        // Built on the first call and shared by every instance, which works because the nodes hold
        // member pointers rather than addresses inside one object. Being static, it also outlives
        // the reference returned.
        static const CAttrNodeList list = CAttrNodeList()
            .Add("m_byValue", &CByteAndText::m_byValue)
            .Add("m_strText", &CByteAndText::m_strText);
        return list.Nodes();
    }
};

// A derived record lists its own members first, then its base's.
struct CDerivedRecord : CByteAndText {
    uint32_t m_dwExtra = 0;
    const AttrNodes& GetAttrNodes() const override {
        // The qualified call reaches the base's list directly. An unqualified one would dispatch
        // back to this override while its static list is still being built.
        static const CAttrNodeList list = CAttrNodeList()
            .Add("m_dwExtra", &CDerivedRecord::m_dwExtra)
            .Then(CByteAndText::GetAttrNodes());
        return list.Nodes();
    }
};

// Two one-byte members sit between four-byte ones, so a value read at the wrong width also upsets
// the members after it.
struct CAppConfigLike : CAttributeSet {
    int32_t m_blMinMemUse = 0;
    int32_t m_blShowLockTip = 1;
    int32_t m_blEnableEdgeArrow = 1;
    uint8_t m_byFirstWeekday = 0;
    uint8_t m_byShortestWeek = 1;
    int32_t m_blShowSysTrayIcon = 1;
    int32_t m_blFlatTrayIconUse = 0;
    int32_t m_blFlatStyleUse = 0;
    const AttrNodes& GetAttrNodes() const override {
        static const CAttrNodeList list = CAttrNodeList()
            .Add("m_blMinMemUse", &CAppConfigLike::m_blMinMemUse)
            .Add("m_blShowLockTip", &CAppConfigLike::m_blShowLockTip)
            .Add("m_blEnableEdgeArrow", &CAppConfigLike::m_blEnableEdgeArrow)
            .Add("m_byFirstWeekday", &CAppConfigLike::m_byFirstWeekday)
            .Add("m_byShortestWeek", &CAppConfigLike::m_byShortestWeek)
            .Add("m_blShowSysTrayIcon", &CAppConfigLike::m_blShowSysTrayIcon)
            .Add("m_blFlatTrayIconUse", &CAppConfigLike::m_blFlatTrayIconUse)
            .Add("m_blFlatStyleUse", &CAppConfigLike::m_blFlatStyleUse);
        return list.Nodes();
    }
};

struct CKeyLike : CAttributeSet {
    uint32_t m_dwKey = 0;
    uint32_t m_dwShift = 0;
    // Declared because the other constructor suppresses the implicit one. A lenient map entry that
    // lacks its key ends up under this default, (0, 0).
    CKeyLike() {}
    CKeyLike(uint32_t key, uint32_t shift) : m_dwKey(key), m_dwShift(shift) {}
    // Compares the key first and the shift second: (90, 0) < (90, 1) < (91, 0). Leaving out
    // m_dwShift would make two entries that differ only there count as the same key.
    bool operator<(const CKeyLike& o) const { return std::tie(m_dwKey, m_dwShift) < std::tie(o.m_dwKey, o.m_dwShift); }
    const AttrNodes& GetAttrNodes() const override {
        static const CAttrNodeList list = CAttrNodeList()
            .Add("m_dwKey", &CKeyLike::m_dwKey)
            .Add("m_dwShift", &CKeyLike::m_dwShift);
        return list.Nodes();
    }
};

struct CActionLike : CAttributeSet {
    uint32_t m_dwActionCode = 0;
    std::string m_strParams;
    CActionLike() {}
    CActionLike(uint32_t code, const std::string& params) : m_dwActionCode(code), m_strParams(params) {}
    const AttrNodes& GetAttrNodes() const override {
        static const CAttrNodeList list = CAttrNodeList()
            .Add("m_dwActionCode", &CActionLike::m_dwActionCode)
            .Add("m_strParams", &CActionLike::m_strParams);
        return list.Nodes();
    }
};

// Nests sets inside a container: in XML each entry is a map element with first and second
// children, while in binary the map has its own header at depth 1.
struct CHotkeySetLike : CAttributeSet {
    CMap<CKeyLike, CActionLike> m_mapHotkeyInfos;
    const AttrNodes& GetAttrNodes() const override {
        static const CAttrNodeList list = CAttrNodeList().Add("m_mapHotkeyInfos", &CHotkeySetLike::m_mapHotkeyInfos);
        return list.Nodes();
    }
};

// A vector of two bytes takes 18 bytes in binary: depth 0 and count 1, depth 1 and count 2, then
// the bytes themselves.
struct CBlobRecord : CAttributeSet {
    CVector<uint8_t> m_vctBytes;
    const AttrNodes& GetAttrNodes() const override {
        static const CAttrNodeList list = CAttrNodeList().Add("m_vctBytes", &CBlobRecord::m_vctBytes);
        return list.Nodes();
    }
};

// Unlike the blob, its elements are attribute sets holding text, so they have no fixed size.
struct CListRecord : CAttributeSet {
    CVector<CByteAndText> m_vctItems;
    const AttrNodes& GetAttrNodes() const override {
        static const CAttrNodeList list = CAttrNodeList().Add("m_vctItems", &CListRecord::m_vctItems);
        return list.Nodes();
    }
};

// The set's stream, or no bytes at all when saving failed.
inline ByteArray Encode(const CAttributeSet& set, int checksum) {
    ByteArray bytes;
    CBinStreamMedium medium(bytes, CMedium::kWriting, checksum);
    // Drops whatever was written before the failure, so half a stream is not taken for a whole
    // one. The status itself is lost; callers see just an empty array.
    if (set.SaveTo(medium) != kOk) bytes.clear();
    return bytes;
}

inline Status Decode(const ByteArray& bytes, CAttributeSet& set, int checksum) {
    // The medium is given a copy, so the caller's bytes stay const and can be decoded again.
    ByteArray copy = bytes;
    CBinStreamMedium medium(copy, CMedium::kReading, checksum);
    return set.LoadFrom(medium);
}

// Set data followed by a fresh, valid trailer: a forged stream that passes the checksum.
inline ByteArray Sealed(ByteArray bytes) {
    // Taken before padding, so the trailer records the data's real size: 23 bytes are padded to 24
    // but stored as 23.
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    // The checksum is computed with its own field still zero, so this placeholder must be in place
    // before Checksum runs.
    CByteCodec::Instance().AppendInt32(0, bytes);
    CByteCodec::Instance().AppendInt32(length, bytes);
    const uint32_t checksum = CBinStreamMedium::Checksum(bytes);
    // Overwrites the placeholder, low byte first. In a 32-byte result the checksum fills bytes 24
    // to 27 and the length bytes 28 to 31.
    for (int k = 0; k < 4; ++k) bytes[bytes.size() - 8 + k] = static_cast<uint8_t>(checksum >> (8 * k));
    return bytes;
}

}  // namespace PersistTest
