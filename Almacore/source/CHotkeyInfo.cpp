/*
 * Ties the hotkey types to the attribute layer and gives the set its checks and its exchange with
 * plain rows. The attribute lists nest: the set names its map, whose keys and values name their
 * own stored members. Saving and loading pass the whole set to the persistence object with the
 * same strict XML medium both ways. Rows and checks work on the map directly, and neither loading
 * nor importing here runs the checks, so a caller has to ask for them.
 */
#include "CHotkeyInfo.h"

#include "FilePersistence.h"
#include "Log.h"

namespace Calendar {

const AttrNodes& CHotkeyInfoKey::GetAttrNodes() const {
    static const CAttrNodeList list =
        CAttrNodeList().Add("m_dwKey", &CHotkeyInfoKey::m_dwKey).Add("m_dwShift", &CHotkeyInfoKey::m_dwShift);
    return list.Nodes();
}

// The registration mark and id are left out of the list, so they are no part of the attributes.
const AttrNodes& CHotkeyInfo::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("m_dwActionCode", &CHotkeyInfo::m_dwActionCode)
                                          .Add("m_strParams", &CHotkeyInfo::m_strParams);
    return list.Nodes();
}

const AttrNodes& CHotkeyInfoSet::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList().Add("m_mapHotkeyInfos", &CHotkeyInfoSet::m_mapHotkeyInfos);
    return list.Nodes();
}

Status CHotkeyInfoSet::SaveToFile(const std::string& path) const {
    return CFilePersistence::Instance().Save(path, kMediumStrictXml, *this);
}

Status CHotkeyInfoSet::LoadFromFile(const std::string& path) {
    return CFilePersistence::Instance().Load(path, kMediumStrictXml, *this);
}

// Goes on after a fault so that each one is logged. An entry with neither combination nor action
// is logged twice and yields kHotkeyNoAction, the later code; an empty map yields kOk.
Status CHotkeyInfoSet::Check() const {
    Status last = kOk;
    for (const auto& entry : m_mapHotkeyInfos) {
        const CHotkeyInfoKey& key = entry.first;
        const CHotkeyInfo& info = entry.second;
        Status status = key.Validate();
        if (status != kOk) {
            ALM_LOG("ERR:Invalid HotkeyInfo Key,errCode:%u;Key=%u,Shift=%u,ActCode=%u;Params:%s", status, key.m_dwKey,
                    key.m_dwShift, info.m_dwActionCode, info.m_strParams.c_str());
            last = status;
        }
        status = info.Validate();
        if (status != kOk) {
            ALM_LOG("ERR:Invalid HotkeyInfo Info,errCode:%u;Key=%u,Shift=%u,ActCode=%u;Params:%s", status,
                    key.m_dwKey, key.m_dwShift, info.m_dwActionCode, info.m_strParams.c_str());
            last = status;
        }
    }
    return last;
}

int CHotkeyInfoSet::AnyRegistered() const {
    for (const auto& entry : m_mapHotkeyInfos)
        if (entry.second.IsRegistered()) return 1;
    return 0;
}

void CHotkeyInfoSet::ClearRegistration() {
    for (auto& entry : m_mapHotkeyInfos) entry.second.ClearRegistration();
}

void CHotkeyInfoSet::ExportRows(HotkeyRows& rows) const {
    rows.clear();
    rows.reserve(m_mapHotkeyInfos.size());
    for (const auto& entry : m_mapHotkeyInfos) {
        HotkeyRow row;
        row.virtualKey = entry.first.m_dwKey;
        row.modifiers = entry.first.m_dwShift;
        row.action = entry.second.m_dwActionCode;
        row.parameters = entry.second.m_strParams;
        rows.push_back(row);
    }
}

// The new entries start unregistered, and the marks and ids of the old ones go with the old map.
void CHotkeyInfoSet::ImportRows(const HotkeyRows& rows) {
    m_mapHotkeyInfos.clear();
    for (const HotkeyRow& row : rows)
        m_mapHotkeyInfos[CHotkeyInfoKey(row.virtualKey, row.modifiers)] = CHotkeyInfo(row.action, row.parameters);
}

}  // namespace Calendar
