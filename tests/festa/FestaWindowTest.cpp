// The festival list window as a user meets it: the test host (the dialogs, the forms layer and
// the core client, the core started by ProgID) in a scratch program folder beside a copy of
// dist/, driven from this process.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "Driver.h"
#include "FestaDialogIds.h"
#include "FestaHost.h"

namespace {

const DWORD kWaitMs = 30000;

class FestaWindow : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder.reset(new Driver::ScratchProgram(L"festa-" + std::wstring(name.begin(), name.end())));
        ASSERT_TRUE(folder->Ready());
        ASSERT_TRUE(CopyFileW(Driver::WindowsPathOf(FESTA_HOST_PATH).c_str(), folder->PathOf(L"FestaHost.exe").c_str(), FALSE));
        Register(L"Umbrix.ocx", false);
        Register(L"Almacore.dll", false);
        ASSERT_TRUE(program.Start(folder->PathOf(L"FestaHost.exe")));
        window = Driver::FindProcessWindow(program.Id(), Dialogs::kFestaSettingsClass, kWaitMs);
        ASSERT_TRUE(window) << "the festival list window did not show";
        list = Driver::FindControl(window, Dialogs::idLstFestas);
        search = Driver::FindControl(window, Dialogs::idTxtSearch);
        ASSERT_TRUE(list && search);
        // The core has made the user's files from the shipped ones by now.
        ASSERT_TRUE(folder->ReadFile(L"User\\Festivals.dat", fixedAtStart));
        ASSERT_TRUE(folder->ReadFile(L"User\\RelayFestivals.dat", relayAtStart));
    }
    void TearDown() override {
        if (program.Running()) {
            HWND main = FindWindowW(FestaHost::kMainClass, nullptr);
            if (main) PostMessageW(main, WM_CLOSE, 0, 0);
            if (!program.WaitForExit(15000)) {
                ADD_FAILURE() << "the host did not end";
                program.Terminate();
            }
        }
        Register(L"Almacore.dll", true);
        Register(L"Umbrix.ocx", true);
        folder.reset();
        CoUninitialize();
    }
    void Register(const wchar_t* library, bool unregister) {
        EXPECT_EQ(0, Driver::RunRegsvr32(folder->PathOf(library), unregister)) << "regsvr32";
    }
    HWND HostMain() const { return FindWindowW(FestaHost::kMainClass, nullptr); }
    std::wstring SelectedText() const {
        const int line = Driver::ListViewSelected(list);
        std::vector<std::wstring> texts = Driver::ListViewTexts(list);
        return line >= 0 && line < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(line)] : L"";
    }
    // A user's key press in a control: down, its character, up, each handled before the next
    // (sent, not posted: a sent message is handled ahead of anything posted, so a round trip
    // after a post would not wait for it).
    void Key(HWND control, WPARAM key, wchar_t character) {
        Send(control, WM_KEYDOWN, key, 1);
        if (character) Send(control, WM_CHAR, character, 1);
        Send(control, WM_KEYUP, key, 0xC0000001);
    }
    void Click(HWND button) { Send(button, BM_CLICK, 0, 0); }
    void Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
        SendMessageTimeoutW(target, message, wParam, lParam, SMTO_NORMAL, 10000, nullptr);
    }
    // What was posted before has been handled: the host is back in its queue, twice.
    void Settle() {
        for (int k = 0; k < 2; ++k) {
            Sleep(150);
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
        }
    }
    void Search(const wchar_t* text) {
        SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        Settle();
    }
    std::string File(const wchar_t* relative) const {
        std::string bytes;
        folder->ReadFile(relative, bytes);
        return bytes;
    }

    std::unique_ptr<Driver::ScratchProgram> folder;
    Driver::Program program;
    HWND window = nullptr, list = nullptr, search = nullptr;
    std::string fixedAtStart, relayAtStart;
};

TEST_F(FestaWindow, OpensWithTheShippedListsAndASecondOpenDoesNotReload) {
    EXPECT_EQ(L"松岩月笺:节日定制", Driver::WindowText(window));
    std::vector<std::wstring> lines = Driver::ListViewTexts(list);
    ASSERT_EQ(124u, lines.size());
    EXPECT_EQ(L"[农历]01月01日 春节", lines.front());
    EXPECT_EQ(L"[阳历]11月第4个 星期四 感恩节", lines.back());
    int lunar = 0, solar = 0, relay = 0;
    for (const std::wstring& line : lines) {
        if (line.compare(0, 4, L"[农历]") == 0) ++lunar;
        else if (line.find(L"个 星期") != std::wstring::npos || line.find(L"周 星期") != std::wstring::npos) ++relay;
        else ++solar;
    }
    EXPECT_EQ(13, lunar);
    EXPECT_EQ(96, solar);
    EXPECT_EQ(15, relay);
    EXPECT_EQ(0, Driver::ListViewSelected(list));
    EXPECT_TRUE(Driver::ListViewChecked(list, 0));

    Key(list, VK_SPACE, L' ');  // the user unchecks 春节
    ASSERT_FALSE(Driver::ListViewChecked(list, 0));
    SendMessageW(HostMain(), FestaHost::kOpenFestaSettings, 0, 0);
    EXPECT_FALSE(Driver::ListViewChecked(list, 0)) << "the second opening reloaded the lists";
    EXPECT_EQ(124u, Driver::ListViewTexts(list).size());
}

