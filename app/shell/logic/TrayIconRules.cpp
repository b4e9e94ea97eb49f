/*
 * Decides which calls go to the shell and whether the icon then counts as shown. No state is kept:
 * the caller passes the shown flag in and takes the new one from the outcome. An update tries at
 * once, and only a failure with waiting allowed leads to the taskbar wait and the retries.
 */
#include "TrayIconRules.h"

namespace Velmora {

TrayUpdateOutcome UpdateShownFlag(TrayShell& shell, bool shown, bool wait) {
    TrayUpdateOutcome outcome;
    NotifyCall call = shown ? NotifyCall::Modify : NotifyCall::Add;
    if (shell.Notify(call)) {
        outcome.succeeded = outcome.shown = true;
        return outcome;
    }
    if (call == NotifyCall::Modify) {
        // The shell no longer has the icon: every later modify would fail as well.
        call = NotifyCall::Add;
        if (shell.Notify(call)) {
            outcome.succeeded = outcome.shown = true;
            return outcome;
        }
    }
    // The call is an add by now, whichever was tried first, so the retries below add too.
    outcome.failedCall = call;
    if (!wait) return outcome;
    if (!shell.WaitForTaskbar()) {
        outcome.taskbarMissing = true;
        return outcome;
    }
    for (int retry = 0; retry < kTrayRetries; ++retry) {
        shell.Sleep(kTrayRetrySleepMs);
        // The answer is ignored, since there may be no icon to delete before the next add.
        shell.Notify(NotifyCall::Delete);
        if (shell.Notify(call)) {
            outcome.succeeded = outcome.shown = true;
            return outcome;
        }
    }
    return outcome;
}

TrayDeleteOutcome DeleteShownIcon(TrayShell& shell, bool shown) {
    TrayDeleteOutcome outcome;
    if (!shown) {
        outcome.succeeded = true;
        return outcome;
    }
    outcome.sent = true;
    outcome.succeeded = shell.Notify(NotifyCall::Delete);
    return outcome;
}

bool HoverContinues(bool iconShown, bool cursorRead, HoverPoint cursor, HoverPoint recorded, bool tipActive) {
    if (!iconShown || !cursorRead || !tipActive) return false;
    // One unchanged coordinate is enough: from a recorded (10, 20), a cursor at (10, 35) goes on
    // and one at (11, 35) ends the hover.
    return cursor.x == recorded.x || cursor.y == recorded.y;
}

int DayIconId(int day, bool flat) {
    if (day < 1 || day > 31) return 0;
    // Day 31 gives 131, or 164 in the flat set, so the two ranges do not overlap.
    return day + (flat ? 133 : 100);
}

}  // namespace Velmora
