#include "InstanceMapping.h"

#include "common/WindowMessages.h"

namespace Velmora {
namespace {

// The first start writes its handle just after creating the mapping; a start that finds the
// mapping still empty looks again for this long before it takes the mapping over.
const DWORD kEmptyHandleWaitMs = 1000;
const DWORD kEmptyHandlePollMs = 10;
// The running instance answers at once (its notice comes later); a hung one is not waited for.
const UINT kSecondInstanceTimeoutMs = 5000;

HANDLE g_mapping = nullptr;

bool IsLiveMainWindow(HWND window) {
    wchar_t className[64];
    if (!window || !IsWindow(window)) return false;
    if (!GetClassNameW(window, className, sizeof className / sizeof className[0])) return false;
    return lstrcmpW(className, Calendar::kMainWindowClass) == 0;
}

HWND ReadHandle(const volatile DWORD* view) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(*view)); }

// The handle in the mapping, once it is there (0 when it stays empty for the whole wait).
HWND AwaitHandle(const volatile DWORD* view) {
    for (DWORD waited = 0;; waited += kEmptyHandlePollMs) {
        HWND window = ReadHandle(view);
        if (window || waited >= kEmptyHandleWaitMs) return window;
        Sleep(kEmptyHandlePollMs);
    }
}

}  // namespace

std::wstring ExecutablePath() {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length < MAX_PATH ? length : MAX_PATH);
}

std::wstring ExecutableBaseName() {
    std::wstring path = ExecutablePath();
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

DWORD CheckRunningInstance(HWND mainWindow, bool& first) {
    first = true;
    // Created first: of several starts at the same moment exactly one creates it.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD),
                                        ExecutableBaseName().c_str());
    if (!mapping) return GetLastError();
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    volatile DWORD* view = static_cast<volatile DWORD*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(DWORD)));
    if (!view) {
        DWORD error = GetLastError();
        CloseHandle(mapping);
        return error;
    }
    if (existed) {
        HWND running = AwaitHandle(view);
        if (IsLiveMainWindow(running) && running != mainWindow) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(running, Calendar::WM_APP_SECOND_INSTANCE, 0, 0, SMTO_ABORTIFHUNG, kSecondInstanceTimeoutMs,
                                &ignored);
            UnmapViewOfFile(const_cast<DWORD*>(view));
            CloseHandle(mapping);
            first = false;
            return 0;
        }
        // A stale handle (the instance is gone) or a foreign mapping: this start takes it over.
    }
    *view = static_cast<DWORD>(reinterpret_cast<uintptr_t>(mainWindow));
    UnmapViewOfFile(const_cast<DWORD*>(view));
    g_mapping = mapping;
    return 0;
}

void CloseInstanceMapping() {
    if (g_mapping) CloseHandle(g_mapping);
    g_mapping = nullptr;
}

}  // namespace Velmora
