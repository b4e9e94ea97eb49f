// The core's festival store: the user's two festival lists under User\, made from the shipped
// ones under Data\, handed out as rows, stored back, and asked which festivals fall on a day.
#pragma once
#include <cstdint>
#include <string>

#include "CFestaInfosSet.h"
#include "CRelayFestaInfosSet.h"
#include "Dates.h"
#include "common/FestaRows.h"

namespace Calendar {

class IAlmacore;

class CFestaManager {
public:
    static CFestaManager& Instance();

    // Makes sure both user files exist and load; a user file that was read and does not load
    // is kept as the first free of "<name>.bad", "<name>.bad1" … and made again from the
    // shipped one; one that cannot be opened fails with the load's code and is left alone.
    // kStoreInitialized when already initialised.
    Status InitStore(IAlmacore* core);

    Status GetFestaRows(int fromData, FestaRows& rows);
    Status GetRelayFestaRows(int fromData, RelayFestaRows& rows);
    // Validates the rows, then replaces the user's list; the day answers keep the old list
    // until FlushCache.
    Status SetFestaRows(const FestaRows& rows);
    Status SetRelayFestaRows(const RelayFestaRows& rows);

    // The festivals of a day and the days to the next day of the same month that has one
    // (-1 when none). kNoActiveFesta when the day has none.
    Status GetSolarDateFestas(const CSolarDate& date, DayFestaRows& rows, int32_t& distance);
    Status GetLunarDateFestas(const CLunarDate& date, DayFestaRows& rows, int32_t& distance);

    Status FlushCache();

    // Set from the display status: weekday-relative festivals before the fixed-date ones.
    void SetRelayFestivalFirst(bool first) { m_relayFirst = first; }
    bool RelayFestivalFirst() const { return m_relayFirst; }

    // The file paths below the program folder; empty without a core or a program folder.
    struct ListFiles {
        std::string xml, data, user;
    };
    ListFiles FixedFiles() const;
    ListFiles RelayFiles() const;

    // Tests start from an uninitialised store.
    void ResetForTesting();

private:
    CFestaManager() {}

    ListFiles FilesNamed(const char* name) const;
    template <class Set>
    Status PrepareUserFile(const ListFiles& files);
    template <class Set>
    Status MakeUserFile(const ListFiles& files);
    template <class Set>
    Status LoadUserSet(const ListFiles& files, Set& set);
    template <class Set, class Rows>
    Status ReadRows(const ListFiles& files, int fromData, Rows& rows);
    template <class Set, class Rows>
    Status WriteRows(const ListFiles& files, const Rows& rows);
    Status LoadCache();
    Status SolarDistance(const CSolarDate& date, const WeekPositionMap& relay, const WeekPosition& position,
                         int32_t& distance) const;
    Status LunarDistance(const CLunarDate& date, uint8_t monthDays, const CFestaInfosSet& month,
                         int32_t& distance) const;

    IAlmacore* m_core = nullptr;
    bool m_initialized = false;
    bool m_loaded = false;
    bool m_relayFirst = false;
    CFestaInfosSet m_fixed;
    CRelayFestaInfosSet m_relay;
};

}  // namespace Calendar
