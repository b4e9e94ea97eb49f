// A delay counted in timer ticks, kept apart from the timer itself so that it is tested without
// a window.
#pragma once

namespace Velmora {

// A delay that counts its ticks and acts on the N-th one after the last restart, then stops.
class TickCount {
public:
    explicit TickCount(unsigned ticks) : m_ticks(ticks) {}
    void Restart() {
        m_count = 0;
        m_running = true;
    }
    void Stop() {
        m_count = 0;
        m_running = false;
    }
    bool Running() const { return m_running; }
    // True once, on the N-th tick; the count then stops.
    bool Tick();

private:
    unsigned m_ticks;
    unsigned m_count = 0;
    bool m_running = false;
};

}  // namespace Velmora
