// A Kelvarn.exe started from a scratch copy of the program folder, driven from this process:
// its window and buttons found by id, clicks posted, message boxes read and answered. The
// prefix's registration of the two libraries is saved at the start and put back at the end.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Driver.h"

namespace KelvarnTest {

const DWORD kWindowTimeoutMs = 20000;
const DWORD kMessageTimeoutMs = 30000;

// A message box the program shows: its handle, text and caption.
struct Message {
    HWND box = nullptr;
    std::wstring text;
    std::wstring caption;
};

// The libraries' InprocServer32 paths as found, one per class (empty: not registered).
struct Registration {
    std::wstring control, core, streams;
};
Registration ReadRegistration();

class KelvarnExe : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts Kelvarn.exe of the scratch folder with Wine showing it `version` ("win2k", "winxp",
    // "vista"; empty: the prefix's default) and waits for its window.
    bool Start(const wchar_t* version = L"");
    // The window of a started program (by process and class), once visible; null on time-out.
    static HWND FindSetupWindow(DWORD processId, DWORD timeoutMs);

    HWND Control(int id) const;
    bool Visible(int id) const;
    bool Enabled(int id) const;
    // The id of the one visible picture; 0 when none or more than one is visible.
    int VisiblePicture() const;
    // Posts BM_CLICK to a button, as a user's click (its handler shows modal boxes).
    void Click(int id) const;

    // The next message box of the program, its caption checked to be "Kelvarn".
    Message NextMessage(DWORD timeoutMs = kMessageTimeoutMs) const;
    // Answers a box and waits for it to go and for the handler that showed it to go on.
    void Answer(const Message& message, int buttonId) const;
    // Waits for the next box, expects its text, answers OK.
    void ExpectMessage(const std::wstring& text) const;

    // regsvr32 on the scratch folder's copies (control, then core), awaited.
    void RegisterScratch(bool unregister = false);
    // All three ProgIDs can be created here (the libraries let go again at once).
    static bool AllCreatable();
    static bool NoneCreatable();

    std::unique_ptr<Driver::ScratchProgram> folder;
    Driver::Program kelvarn;
    HWND window = nullptr;

private:
    Registration m_found;
};

// Releases the libraries a probe of this process loaded, at once.
void FreeLibrariesNow();

}  // namespace KelvarnTest
