// The main program's delays: a window timer that counts its ticks and acts on the N-th one.
// Restarting it resets the count.
#pragma once
#include <windows.h>

namespace Forms {

class TickTimer {
public:
    TickTimer(UINT_PTR id, UINT interval, unsigned ticks) : m_id(id), m_interval(interval), m_ticks(ticks) {}

    // Starts (or restarts) counting on `window`; false when the system refuses the timer.
    bool Start(HWND window);
    void Stop();
    bool Running() const { return m_window != nullptr; }
    UINT_PTR Id() const { return m_id; }

    // For the owner's WM_TIMER: true once, on the N-th tick of this timer, which then stops.
    bool OnTimer(UINT_PTR id);

private:
    UINT_PTR m_id;
    UINT m_interval;
    unsigned m_ticks;
    unsigned m_count = 0;
    HWND m_window = nullptr;
};

}  // namespace Forms
