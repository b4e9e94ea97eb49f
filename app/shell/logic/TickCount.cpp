/*
 * Counts ticks only while running and disarms itself on reaching the target, so another delay
 * needs Restart.
 */
#include "TickCount.h"

namespace Velmora {

bool TickCount::Tick() {
    if (!m_running) return false;
    if (++m_count < m_ticks) return false;
    Stop();
    return true;
}

}  // namespace Velmora
