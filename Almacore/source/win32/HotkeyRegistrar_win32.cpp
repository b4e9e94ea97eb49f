// The real hotkey registrar: RegisterHotKey and UnregisterHotKey on the host window.
#include <windows.h>

#include "../HotkeyRegistrar.h"

namespace Calendar {

namespace {
// Prefers the Windows error code and uses the fallback when the failed call left none, so a
// failure is not reported as error 0.
Status LastErrorOr(Status fallback) {
    DWORD error = GetLastError();
    return error ? static_cast<Status>(error) : fallback;
}

class CWin32HotkeyRegistrar : public IHotkeyRegistrar {
public:
    Status Register(Platform::WindowHandle window, uint16_t id, uint32_t modifiers, uint32_t virtualKey) override {
        // Clears any older error of this thread, which would otherwise be reported as the reason
        // for a failed registration.
        SetLastError(0);
        if (RegisterHotKey(reinterpret_cast<HWND>(window), id, modifiers, virtualKey)) return kOk;
        return LastErrorOr(kHotkeyAlreadyRegistered);
    }
    Status Unregister(Platform::WindowHandle window, uint16_t id) override {
        SetLastError(0);
        if (UnregisterHotKey(reinterpret_cast<HWND>(window), id)) return kOk;
        return LastErrorOr(kHotkeyNotRegistered);
    }
};
}  // namespace

IHotkeyRegistrar& SystemHotkeyRegistrar() {
    static CWin32HotkeyRegistrar registrar;
    return registrar;
}

}  // namespace Calendar
