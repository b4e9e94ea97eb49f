/* The few functions of later Windows that the static runtime imports, answered on Windows 2000
 * and XP too (OldWindowsCompat.c). This header is what the tests see of it: the tick counter's
 * arithmetic, which needs no Windows, and the hooks that let a test watch the old-system path.
 */
#ifndef ALM_OLD_WINDOWS_COMPAT_H
#define ALM_OLD_WINDOWS_COMPAT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Set to "1" in a process's environment, the shims ignore what the system exports and take the
 * old-system path, as on Windows 2000: tests run it under systems that have everything. */
#define ALM_OLD_WINDOWS_SWITCH "ALM_OLD_WINDOWS_FALLBACKS"

/* GetTickCount's 32-bit count, extended to 64 bits: it wraps every 49.7 days, and a reading
 * below the last one means it wrapped once since. Called at least once per wrap, the result
 * never goes back. */
typedef struct AlmTickCounter {
    uint32_t last;
    uint32_t wraps;
} AlmTickCounter;

static inline uint64_t AlmExtendTickCount(AlmTickCounter* counter, uint32_t now) {
    if (now < counter->last) ++counter->wraps;
    counter->last = now;
    return ((uint64_t)counter->wraps << 32) | now;
}

#ifdef _WIN32
/* Whether this module's shims take the old-system path (the switch was set when first asked). */
int AlmOldWindowsFallbacksForced(void);

/* Tests only: the fallback GetTickCount64 reads its 32-bit count from `source` (NULL:
 * GetTickCount again), starting from a fresh counter. */
typedef uint32_t(__stdcall* AlmTickSource)(void);
void AlmSetTickSourceForTesting(AlmTickSource source);
#endif

#ifdef __cplusplus
}
#endif

#endif
