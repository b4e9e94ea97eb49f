// A core object for tests of services that ask the core only for the Windows version and the
// host window: every other operation fails.
#pragma once
#include <string>
#include <vector>

#include <cstdio>

#include "CAlmacore.h"
#include "WinVersion.h"
#include "platform/Platform.h"

namespace TestSupport {

// A test sets the public fields and hands the object over as an IAlmacore. Answers are read from
// the fields at each call, so a change in mid-test counts from the next call on.
class FakeCore : public Calendar::IAlmacore {
public:
    typedef Calendar::Status Status;

    Calendar::CWinVersion version{6, 1};
    // Non-zero: GetOSVersion fails with it and leaves both outputs untouched.
    Status versionStatus = 0;
    // Neither created nor destroyed here; the test keeps the window alive while ModifyHostExStyle
    // may be called.
    Calendar::Platform::WindowHandle host = 0;
    // Independent of host: these values are returned even when host is 0 or a real window lies
    // elsewhere.
    int32_t hostX = 0, hostY = 0, hostWidth = 300, hostHeight = 200;
    Status rectStatus = 0;  // non-zero: GetHostWindowRect fails with it
    std::string programFolder;  // GetModulePath's answer, with its trailing separator
    // Each ModifyHostExStyle call as "+bits" or "-bits" (hex); also applied to a real window.
    std::vector<std::string> exStyleCalls;

    Status Action(int32_t, Calendar::CByteStream&, Calendar::CByteStream&) override { return kFail; }
    Status PostEvent(int32_t, const Calendar::CByteStream&) override { return kFail; }
    Status RegisterLooperTask(uint32_t, Calendar::LooperTaskProc, void*) override { return kFail; }
    Status UnregisterLooperTask(uint32_t) override { return kFail; }
    Status PostLooperMessage(uint32_t, const Calendar::CByteStream&) override { return kFail; }
    Status GetOSVersion(uint32_t& major, uint32_t& minor) override {
        if (versionStatus) return versionStatus;
        major = version.major;
        minor = version.minor;
        return 0;
    }
    std::string GetProductName() override { return "FakeCore"; }
    std::string GetModulePath(int) override { return programFolder; }
    Calendar::Platform::WindowHandle GetHostWindow() override { return host; }
    // Each pointer may be null when the caller doesn't need that value. On failure none is
    // written.
    Status GetHostWindowRect(int32_t* x, int32_t* y, int32_t* width, int32_t* height) override {
        if (rectStatus) return rectStatus;
        if (x) *x = hostX;
        if (y) *y = hostY;
        if (width) *width = hostWidth;
        if (height) *height = hostHeight;
        return 0;
    }
    Status ModifyHostStyle(uint32_t, int) override { return kFail; }
    // Only set == 1 adds the bits; any other value clears them.
    Status ModifyHostExStyle(uint32_t bits, int set) override {
        // Needs at most 10 characters: the sign, eight hex digits and the terminator. Bits 0x80
        // give "+80" when set and "-80" when cleared.
        char text[16];
        std::snprintf(text, sizeof text, "%c%x", set == 1 ? '+' : '-', bits);
        // Recorded before the window is touched, so a call that then fails is in the list too.
        exStyleCalls.push_back(text);
        uint32_t value = 0;
        namespace P = Calendar::Platform;
        if (!P::ReadWindowStyle(host, P::kExtendedStyle, value)) return P::LastError();
        // With value 0x108 and bits 0x8, clearing leaves 0x100, and setting them again restores
        // 0x108.
        value = set == 1 ? (value | bits) : (value & ~bits);
        return P::WriteWindowStyle(host, P::kExtendedStyle, value) ? 0 : P::LastError();
    }
    // Answers 0 for every path, even for a file that is on the disk.
    int FileExists(const std::string&) override { return 0; }
    Status SetAutoRun(int, int) override { return kFail; }
    Status SetHotkeyRows(const Calendar::HotkeyRows&, Calendar::HotkeyFailRows&, int) override { return kFail; }
    Status ReapplyHotkeySet(Calendar::HotkeyFailRows&, int) override { return kFail; }
    Status UnregisterHotkeySet() override { return kFail; }
    Status GetHotkeyRows(Calendar::HotkeyRows&, int) override { return kFail; }
    Status QueryHotkey(uint32_t, uint32_t, int&) override { return kFail; }
    Status OpenHelpFile(const std::string&, Calendar::Platform::WindowHandle*) override { return kFail; }

private:
    // Only ever returned by value, so the initialiser in the class is enough; binding a reference
    // to it would need a definition before C++17.
    static const Status kFail = Calendar::kGenericFailure;
};

}  // namespace TestSupport
