// The user's global hotkeys: a key combination, what it does, and the map of both.
#pragma once
#include <cstdint>
#include <string>

#include "AttributeSet.h"
#include "Containers.h"
#include "common/ActionCodes.h"
#include "common/Statuses.h"
#include "common/WireRows.h"

namespace Calendar {

// Modifier bits as RegisterHotKey takes them.
enum HotkeyModifier : uint32_t {
    kHotkeyAlt = 1,
    kHotkeyCtrl = 2,
    kHotkeyShift = 4,
};

class CHotkeyInfoKey : public CAttributeSet {
public:
    CHotkeyInfoKey() : m_dwKey(0), m_dwShift(0) {}
    CHotkeyInfoKey(uint32_t key, uint32_t shift) : m_dwKey(key), m_dwShift(shift) {}

    const AttrNodes& GetAttrNodes() const override;

    Status Validate() const { return m_dwKey == 0 && m_dwShift == 0 ? kHotkeyNoCombination : kOk; }
    // The order of the map, of the rows and of the registration ids.
    bool operator<(const CHotkeyInfoKey& other) const {
        return m_dwKey != other.m_dwKey ? m_dwKey < other.m_dwKey : m_dwShift < other.m_dwShift;
    }

    uint32_t m_dwKey;    // Windows virtual-key code
    uint32_t m_dwShift;  // HotkeyModifier bits, or'ed
};

class CHotkeyInfo : public CAttributeSet {
public:
    CHotkeyInfo() : m_dwActionCode(0), m_registered(0), m_hotkeyId(0) {}
    CHotkeyInfo(uint32_t action, const std::string& params)
        : m_dwActionCode(action), m_strParams(params), m_registered(0), m_hotkeyId(0) {}

    const AttrNodes& GetAttrNodes() const override;

    Status Validate() const { return m_dwActionCode == 0 ? kHotkeyNoAction : kOk; }
    void ClearRegistration() {
        m_registered = 0;
        m_hotkeyId = 0;
    }
    bool IsRegistered() const { return m_registered == 1; }

    uint32_t m_dwActionCode;  // HotkeyActionCode
    std::string m_strParams;

    // Not stored in the files: meaningful only in the hotkey manager's current set, and
    // copied with the entry so that a copy of a set knows what is registered.
    int32_t m_registered;  // 1 while registered with the system
    uint16_t m_hotkeyId;   // the id it is registered under, 0 when not registered
};

class CHotkeyInfoSet : public CAttributeSet {
public:
    typedef CMap<CHotkeyInfoKey, CHotkeyInfo> HotkeyInfoMap;

    const AttrNodes& GetAttrNodes() const override;

    // Validates every entry and logs each fault: the code of the last fault found, or 0.
    Status Check() const;
    int AnyRegistered() const;
    void ClearRegistration();
    // One row per entry, in key order; the list is emptied first.
    void ExportRows(HotkeyRows& rows) const;
    // Replaces the whole map. A later row with the same key replaces the earlier one's action;
    // nothing is refused here, Check is where faults are caught.
    void ImportRows(const HotkeyRows& rows);
    void Clear() { m_mapHotkeyInfos.clear(); }

    // Strict XML documents: a file missing any element does not load at all. A failed load
    // can leave the set half filled, so callers load into a fresh set.
    Status SaveToFile(const std::string& path) const;
    Status LoadFromFile(const std::string& path);

    HotkeyInfoMap m_mapHotkeyInfos;
};

}  // namespace Calendar
