// Whether the shell's Active Desktop is on (Windows 2000 needs it for a calendar embedded in
// the desktop to show properly).
#pragma once
#include "common/Statuses.h"

namespace Calendar {

// One process-wide object, created in-process, queried, then released again.
Status CreateActiveDesktop();
Status QueryActiveDesktop(int& on);  // `on` is the fActiveDesktop field as the shell gives it
void ReleaseActiveDesktop();

// All three in turn (the IsActiveDesktopOn action); `on` is 1 only when the shell's field is exactly 1.
Status QueryActiveDesktopOn(int& on);

}  // namespace Calendar
