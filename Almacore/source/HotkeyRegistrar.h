// Registering system-wide hotkeys on a window. The hotkey manager reaches the system only
// through this interface, so that its rollback paths can be driven with injected failures.
#pragma once
#include <cstdint>

#include "Status.h"
#include "platform/Platform.h"

namespace Calendar {

class IHotkeyRegistrar {
public:
    // 0, or the system's error (1409 when another window holds the combination).
    virtual Status Register(Platform::WindowHandle window, uint16_t id, uint32_t modifiers, uint32_t virtualKey) = 0;
    virtual Status Unregister(Platform::WindowHandle window, uint16_t id) = 0;
    virtual ~IHotkeyRegistrar() {}
};

// RegisterHotKey and UnregisterHotKey on Windows; natively a process-wide table that answers
// as Windows does, so that the whole core runs without a window system.
IHotkeyRegistrar& SystemHotkeyRegistrar();

const Status kHotkeyAlreadyRegistered = 1409;  // ERROR_HOTKEY_ALREADY_REGISTERED
const Status kHotkeyNotRegistered = 1419;      // ERROR_HOTKEY_NOT_REGISTERED

}  // namespace Calendar
