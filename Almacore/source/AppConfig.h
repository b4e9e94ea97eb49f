// The application configuration, User\AppData.xml: the memory-trim option, the week rule and
// the main program's own switches.
#pragma once
#include <cstdint>
#include <string>

#include "common/ByteStream.h"
#include "CAlmacore.h"
#include "ConfigData.h"
#include "common/Statuses.h"

namespace Calendar {

class CAppConfig : public CConfigData {
public:
    explicit CAppConfig(IAlmacore& core) : m_core(&core) {}

    // Persisted, in file and wire order. A new record holds these values; SetDefaults differs.
    int32_t m_blMinMemUse = 0;
    int32_t m_blShowLockTip = 0;
    int32_t m_blEnableEdgeArrow = 0;
    uint8_t m_byFirstWeekday = 0;  // 0 = Sunday
    uint8_t m_byShortestWeek = 4;  // days of the year's first week that must lie in the year
    int32_t m_blShowSysTrayIcon = 1;
    int32_t m_blFlatTrayIconUse = 0;
    int32_t m_blFlatStyleUse = 0;

    void SetDefaults();
    int IsEqual(const CAppConfig& other) const;
    // What the week rule would refuse (kBadFirstWeekday, kBadMinimalDays for the shortest week),
    // checked before anything is applied.
    Status Validate() const;

    // The action wire: eight bytes in member order, the flags as 1 or 0.
    void ReadFrom(CByteStream& in);
    void WriteTo(CByteStream& out) const;

    const AttrNodes& GetAttrNodes() const override;
    void GetStorageInfo(std::string& path, MediumType& type) const override;
    Status ApplyOnSave() override { return Apply(); }
    Status ApplyAtStartup() override { return Apply(); }

    IAlmacore& Core() const { return *m_core; }

private:
    Status Apply();

    IAlmacore* m_core;
};

// The stored record, only when it loads and could be applied: otherwise the status that says
// why not, and the caller uses the defaults.
Status LoadUsableAppConfig(CAppConfig& record);

// What GetAppConfig answers: the defaults when asked for or when the stored record is unusable.
CAppConfig AppConfigToAnswer(IAlmacore& core, bool defaults);

// What SetAppConfig does: when the record differs from the stored one (or none is usable), it
// is applied and then saved; an equal record changes nothing.
Status StoreAppConfig(CAppConfig& record);

// Start-up: applies the stored record, or the defaults when it is missing, damaged or refused
// (a log line says why), so that a hand-edited file never stops the program from starting.
Status ApplyStoredAppConfig(IAlmacore& core);

}  // namespace Calendar