TEST_F(FestaWindow, CancelDiscardsTheEditsAndLeavesTheUserFiles) {
    Key(list, VK_SPACE, L' ');
    ASSERT_FALSE(Driver::ListViewChecked(list, 0));
    Click(Driver::FindControl(window, Dialogs::idFestaCancel));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(fixedAtStart == File(L"User\\Festivals.dat"));
    EXPECT_TRUE(relayAtStart == File(L"User\\RelayFestivals.dat"));
    SendMessageW(HostMain(), FestaHost::kOpenFestaSettings, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(Driver::ListViewChecked(list, 0));
}

TEST_F(FestaWindow, OkStoresTheCheckMark) {
    Key(list, VK_SPACE, L' ');
    Click(Driver::FindControl(window, Dialogs::idFestaOk));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(fixedAtStart != File(L"User\\Festivals.dat"));
    SendMessageW(HostMain(), FestaHost::kOpenFestaSettings, 0, 0);
    EXPECT_FALSE(Driver::ListViewChecked(list, 0));
}

TEST_F(FestaWindow, SearchSelectsAndEnterCycles) {
    Search(L"中秋");
    EXPECT_EQ(L"[农历]08月15日 中秋节", SelectedText());
    Search(L"最后一天");
    EXPECT_EQ(L"[农历]12月最后一天 除夕", SelectedText());
    Search(L"母亲");
    EXPECT_EQ(L"[阳历]05月第2个 星期日 母亲节", SelectedText());
    // 航海日 twice (3/17 and 7/11): Enter goes to the second, then nothing, then the first again.
    Search(L"航海日");
    const std::wstring first = SelectedText();
    EXPECT_EQ(L"[阳历]03月17日 航海日", first);
    Key(search, VK_RETURN, L'\r');
    EXPECT_EQ(L"[阳历]07月11日 航海日", SelectedText());
    Key(search, VK_RETURN, L'\r');
    EXPECT_EQ(L"[阳历]07月11日 航海日", SelectedText());
    Key(search, VK_RETURN, L'\r');
    EXPECT_EQ(first, SelectedText());
    EXPECT_TRUE(IsWindowVisible(window)) << "Enter reached a button";

    HWND clear = Driver::FindControl(window, Dialogs::idPicClear);
    ASSERT_TRUE(clear);
    Send(clear, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Send(clear, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(L"", Driver::WindowText(search));
    GUITHREADINFO info = {sizeof info};
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info));
    EXPECT_EQ(search, info.hwndFocus);
}

TEST_F(FestaWindow, RightClickOnTheSearchFrameOpensNoMenu) {
    HWND frame = Driver::FindControl(window, Dialogs::idTxtSearchFrame);
    RECT rect;
    GetWindowRect(frame, &rect);
    PostMessageW(frame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame), MAKELPARAM(rect.left + 3, rect.top + 3));
    Settle();
    Sleep(300);
    EXPECT_EQ(nullptr, Driver::FindProcessWindow(program.Id(), L"#32768", 0));
}

TEST_F(FestaWindow, AFailedStoreKeepsTheWindowOpenAndTheFilesInStep) {
    Key(list, VK_SPACE, L' ');
    HANDLE held = CreateFileW(folder->PathOf(L"User\\RelayFestivals.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    PostMessageW(Driver::FindControl(window, Dialogs::idFestaOk), BM_CLICK, 0, 0);
    HWND box = Driver::FindMessageBox(program.Id(), kWaitMs);
    ASSERT_TRUE(box);
    EXPECT_EQ(0u, Driver::MessageBoxText(box).find(L"存储节日信息失败,错误码:")) << Driver::MessageBoxText(box).size();
    Driver::AnswerMessageBox(box, IDOK);
    Settle();
    CloseHandle(held);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(Driver::ListViewChecked(list, 0)) << "the edit was lost";
    EXPECT_TRUE(fixedAtStart == File(L"User\\Festivals.dat"));
    EXPECT_TRUE(relayAtStart == File(L"User\\RelayFestivals.dat"));
}

}  // namespace
