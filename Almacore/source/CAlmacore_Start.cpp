// Start, stop, and the host window procedure of the core object.
#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "BottomWindowHook.h"
#include "CAlmacore.h"
#include "CoreServices.h"
#include "DesktopPlacement.h"
#include "Log.h"

namespace Calendar {

namespace {
const uint32_t WM_HOTKEY_MESSAGE = 0x0312;

// The subclassing takes a plain function with no object argument, so the core is found again
// through its singleton.
intptr_t RouteHostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    return CAlmacore::Instance().OnHostMessage(message, wParam, lParam, handled);
}
}  // namespace

// Takes over the host's window procedure. One window at a time: a second call gets
// kAlreadySubclassed until RestoreHost has cleared m_hostWindow.
Status CAlmacore::SubclassHost(Platform::WindowHandle window, EventSink sink) {
    if (!window) return kNoHostWindow;
    if (!sink) return kNoSink;
    if (m_hostWindow) return kAlreadySubclassed;
    // Set before the procedure is swapped, because a message may arrive at once and OnHostMessage
    // would find no sink for it.
    m_sink = sink;
    if (!Platform::SubclassWindow(window, &RouteHostMessage)) {
        m_sink = nullptr;
        Status error = Platform::LastError();
        // A last error of 0 must not turn the failed subclassing into a success.
        return error ? error : kGenericFailure;
    }
    m_hostWindow = window;
    return kOk;
}

void CAlmacore::RestoreHost() {
    if (m_hostWindow) Platform::RestoreWindowProcedure(m_hostWindow);
    m_hostWindow = 0;
    m_sink = nullptr;
}

Status CAlmacore::Initialize(Platform::WindowHandle hostWindow, const std::string& productName, EventSink sink) {
    if (m_initialized) return kAlreadyInitialized;
    if (productName.empty()) return kEmptyProductName;
    SetCoreLogPath(GetModulePath(0) + ".\\AlmCore.log");

    Status status = SubclassHost(hostWindow, sink);
    if (status != kOk) return status;

    // Undoes the steps that succeeded, newest first. A failed start must still leave its
    // reason on disk, and nothing of itself on the host window.
    enum StartStep { kSubclassed, kHotkeysStarted, kSchedulerStarted };
    // The argument names the last step that succeeded, and each test also covers the later steps.
    // With kHotkeysStarted, for example, the hotkeys and the host window are undone but the
    // scheduler is left alone.
    auto abandon = [this](StartStep reached, Status failure) {
        if (reached >= kSchedulerStarted) {
            if (CDesktopPlacement::Instance().IsOnDesktop()) CDesktopPlacement::Instance().DetachFromDesktop(*this);
            BottomWindowHook().UnbindHost();
            m_initialized = false;
            StopScheduler();
            DropPendingEvents();
        }
        if (reached >= kHotkeysStarted) StopHotkeyManager();
        RestoreHost();
        CLogManager::Instance().FlushAll();
        return failure;
    };

    status = StartHotkeyManager(*this);
    if (status != kOk) {
        ALM_LOG("ERR: Initialize HotkeyManager Failed,errCode = 0x%x", status);
        return abandon(kSubclassed, status);
    }
    status = StartScheduler(*this);
    if (status != kOk) {
        ALM_LOG("ERR: Initialize LooperScheduler Failed,errCode = 0x%x", status);
        return abandon(kHotkeysStarted, status);
    }
    // Raised before the action, so the slots that test the flag already answer while SysInitialize
    // runs; abandon lowers it again on failure.
    m_initialized = true;
    CByteStream empty;
    status = Action(SysInitialize, empty, empty);
    if (status != kOk) {
        ALM_LOG("ERR: Action SysInitialize Failed,errCode = 0x%x", status);
        return abandon(kSchedulerStarted, status);
    }
    m_productName = productName;
    return kOk;
}

// SysFinalize runs first, while the scheduler, the hotkeys and the host window are still in place.
// The flag falls only after the teardown, and a second call returns at once.
void CAlmacore::Finalize() {
    if (!m_initialized) return;
    CByteStream empty;
    Action(SysFinalize, empty, empty);
    StopScheduler();
    StopHotkeyManager();
    BottomWindowHook().UnbindHost();
    RestoreHost();
    DropPendingEvents();
    m_initialized = false;
    CLogManager::Instance().FlushAll();
}

intptr_t CAlmacore::OnHostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    handled = false;
    if (message == WM_HOTKEY_MESSAGE) {
        // Never forwarded to the callback: the manager raises the hotkey's own event instead.
        handled = DeliverHotkey(wParam, lParam) == kOk;
        return 0;
    }
    if (message == WM_CORE_NOTIFY) {
        if (lParam == 0) return 0;  // the main program's own use of the message
        // Only an event that this core queued is delivered: a forged message finds no entry.
        handled = true;
        CByteStream stream;
        // Narrowed to 32 bits before the sign is restored, so a wParam of 0xFFFFFFFF gives the
        // code -1 whatever the pointer width.
        int32_t code = static_cast<int32_t>(static_cast<uint32_t>(wParam));
        // The message is already marked handled, so one without a queued entry is swallowed with
        // the answer 0.
        if (!TakeEvent(static_cast<uint32_t>(lParam), code, stream) || !m_sink) return 0;
        return static_cast<intptr_t>(m_sink(code, stream));
    }
    if (!m_sink) return 0;
    // The sink gets this byte's address as the fourth number and claims the message by writing a
    // non-zero value there. The byte lives only for this call, so the write has to happen before
    // the sink returns.
    volatile uint8_t handledByte = 0;
    CByteStream stream;
    stream.PutLong(message)
        .PutLong(static_cast<uint32_t>(wParam))
        .PutLong(static_cast<uint32_t>(lParam))
        .PutLong(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&handledByte)));
    uint32_t result = m_sink(WindowMessage, stream);
    if (handledByte) {
        handled = true;
        // Sign-extended, so a sink result of 0xFFFFFFFF reaches the window procedure as -1.
        return static_cast<intptr_t>(static_cast<int32_t>(result));
    }
    return 0;
}

}  // namespace Calendar
