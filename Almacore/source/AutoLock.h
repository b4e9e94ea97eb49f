// A re-entrant critical section and its scoped lock.
#pragma once
#include <mutex>

namespace Calendar {

// Re-entrant on its own thread like a Win32 critical section: an action that runs nested inside
// another on the GUI thread (a window message sent during the first) must not deadlock.
class CCritSection {
public:
    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

class CAutoLock {
public:
    explicit CAutoLock(CCritSection& section) : m_section(section) { m_section.Lock(); }
    ~CAutoLock() { m_section.Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CCritSection& m_section;
};

}  // namespace Calendar
