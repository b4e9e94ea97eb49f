/* Windows 2000 and XP lack a few functions that the static runtime imports: winpthreads asks for
 * GetTickCount64 (Vista) and the vectored exception handlers (XP), libstdc++ for
 * GetModuleHandleExW (XP), its file streams and std::filesystem for msvcrt's _fstat64 and
 * _wstat64 (not in the msvcrt.dll of Windows 2000); the core's hook asks for GetModuleHandleExA. One such import keeps a binary
 * from loading at all ("The procedure entry point ... could not be located").
 *
 * This object, linked into every binary, defines those import slots (__imp__Name@N) itself, so
 * the linker takes no entry from the system's import libraries. Each slot's function asks the
 * system for the real one at run time and calls it where it exists, and otherwise does the same
 * with what Windows 2000 has. The environment switch ALM_OLD_WINDOWS_SWITCH makes them ignore
 * the system's functions, so that the old-system path also runs under later systems.
 */
#include "OldWindowsCompat.h"

#include <windows.h>
#include <errno.h>
#include <sys/stat.h>

#ifndef GET_MODULE_HANDLE_EX_FLAG_PIN
#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x1
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4
#endif

/* --- the switch and the run-time look-up --------------------------------------------------- */

static LONG g_forced = -1; /* -1: not read yet */

int AlmOldWindowsFallbacksForced(void) {
    LONG forced = __atomic_load_n(&g_forced, __ATOMIC_ACQUIRE);
    if (forced < 0) {
        /* Read once: every later call of a module takes the same path, so that a handle one
         * path gave is never handed to the other. */
        char value[4];
        DWORD length = GetEnvironmentVariableA(ALM_OLD_WINDOWS_SWITCH, value, sizeof value);
        forced = length == 1 && value[0] == '1';
        __atomic_store_n(&g_forced, forced, __ATOMIC_RELEASE);
    }
    return (int)forced;
}

typedef struct SystemFunction {
    const char* module;
    const char* name;
    int honoursSwitch; /* 0: what every Windows has, looked up whatever the switch says */
    LONG looked;
    void* address;
} SystemFunction;

/* The system's function, or NULL where the system lacks it (or the switch hides it). Two threads
 * may both look it up the first time; they find the same address. */
static void* Find(SystemFunction* function) {
    if (!__atomic_load_n(&function->looked, __ATOMIC_ACQUIRE)) {
        void* address = NULL;
        if (!function->honoursSwitch || !AlmOldWindowsFallbacksForced()) {
            HMODULE module = GetModuleHandleA(function->module);
            if (module) address = (void*)GetProcAddress(module, function->name);
        }
        __atomic_store_n(&function->address, address, __ATOMIC_RELAXED);
        __atomic_store_n(&function->looked, 1, __ATOMIC_RELEASE);
    }
    return __atomic_load_n(&function->address, __ATOMIC_RELAXED);
}

/* An import slot: the pointer that a call through __declspec(dllimport) reads. */
#define ALM_IMPORT_SLOT(slotName, function) \
    __attribute__((used)) void* const function##Slot __asm__(slotName) = (void*)function

/* --- GetTickCount64: GetTickCount with its wrap-arounds counted ---------------------------- */

static SystemFunction g_getTickCount64 = {"kernel32.dll", "GetTickCount64", 1, 0, NULL};
static AlmTickCounter g_ticks;
static LONG g_ticksBusy;
static AlmTickSource g_tickSource;

static uint32_t __stdcall SystemTickCount(void) { return GetTickCount(); }

static ULONGLONG OldSystemTickCount64(void) {
    ULONGLONG ticks;
    /* The count is read under the lock: a reading older than the last one stored would look
     * like a wrap-around. */
    while (__atomic_exchange_n(&g_ticksBusy, 1, __ATOMIC_ACQUIRE)) Sleep(0);
    ticks = AlmExtendTickCount(&g_ticks, (g_tickSource ? g_tickSource : SystemTickCount)());
    __atomic_store_n(&g_ticksBusy, 0, __ATOMIC_RELEASE);
    return ticks;
}

