/*
 * Reads, checks, compares and applies the eight settings of the application configuration. A
 * change request fills a record from the wire; if it differs from the usable stored one, it goes
 * to SaveOrApply. At start-up the stored record, or the defaults in its place, takes the same call
 * in another mode. The save and start-up hooks both lead to Apply, which validates before it
 * touches the trim task and the week rule.
 */
#include "AppConfig.h"

#include "Dates.h"
#include "Log.h"
#include "LooperTasks.h"
#include "platform/Platform.h"

namespace Calendar {

// Turns on the lock tip and the edge arrow, which a new record holds as 0; the other six values
// equal the member initializers.
void CAppConfig::SetDefaults() {
    m_blMinMemUse = 0;
    m_blShowLockTip = 1;
    m_blEnableEdgeArrow = 1;
    m_byFirstWeekday = 0;
    m_byShortestWeek = 4;
    m_blShowSysTrayIcon = 1;
    m_blFlatTrayIconUse = 0;
    m_blFlatStyleUse = 0;
}

// Compares raw values, so a flag of 2 differs from 1 though both mean on. A new setting must be
// added here too, or StoreAppConfig would take a change of it for no change.
int CAppConfig::IsEqual(const CAppConfig& other) const {
    return m_blMinMemUse == other.m_blMinMemUse && m_blShowLockTip == other.m_blShowLockTip &&
                   m_blEnableEdgeArrow == other.m_blEnableEdgeArrow && m_byFirstWeekday == other.m_byFirstWeekday &&
                   m_byShortestWeek == other.m_byShortestWeek && m_blShowSysTrayIcon == other.m_blShowSysTrayIcon &&
                   m_blFlatTrayIconUse == other.m_blFlatTrayIconUse && m_blFlatStyleUse == other.m_blFlatStyleUse
               ? 1
               : 0;
}

// The bytes are unsigned, so the weekday needs just an upper bound: 0 to 6 pass. The shortest week
// must be 1 to 7.
Status CAppConfig::Validate() const {
    if (m_byFirstWeekday > 6) return kBadFirstWeekday;
    if (m_byShortestWeek < 1 || m_byShortestWeek > 7) return kBadMinimalDays;
    return kOk;
}

void CAppConfig::ReadFrom(CByteStream& in) {
    auto flag = [&in](int32_t& member) {
        uint8_t value = 0;
        in.GetByte(value);
        member = value ? 1 : 0;
    };
    flag(m_blMinMemUse);
    flag(m_blShowLockTip);
    flag(m_blEnableEdgeArrow);
    // A byte the request lacks reads as 0, not as the new record's own value (4 days).
    uint8_t firstWeekday = 0, shortestWeek = 0;
    // A request that ends before these bytes thus gives a shortest week of 0, which Validate
    // refuses, instead of silently passing with 4.
    in.GetByte(firstWeekday).GetByte(shortestWeek);
    m_byFirstWeekday = firstWeekday;
    m_byShortestWeek = shortestWeek;
    flag(m_blShowSysTrayIcon);
    flag(m_blFlatTrayIconUse);
    flag(m_blFlatStyleUse);
}

void CAppConfig::WriteTo(CByteStream& out) const {
    // Reduces each flag to 1 or 0, so a stored value such as 5 goes out as 1.
    auto flag = [](int32_t member) -> uint8_t { return member ? 1 : 0; };
    out.PutByte(flag(m_blMinMemUse))
        .PutByte(flag(m_blShowLockTip))
        .PutByte(flag(m_blEnableEdgeArrow))
        .PutByte(m_byFirstWeekday)
        .PutByte(m_byShortestWeek)
        .PutByte(flag(m_blShowSysTrayIcon))
        .PutByte(flag(m_blFlatTrayIconUse))
        .PutByte(flag(m_blFlatStyleUse));
}

// Built once, on the first call, and shared by all records: the entries are member pointers, not
// addresses inside one record. The returned reference stays valid because the list is static.
const AttrNodes& CAppConfig::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("m_blMinMemUse", &CAppConfig::m_blMinMemUse)
                                          .Add("m_blShowLockTip", &CAppConfig::m_blShowLockTip)
                                          .Add("m_blEnableEdgeArrow", &CAppConfig::m_blEnableEdgeArrow)
                                          .Add("m_byFirstWeekday", &CAppConfig::m_byFirstWeekday)
                                          .Add("m_byShortestWeek", &CAppConfig::m_byShortestWeek)
                                          .Add("m_blShowSysTrayIcon", &CAppConfig::m_blShowSysTrayIcon)
                                          .Add("m_blFlatTrayIconUse", &CAppConfig::m_blFlatTrayIconUse)
                                          .Add("m_blFlatStyleUse", &CAppConfig::m_blFlatStyleUse)
                                          .Then(CConfigData::GetAttrNodes());
    return list.Nodes();
}

void CAppConfig::GetStorageInfo(std::string& path, MediumType& type) const {
    path = m_core->GetModulePath(0) + "User\\AppData.xml";
    type = kMediumStrictXml;
}

Status CAppConfig::Apply() {
    // The whole record is checked first, so that a refused record changes nothing.
    Status status = Validate();
    if (status != kOk) return status;

    // The trim task runs on the scheduler thread, so its interval travels as a message. A slot
    // that is already registered means the task already runs: nothing more to do.
    if (m_blMinMemUse) {
        if (m_core->RegisterLooperTask(kTrimWorkingSetSlot, &TrimWorkingSetTask, nullptr) == kOk) {
            CByteStream interval;
            interval.PutLong(kTrimIntervalMs);
            // Posted after registration because the message is addressed to the slot.
            m_core->PostLooperMessage(kTrimWorkingSetSlot, interval);
        }
    } else {
        // The result is ignored, since the slot may hold no task when the option was already off.
        m_core->UnregisterLooperTask(kTrimWorkingSetSlot);
    }
    return SetWeekRule(m_byFirstWeekday, m_byShortestWeek);
}

Status LoadUsableAppConfig(CAppConfig& record) {
    Status status = record.LoadFromStorage();
    return status != kOk ? status : record.Validate();
}

CAppConfig AppConfigToAnswer(IAlmacore& core, bool defaults) {
    CAppConfig record(core);
    // SetDefaults overwrites all eight settings, so nothing from a refused or partly loaded record
    // reaches the answer.
    if (defaults || LoadUsableAppConfig(record) != kOk) record.SetDefaults();
    return record;
}

Status StoreAppConfig(CAppConfig& record) {
    CAppConfig stored(record.Core());
    // An unusable stored record never counts as equal, so the new one is then handed on for
    // applying and saving.
    if (LoadUsableAppConfig(stored) == kOk && stored.IsEqual(record)) return kOk;
    return record.SaveOrApply(kConfigApplyAndSave);
}

Status ApplyStoredAppConfig(IAlmacore& core) {
    CAppConfig record(core);
    Status status = LoadUsableAppConfig(record);
    if (status != kOk) {
        record.LogUnusedStoredFile(status);
        record.SetDefaults();
    }
    // The defaults pass Validate (weekday 0, shortest week 4), so falling back to them cannot fail
    // that check.
    return record.SaveOrApply(kConfigApplyAtStartup);
}

}  // namespace Calendar
