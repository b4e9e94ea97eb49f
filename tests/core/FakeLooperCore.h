// A core object for tests of the scheduler's users: its scheduler slots work on a task table
// and queue of its own, swept by hand; events are only recorded; its program folder is given.
#pragma once
#include <string>
#include <vector>

#include "CAlmacore.h"
#include "LooperScheduler.h"

namespace TestSupport {

class FakeLooperCore : public Calendar::IAlmacore {
public:
    explicit FakeLooperCore(const std::string& folder) : m_folder(folder), sweep(queue, table, this) {}

    Calendar::Status RegisterLooperTask(uint32_t slot, Calendar::LooperTaskProc task, void* userData) override {
        return table.Register(slot, task, userData);
    }
    Calendar::Status UnregisterLooperTask(uint32_t slot) override {
        Calendar::Status status = table.Unregister(slot);
        queue.Drop(slot);
        return status;
    }
    Calendar::Status PostLooperMessage(uint32_t slot, const Calendar::CByteStream& stream) override {
        Calendar::Status status = queue.Push(slot, stream, table.RegistrationOf(slot));
        queue.Rewind();  // stands for the idle pass of a real thread
        return status;
    }
    Calendar::Status PostEvent(int32_t code, const Calendar::CByteStream&) override {
        events.push_back(code);
        return Calendar::kOk;
    }
    std::string GetModulePath(int fullPath) override { return fullPath ? m_folder + "Velmora.exe" : m_folder; }

    // Everything else is not used by the code under test.
    Calendar::Status Action(int32_t, Calendar::CByteStream&, Calendar::CByteStream&) override { return kUnused; }
    Calendar::Status GetOSVersion(uint32_t&, uint32_t&) override { return kUnused; }
    std::string GetProductName() override { return "Velmora"; }
    Calendar::Platform::WindowHandle GetHostWindow() override { return 0; }
    Calendar::Status GetHostWindowRect(int32_t*, int32_t*, int32_t*, int32_t*) override { return kUnused; }
    Calendar::Status ModifyHostStyle(uint32_t, int) override { return kUnused; }
    Calendar::Status ModifyHostExStyle(uint32_t, int) override { return kUnused; }
    int FileExists(const std::string&) override { return 0; }
    Calendar::Status SetAutoRun(int, int) override { return kUnused; }
    Calendar::Status SetHotkeyRows(const Calendar::HotkeyRows&, Calendar::HotkeyFailRows&, int) override { return kUnused; }
    Calendar::Status ReapplyHotkeySet(Calendar::HotkeyFailRows&, int) override { return kUnused; }
    Calendar::Status UnregisterHotkeySet() override { return kUnused; }
    Calendar::Status GetHotkeyRows(Calendar::HotkeyRows&, int) override { return kUnused; }
    Calendar::Status QueryHotkey(uint32_t, uint32_t, int&) override { return kUnused; }
    Calendar::Status OpenHelpFile(const std::string&, Calendar::Platform::WindowHandle*) override { return kUnused; }

    static const Calendar::Status kUnused = Calendar::kGenericFailure;

    Calendar::LooperTaskTable table;
    Calendar::LooperMessageQueue queue;
    std::vector<int32_t> events;  // codes given to PostEvent

private:
    std::string m_folder;

public:
    Calendar::LooperSweep sweep;
};

}  // namespace TestSupport