void AlmSetTickSourceForTesting(AlmTickSource source) {
    while (__atomic_exchange_n(&g_ticksBusy, 1, __ATOMIC_ACQUIRE)) Sleep(0);
    g_tickSource = source;
    g_ticks.last = 0;
    g_ticks.wraps = 0;
    __atomic_store_n(&g_ticksBusy, 0, __ATOMIC_RELEASE);
}

ULONGLONG WINAPI AlmGetTickCount64(void) __asm__("_GetTickCount64@0");
ULONGLONG WINAPI AlmGetTickCount64(void) {
    ULONGLONG(WINAPI * system)(void) = (ULONGLONG(WINAPI*)(void))Find(&g_getTickCount64);
    return system ? system() : OldSystemTickCount64();
}
ALM_IMPORT_SLOT("__imp__GetTickCount64@0", AlmGetTickCount64);

/* --- vectored exception handlers: none before XP ------------------------------------------- */
/* winpthreads adds one only to swallow the exception that names a thread for a debugger; with
 * no handler it names no thread unless a debugger is attached. */

static SystemFunction g_addVectored = {"kernel32.dll", "AddVectoredExceptionHandler", 1, 0, NULL};
static SystemFunction g_removeVectored = {"kernel32.dll", "RemoveVectoredExceptionHandler", 1, 0, NULL};

PVOID WINAPI AlmAddVectoredExceptionHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler)
    __asm__("_AddVectoredExceptionHandler@8");
PVOID WINAPI AlmAddVectoredExceptionHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler) {
    PVOID(WINAPI * system)(ULONG, PVECTORED_EXCEPTION_HANDLER) =
        (PVOID(WINAPI*)(ULONG, PVECTORED_EXCEPTION_HANDLER))Find(&g_addVectored);
    if (system) return system(first, handler);
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return NULL;
}
ALM_IMPORT_SLOT("__imp__AddVectoredExceptionHandler@8", AlmAddVectoredExceptionHandler);

ULONG WINAPI AlmRemoveVectoredExceptionHandler(PVOID handle) __asm__("_RemoveVectoredExceptionHandler@4");
ULONG WINAPI AlmRemoveVectoredExceptionHandler(PVOID handle) {
    ULONG(WINAPI * system)(PVOID) = (ULONG(WINAPI*)(PVOID))Find(&g_removeVectored);
    return system && handle ? system(handle) : 0;
}
ALM_IMPORT_SLOT("__imp__RemoveVectoredExceptionHandler@4", AlmRemoveVectoredExceptionHandler);

/* --- GetModuleHandleEx: VirtualQuery or GetModuleHandle, and a reference of its own -------- */

static SystemFunction g_getModuleHandleExA = {"kernel32.dll", "GetModuleHandleExA", 1, 0, NULL};
static SystemFunction g_getModuleHandleExW = {"kernel32.dll", "GetModuleHandleExW", 1, 0, NULL};

static BOOL OldSystemGetModuleHandleEx(DWORD flags, const void* nameOrAddress, int wide, HMODULE* module) {
    const DWORD known = GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT |
                        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
    HMODULE found;
    if (module) *module = NULL;
    if (!module || (flags & ~known) ||
        ((flags & GET_MODULE_HANDLE_EX_FLAG_PIN) && (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        /* An address inside a loaded image lies in the one allocation that maps it, whose base
         * is the module handle. */
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(nameOrAddress, &region, sizeof region) || region.State != MEM_COMMIT ||
            region.Type != MEM_IMAGE || !region.AllocationBase) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        found = (HMODULE)region.AllocationBase;
    } else {
        found = wide ? GetModuleHandleW((LPCWSTR)nameOrAddress) : GetModuleHandleA((LPCSTR)nameOrAddress);
        if (!found) return FALSE; /* GetModuleHandle has set the error */
    }
    /* Unless told otherwise the caller gets a reference it will free later: take one by loading
     * the module again by its own path. Pinning keeps it loaded for good, which one reference
     * never given back does as well. The program itself is never unloaded. */
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && found != GetModuleHandleW(NULL)) {
        WCHAR path[1024];
        DWORD length = GetModuleFileNameW(found, path, sizeof path / sizeof path[0]);
        HMODULE again;
        if (!length || length >= sizeof path / sizeof path[0]) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        again = LoadLibraryW(path);
        if (again != found) {
            if (again) FreeLibrary(again);
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
    }
    *module = found;
    return TRUE;
}

BOOL WINAPI AlmGetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module) __asm__("_GetModuleHandleExA@12");
BOOL WINAPI AlmGetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module) {
    BOOL(WINAPI * system)(DWORD, LPCSTR, HMODULE*) = (BOOL(WINAPI*)(DWORD, LPCSTR, HMODULE*))Find(&g_getModuleHandleExA);
    return system ? system(flags, name, module) : OldSystemGetModuleHandleEx(flags, name, 0, module);
}
ALM_IMPORT_SLOT("__imp__GetModuleHandleExA@12", AlmGetModuleHandleExA);

