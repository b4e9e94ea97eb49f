/*
 * Keeps one pending type with its remaining seconds: Begin arms it, OnTick runs it down, and Reset
 * or the tick that yields Execute returns it to idle.
 */
#include "PowerCountdown.h"

#include "PowerCtrlTexts.h"

namespace Dialogs {

PowerCountdown::Start PowerCountdown::Begin(uint32_t type, int32_t seconds) {
    if (type >= kPowerTypeEnd) return Start::Refused;
    if (type != kPowerNone && type == m_type) return Start::Kept;
    if (type == kPowerNone) {
        Reset();
        return Start::Refused;
    }
    if (m_executing) return Start::Refused;
    m_type = type;
    m_seconds = seconds;
    return Start::Started;
}

PowerCountdown::Tick PowerCountdown::OnTick() {
    if (m_type == kPowerNone) return {Tick::Step::Finish, 0, 0};
    if (m_seconds > 0) {
        Tick tick = {Tick::Step::ShowSeconds, m_seconds, m_type};
        --m_seconds;
        return tick;
    }
    // Built before the fields are cleared, because the caller still needs the type to carry it
    // out.
    Tick tick = {Tick::Step::Execute, 0, m_type};
    m_type = kPowerNone;
    m_seconds = 0;
    return tick;
}

void PowerCountdown::Reset() {
    m_type = kPowerNone;
    m_seconds = 0;
    m_executing = false;
}

}  // namespace Dialogs
