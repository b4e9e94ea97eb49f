/*
 * Counts the ticks of one window timer and reports when the set number is reached, with the stored
 * window doubling as the running flag.
 */
#include "TickTimer.h"

namespace Forms {

bool TickTimer::Start(HWND window) {
    Stop();
    m_count = 0;
    if (!SetTimer(window, m_id, m_interval, nullptr)) return false;
    m_window = window;
    return true;
}

void TickTimer::Stop() {
    if (m_window) KillTimer(m_window, m_id);
    m_window = nullptr;
}

bool TickTimer::OnTimer(UINT_PTR id) {
    if (id != m_id || !m_window) return false;
    // With m_ticks at 3, the first two ticks return false; the third stops the timer and returns
    // true.
    if (++m_count < m_ticks) return false;
    Stop();
    return true;
}

}  // namespace Forms
