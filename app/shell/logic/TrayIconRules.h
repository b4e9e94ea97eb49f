// The tray icon's rules that need no window: when the icon counts as shown after the shell's
// answers, the hover watcher's verdict, and the counted delays of the background window.
#pragma once
#include <cstdint>

#include "TickCount.h"

namespace Velmora {

// The shell's notification calls, numbered as the shell numbers them (and as the log names them).
enum class NotifyCall : int { Add = 0, Modify = 1, Delete = 2 };

// What the tray module asks of the shell; the window side sends Shell_NotifyIcon, the tests
// answer from a table.
class TrayShell {
public:
    virtual ~TrayShell() = default;
    // True when the shell accepted the call.
    virtual bool Notify(NotifyCall call) = 0;
    // Waits for the taskbar's notification area; false when it never appeared.
    virtual bool WaitForTaskbar() = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
};

// The retries of an update that waits: six times a second's sleep, a delete and the call again.
const int kTrayRetries = 6;
const unsigned kTrayRetrySleepMs = 1000;

struct TrayUpdateOutcome {
    bool succeeded = false;  // the new icon is in the notification area
    bool shown = false;      // the shown flag afterwards
    bool taskbarMissing = false;  // waiting found no notification area
    NotifyCall failedCall = NotifyCall::Add;  // the call that failed last (for the log)
};

// Puts the icon into the notification area: a modify when it is shown, else an add. The icon
// counts as shown only when the shell accepted the call. A failed modify means the shell lost
// the icon: one add follows. With waiting, a failed call waits for the taskbar (only then: a
// shell that takes the icon at once costs no wait) and retries.
TrayUpdateOutcome UpdateShownFlag(TrayShell& shell, bool shown, bool wait);

struct TrayDeleteOutcome {
    bool succeeded = false;
    bool sent = false;  // a delete was sent (the icon's handle goes with it either way)
};
// A shown icon is deleted; it counts as not shown afterwards even when the shell refused.
TrayDeleteOutcome DeleteShownIcon(TrayShell& shell, bool shown);

// After the shell restarted: the icon comes back when it is shown or the option wants it
// (also when its first add failed, say at a logon before the taskbar existed).
inline bool ShouldReAddTrayIcon(bool shown, bool wanted) { return shown || wanted; }

// One 10 ms tick of the hover watcher: the hover lasts while the icon is shown, the cursor can be
// read, it keeps its recorded x or its recorded y, and the tray tip is pending or showing. Else
// the watcher stops and the tray tip is stopped and re-armed.
struct HoverPoint {
    int32_t x = 0, y = 0;
};
bool HoverContinues(bool iconShown, bool cursorRead, HoverPoint cursor, HoverPoint recorded, bool tipActive);


// The background window's counted delays.
const unsigned kMainPanelRefreshIntervalMs = 500;
const unsigned kMainPanelRefreshTicks = 3;  // 1.5 s after the desktop repainted
const unsigned kFestaFlushIntervalMs = 1000;
const unsigned kFestaFlushTicks = 301;  // the festival caches go 301 s after the last restart

// The icon of a day in Images\Dates.rsc: d + 100, or d + 133 in the flat set; 0 for a day
// outside 1–31 (the fallback icon then).
int DayIconId(int day, bool flat);

}  // namespace Velmora
