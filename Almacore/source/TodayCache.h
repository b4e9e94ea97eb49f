// Today's local date as last seen, for the once-a-second date-change check. Only the
// scheduler thread uses it, so it has no lock.
#pragma once
#include <cstdint>

namespace Calendar {

class CTodayCache {
public:
    static CTodayCache& Instance();

    // Takes a new snapshot of the local date; true (and stored) when it differs.
    bool Changed();

    int YearSince1900() const { return m_year; }
    int Month0() const { return m_month; }  // 0..11
    int Day() const { return m_day; }

    // Tests set the stored date to provoke or avoid a change.
    void SetForTesting(int yearSince1900, int month0, int day);

private:
    CTodayCache();
    static void Snapshot(int& year, int& month, int& day);

    int m_year = 0, m_month = 0, m_day = 0;
};

}  // namespace Calendar
