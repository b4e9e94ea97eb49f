/*
 * Remembers the last local date seen and tells whether it has changed since. The first snapshot is
 * taken when the instance is created, so that date alone is not reported as a change.
 */
#include "TodayCache.h"

#include "platform/Platform.h"

namespace Calendar {

CTodayCache& CTodayCache::Instance() {
    static CTodayCache cache;
    return cache;
}

CTodayCache::CTodayCache() { Snapshot(m_year, m_month, m_day); }

void CTodayCache::Snapshot(int& year, int& month, int& day) {
    Platform::CivilTime now = Platform::LocalTimeNow();
    if (now.year < 1900 || now.month < 1 || now.month > 12) {
        year = month = day = 0;  // the clock gave nothing usable
        return;
    }
    // Years count from 1900 and months from 0: 5 March 2024 becomes 124, 2, 5.
    year = now.year - 1900;
    month = now.month - 1;
    day = now.day;
}

bool CTodayCache::Changed() {
    int year = 0, month = 0, day = 0;
    Snapshot(year, month, day);
    if (year == m_year && month == m_month && day == m_day) return false;
    m_year = year;
    m_month = month;
    m_day = day;
    return true;
}

void CTodayCache::SetForTesting(int yearSince1900, int month0, int day) {
    m_year = yearSince1900;
    m_month = month0;
    m_day = day;
}

}  // namespace Calendar
