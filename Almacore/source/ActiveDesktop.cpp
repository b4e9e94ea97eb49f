/*
 * Asks the shell object once and releases it even when the query fails, which leaves the answer 0.
 */
#include "ActiveDesktop.h"

namespace Calendar {

Status QueryActiveDesktopOn(int& on) {
    on = 0;
    Status status = CreateActiveDesktop();
    if (status != kOk) return status;
    int field = 0;
    status = QueryActiveDesktop(field);
    ReleaseActiveDesktop();
    if (status != kOk) return status;
    on = field == 1 ? 1 : 0;
    return kOk;
}

}  // namespace Calendar
