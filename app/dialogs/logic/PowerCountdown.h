// The power countdown without its window: which type is counting, how many seconds are left,
// and what each one-second tick asks the window to do.
#pragma once
#include <cstdint>

namespace Dialogs {

class PowerCountdown {
public:
    enum class Start {
        Refused,  // no such type, type 0 (the countdown was reset), or an action is running
        Kept,     // the same type counts already: it goes on unchanged
        Started,  // type and seconds taken: show the type's words and start the timer
    };
    Start Begin(uint32_t type, int32_t seconds);

    struct Tick {
        enum class Step {
            Finish,       // nothing counts: stop the timer and close the window
            ShowSeconds,  // show `seconds` left and go on
            Execute,      // carry `type` out, then finish
        } step;
        int32_t seconds;
        uint32_t type;
    };
    // One tick: seconds above 0 are shown, then counted down; at none left the type is carried
    // out. A delay of N shows N at the start and at the first tick, then N-1 … 1, and acts at
    // the tick after 1; a negative delay acts at the first tick. After Execute and Finish the
    // countdown is idle again.
    Tick OnTick();

    void Reset();
    uint32_t Type() const { return m_type; }
    int32_t SecondsLeft() const { return m_seconds; }

    // The re-entry guard around carrying an action out: a second request while one runs (a tick
    // or a hotkey handled under the first one's message box) is refused.
    bool Executing() const { return m_executing; }
    void SetExecuting(bool executing) { m_executing = executing; }

private:
    uint32_t m_type = 0;
    int32_t m_seconds = 0;
    bool m_executing = false;
};

}  // namespace Dialogs
