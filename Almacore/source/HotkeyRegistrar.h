// Registering system-wide hotkeys on a window. The hotkey manager reaches the system only
// through this interface, so that its rollback paths can be driven with injected failures.
#pragma once
#include <cstdint>

#include "common/Statuses.h"
#include "platform/Platform.h"

namespace Calendar {

class IHotkeyRegistrar {
public:
    // 0, or the system's error (kHotkeyAlreadyRegistered when another window holds the combination).
    virtual Status Register(Platform::WindowHandle window, uint16_t id, uint32_t modifiers, uint32_t virtualKey) = 0;
    virtual Status Unregister(Platform::WindowHandle window, uint16_t id) = 0;
    virtual ~IHotkeyRegistrar() {}
};

// RegisterHotKey and UnregisterHotKey on Windows; natively a process-wide table that answers
// as Windows does, so that the whole core runs without a window system.
IHotkeyRegistrar& SystemHotkeyRegistrar();

}  // namespace Calendar