BOOL WINAPI AlmGetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module) __asm__("_GetModuleHandleExW@12");
BOOL WINAPI AlmGetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module) {
    BOOL(WINAPI * system)(DWORD, LPCWSTR, HMODULE*) = (BOOL(WINAPI*)(DWORD, LPCWSTR, HMODULE*))Find(&g_getModuleHandleExW);
    return system ? system(flags, name, module) : OldSystemGetModuleHandleEx(flags, name, 1, module);
}
ALM_IMPORT_SLOT("__imp__GetModuleHandleExW@12", AlmGetModuleHandleExW);

/* --- msvcrt's _fstat64 and _wstat64: the ...i64 forms (64-bit size, 32-bit times) widened -- */
/* libstdc++'s file streams ask for _fstat64, std::filesystem for _wstat64. The ...i64 forms are
 * in every msvcrt.dll; the headers would turn their names into the 64-bit ones, so they are
 * looked up too, whatever the switch says. */

static SystemFunction g_fstat64 = {"msvcrt.dll", "_fstat64", 1, 0, NULL};
static SystemFunction g_fstati64 = {"msvcrt.dll", "_fstati64", 0, 0, NULL};
static SystemFunction g_wstat64 = {"msvcrt.dll", "_wstat64", 1, 0, NULL};
static SystemFunction g_wstati64 = {"msvcrt.dll", "_wstati64", 0, 0, NULL};

static int Widened(int result, const struct _stat32i64* old, struct _stat64* status) {
    if (result != 0) return result;
    status->st_dev = old->st_dev;
    status->st_ino = old->st_ino;
    status->st_mode = old->st_mode;
    status->st_nlink = old->st_nlink;
    status->st_uid = old->st_uid;
    status->st_gid = old->st_gid;
    status->st_rdev = old->st_rdev;
    status->st_size = old->st_size;
    status->st_atime = old->st_atime;
    status->st_mtime = old->st_mtime;
    status->st_ctime = old->st_ctime;
    return 0;
}

static int Missing(void) {
    errno = ENOSYS;
    return -1;
}

int __cdecl AlmFstat64(int file, struct _stat64* status) __asm__("__fstat64");
int __cdecl AlmFstat64(int file, struct _stat64* status) {
    int(__cdecl * system)(int, struct _stat64*) = (int(__cdecl*)(int, struct _stat64*))Find(&g_fstat64);
    int(__cdecl * narrow)(int, struct _stat32i64*) = (int(__cdecl*)(int, struct _stat32i64*))Find(&g_fstati64);
    struct _stat32i64 old;
    if (system) return system(file, status);
    return narrow ? Widened(narrow(file, &old), &old, status) : Missing();
}
ALM_IMPORT_SLOT("__imp___fstat64", AlmFstat64);

int __cdecl AlmWstat64(const wchar_t* path, struct _stat64* status) __asm__("__wstat64");
int __cdecl AlmWstat64(const wchar_t* path, struct _stat64* status) {
    int(__cdecl * system)(const wchar_t*, struct _stat64*) =
        (int(__cdecl*)(const wchar_t*, struct _stat64*))Find(&g_wstat64);
    int(__cdecl * narrow)(const wchar_t*, struct _stat32i64*) =
        (int(__cdecl*)(const wchar_t*, struct _stat32i64*))Find(&g_wstati64);
    struct _stat32i64 old;
    if (system) return system(path, status);
    return narrow ? Widened(narrow(path, &old), &old, status) : Missing();
}
ALM_IMPORT_SLOT("__imp___wstat64", AlmWstat64);
