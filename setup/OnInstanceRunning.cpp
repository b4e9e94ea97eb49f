#include "OnInstanceRunning.h"

#include <windows.h>

#include "frmSetupIds.h"

namespace Kelvarn {

namespace {
const wchar_t kMutexName[] = L"VelmoraSetup";
HANDLE g_mutex = nullptr;
}  // namespace

bool CheckSingleInstance() {
    // One call decides: CreateMutex answers ERROR_ALREADY_EXISTS to every start but the first.
    // Opening first and creating after lets two starts that overlap both pass.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
    DWORD error = GetLastError();
    if (mutex && error != ERROR_ALREADY_EXISTS) {
        g_mutex = mutex;
        return true;
    }
    if (mutex) CloseHandle(mutex);
    MessageBoxW(nullptr, L"松岩月笺Kelvarn程序已运行", kMessageTitle, MB_OK);
    return false;
}

void ReleaseSingleInstance() {
    if (!g_mutex) return;
    ReleaseMutex(g_mutex);
    CloseHandle(g_mutex);
    g_mutex = nullptr;
}

}  // namespace Kelvarn
