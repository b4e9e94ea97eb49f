// The core library's central object: action dispatch, events for the main program, and the
// small services of the host process that every part of the core reaches through it.
#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "AutoLock.h"
#include "common/ByteStream.h"
#include "common/Statuses.h"
#include "common/WireRows.h"
#include "platform/Platform.h"

namespace Calendar {

class IAlmacore;

// A periodic task of the scheduler: non-zero keeps its message queued.
typedef uint32_t (*LooperTaskProc)(uint32_t tick, IAlmacore* core, CByteStream& payload, void* userData);

// Delivers one event to the main program; answers what the main program's callback returned.
typedef uint32_t (*EventSink)(int32_t code, CByteStream& stream);

// The core's operations in their fixed slot order.
class IAlmacore {
public:
    virtual Status Action(int32_t code, CByteStream& in, CByteStream& out) = 0;
    virtual Status PostEvent(int32_t code, const CByteStream& stream) = 0;
    virtual Status RegisterLooperTask(uint32_t slot, LooperTaskProc task, void* userData) = 0;
    virtual Status UnregisterLooperTask(uint32_t slot) = 0;
    virtual Status PostLooperMessage(uint32_t slot, const CByteStream& stream) = 0;
    virtual Status GetOSVersion(uint32_t& major, uint32_t& minor) = 0;
    virtual std::string GetProductName() = 0;
    virtual std::string GetModulePath(int fullPath) = 0;
    virtual Platform::WindowHandle GetHostWindow() = 0;
    virtual Status GetHostWindowRect(int32_t* x, int32_t* y, int32_t* width, int32_t* height) = 0;
    virtual Status ModifyHostStyle(uint32_t bits, int set) = 0;
    virtual Status ModifyHostExStyle(uint32_t bits, int set) = 0;
    virtual int FileExists(const std::string& path) = 0;
    virtual Status SetAutoRun(int enable, int currentUser) = 0;
    virtual Status SetHotkeyRows(const HotkeyRows& rows, HotkeyFailRows& failed, int mode) = 0;
    virtual Status ReapplyHotkeySet(HotkeyFailRows& failed, int mode) = 0;
    virtual Status UnregisterHotkeySet() = 0;
    virtual Status GetHotkeyRows(HotkeyRows& rows, int defaults) = 0;
    virtual Status QueryHotkey(uint32_t key, uint32_t modifiers, int& registered) = 0;
    virtual Status OpenHelpFile(const std::string& path, Platform::WindowHandle* window) = 0;
    virtual ~IAlmacore() {}
};

class CAlmacore : public IAlmacore {
public:
    static CAlmacore& Instance();

    Status Action(int32_t code, CByteStream& in, CByteStream& out) override;
    Status PostEvent(int32_t code, const CByteStream& stream) override;
    Status RegisterLooperTask(uint32_t slot, LooperTaskProc task, void* userData) override;
    Status UnregisterLooperTask(uint32_t slot) override;
    Status PostLooperMessage(uint32_t slot, const CByteStream& stream) override;
    Status GetOSVersion(uint32_t& major, uint32_t& minor) override;
    std::string GetProductName() override { return m_productName; }
    std::string GetModulePath(int fullPath) override;
    Platform::WindowHandle GetHostWindow() override { return m_hostWindow; }
    Status GetHostWindowRect(int32_t* x, int32_t* y, int32_t* width, int32_t* height) override;
    Status ModifyHostStyle(uint32_t bits, int set) override;
    Status ModifyHostExStyle(uint32_t bits, int set) override;
    int FileExists(const std::string& path) override;
    Status SetAutoRun(int enable, int currentUser) override;
    Status SetHotkeyRows(const HotkeyRows& rows, HotkeyFailRows& failed, int mode) override;
    Status ReapplyHotkeySet(HotkeyFailRows& failed, int mode) override;
    Status UnregisterHotkeySet() override;
    Status GetHotkeyRows(HotkeyRows& rows, int defaults) override;
    Status QueryHotkey(uint32_t key, uint32_t modifiers, int& registered) override;
    Status OpenHelpFile(const std::string& path, Platform::WindowHandle* window) override;

    // Start and stop (CAlmacore_Start.cpp).
    Status Initialize(Platform::WindowHandle hostWindow, const std::string& productName, EventSink sink);
    void Finalize();
    bool IsInitialized() const { return m_initialized; }

    // What the host window procedure does with one message, on the GUI thread. `handled`
    // false means the message goes on to the main program's own window procedure.
    intptr_t OnHostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled);

    // Events waiting for their WM_CORE_NOTIFY to arrive: the message carries only the id.
    bool TakeEvent(uint32_t id, int32_t code, CByteStream& stream);
    size_t PendingEventCount();
    void DropPendingEvents();

    Status ModifyStyle(int index, uint32_t bits, int set);  // index 0 style, 1 extended

private:
    CAlmacore() : m_initialized(false), m_hostWindow(0), m_sink(nullptr), m_nextEventId(0) {}

    Status SubclassHost(Platform::WindowHandle window, EventSink sink);
    void RestoreHost();

    bool m_initialized;
    Platform::WindowHandle m_hostWindow;
    std::string m_productName;
    CCritSection m_coreLock;
    EventSink m_sink;

    struct PendingEvent {
        uint32_t id;
        int32_t code;
        ByteArray bytes;
    };
    std::mutex m_eventLock;  // PostEvent runs on the scheduler thread too
    std::deque<PendingEvent> m_events;
    uint32_t m_nextEventId;
};

// Runs the handler of one request code; only Action calls it (tests call it directly).
Status DispatchAction(CAlmacore& core, int32_t code, CByteStream& in, CByteStream& out);

}  // namespace Calendar
