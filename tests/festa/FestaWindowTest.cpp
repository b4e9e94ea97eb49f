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

    // A right click on the list at a client point: the context menu, once it shows; null when
    // none does.
    HWND RightClickList(int x, int y) {
        PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        PostMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
        return Driver::FindProcessWindow(program.Id(), L"#32768", 3000);
    }
    // Chooses the n-th item of the open context menu (separators not counted) by keyboard.
    void ChooseMenuItem(HWND menu, int n) {
        for (int k = 0; k < n; ++k) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    }
    // 添加节日... from the context menu of line 0: the editor, once it shows.
    HWND OpenEditorToAdd() {
        HWND menu = RightClickList(20, 5);
        if (!menu) return nullptr;
        ChooseMenuItem(menu, 3);  // 优先显示, 编辑节日..., 添加节日...
        return Driver::FindProcessWindow(program.Id(), Dialogs::kFestaEditClass, 5000);
    }
    // A menu command on line 0's context menu by its place (separators not counted, the first
    // item is 1): 4 删除节日, 6 导入列表..., 7 导出列表..., 8 重置列表.
    bool Command(int item) {
        HWND menu = RightClickList(20, 5);
        if (!menu) return false;
        ChooseMenuItem(menu, item);
        return true;
    }
    // The file dialog with this title: the name typed into its name box, then 打开/保存.
    bool ChooseFile(const wchar_t* title, const std::wstring& path) {
        HWND dialog = nullptr;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
            dialog = FindWindowW(L"#32770", title);
            if (dialog && IsWindowVisible(dialog)) break;
        }
        if (!dialog || !IsWindowVisible(dialog)) return false;
        // The name box is an edit inside the dialog's name combo box (0x47C), or the older
        // dialog's own edit (0x480).
        HWND name = Driver::FindControl(dialog, 0x480);
        if (HWND combo = GetDlgItem(dialog, 0x47C)) {
            HWND inner = FindWindowExW(combo, nullptr, L"ComboBox", nullptr);
            HWND edit = FindWindowExW(inner ? inner : combo, nullptr, L"Edit", nullptr);
            if (edit) name = edit;
        }
        if (!name) return false;
        EXPECT_EQ(L"", Driver::WindowText(name)) << "the name box starts empty";
        Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    }
    // The next message box: its text, answered with `button`.
    // (A closing file dialog is a "#32770" too: a box counts once it shows a text.)
    std::wstring Answer(int button) {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
            for (HWND box : Driver::MessageBoxes(program.Id())) {
                const std::wstring text = Driver::MessageBoxText(box);
                if (text.empty() || !IsWindowVisible(box)) continue;
                Driver::AnswerMessageBox(box, button);
                Settle();
                return text;
            }
        }
        return L"(no message box)";
    }
    HWND FocusOf() const {
        GUITHREADINFO info = {sizeof info};
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndFocus;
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
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    SendMessageW(HostMain(), FestaHost::kOpenFestaSettings, 0, 0);
    UpdateWindow(window);
    QueryPerformanceCounter(&after);
    std::printf("opening with 124 entries to shown: %.2f ms\n",
                1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart));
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
    // How long a changed search text takes to its selected line, through COM (printed for the
    // README; a measurement, not a test).
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"中秋"));
    QueryPerformanceCounter(&after);
    std::printf("search text to selected line: %.2f ms\n",
                1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart));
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

TEST_F(FestaWindow, TheEditorsRulesShowInItsRedLabelWithTheFocus) {
    HWND editor = OpenEditorToAdd();
    ASSERT_TRUE(editor) << "the editor did not open";
    EXPECT_EQ(L"添加节日", Driver::WindowText(editor));
    auto control = [&](int id) { return Driver::FindControl(editor, id); };
    struct Case {
        const wchar_t* name;
        int kind;       // cmbFestaType index
        int clearedId;  // a combo left without selection (0: none)
        int month, day;  // cmbMonth, cmbDay indices for the Gregorian kind
        const wchar_t* message;
        int focusId;
    } cases[] = {
        {L"", 1, 0, 0, 0, L"节日简称不能为空", Dialogs::idTxtFestaName},
        {L" \t ", 1, 0, 0, 0, L"节日简称不能为空", Dialogs::idTxtFestaName},
        {L"\x0E01", 1, 0, 0, 0, L"节日简称含有无法保存的字符", Dialogs::idTxtFestaName},
        {L"测试", 1, Dialogs::idCmbMonth, 0, 0, L"无效阳历月份", Dialogs::idCmbMonth},
        {L"测试", 1, Dialogs::idCmbDay, 0, 0, L"无效阳历日期", Dialogs::idCmbDay},
        {L"测试", 1, 0, 1, 29, L"无效阳历日期", Dialogs::idCmbDay},   // 2-30
        {L"测试", 1, 0, 10, 30, L"无效阳历日期", Dialogs::idCmbDay},  // 11-31
        {L"测试", 0, Dialogs::idCmbLunarMonth, 0, 0, L"无效农历月份", Dialogs::idCmbLunarMonth},
        {L"测试", 0, Dialogs::idCmbLunarDay, 0, 0, L"无效农历日期", Dialogs::idCmbLunarDay},
        {L"测试", 2, Dialogs::idCmbRelayMonth, 0, 0, L"无效阳历月份", Dialogs::idCmbRelayMonth},
        {L"测试", 2, Dialogs::idCmbWeekSeq, 0, 0, L"无效周序号", Dialogs::idCmbWeekSeq},
        {L"测试", 2, Dialogs::idCmbWeekDay, 0, 0, L"无效星期", Dialogs::idCmbWeekDay},
        {L"测试", -1, 0, 0, 0, L"无法识别的节日类型", Dialogs::idCmbFestaType},
        {L"春节", 0, 0, 0, 0, L"指定日期的节日已存在", 0},
    };
    for (const Case& c : cases) {
        Send(control(Dialogs::idTxtFestaName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.name));
        Send(control(Dialogs::idCmbFestaType), CB_SETCURSEL, static_cast<WPARAM>(c.kind), 0);
        for (int id : {Dialogs::idCmbLunarMonth, Dialogs::idCmbLunarDay, Dialogs::idCmbRelayMonth, Dialogs::idCmbWeekSeq,
                       Dialogs::idCmbWeekDay}) {
            Send(control(id), CB_SETCURSEL, 0, 0);
        }
        Send(control(Dialogs::idCmbMonth), CB_SETCURSEL, static_cast<WPARAM>(c.month), 0);
        Send(control(Dialogs::idCmbDay), CB_SETCURSEL, static_cast<WPARAM>(c.day), 0);
        if (c.clearedId) Send(control(c.clearedId), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        Click(control(Dialogs::idFestaEditOk));
        ASSERT_TRUE(IsWindowVisible(editor)) << Driver::WindowText(control(Dialogs::idLblErrMsg)).size();
        EXPECT_EQ(c.message, Driver::WindowText(control(Dialogs::idLblErrMsg)));
        if (c.focusId) EXPECT_EQ(control(c.focusId), FocusOf()) << c.focusId;
    }
    // 2-29 passes: the festival is added and selected in the list.
    Send(control(Dialogs::idTxtFestaName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"闰日"));
    Send(control(Dialogs::idCmbFestaType), CB_SETCURSEL, 1, 0);
    Send(control(Dialogs::idCmbMonth), CB_SETCURSEL, 1, 0);
    Send(control(Dialogs::idCmbDay), CB_SETCURSEL, 28, 0);
    Click(control(Dialogs::idFestaEditOk));
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(L"[阳历]02月29日 闰日", SelectedText());
    EXPECT_EQ(125u, Driver::ListViewTexts(list).size());
}

TEST_F(FestaWindow, TheNamesTypingLimitHoldsForPastedTextToo) {
    HWND editor = OpenEditorToAdd();
    ASSERT_TRUE(editor) << "the editor did not open";
    HWND name = Driver::FindControl(editor, Dialogs::idTxtFestaName);
    for (wchar_t c : std::wstring(L"一二三四五六七八九十十")) Key(name, 0, c);
    EXPECT_EQ(L"一二三四五六七八九十", Driver::WindowText(name));
    Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    const std::wstring pasted = L"甲乙丙丁戊己庚辛壬癸子丑";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), pasted.c_str(), (pasted.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    Send(name, WM_PASTE, 0, 0);
    EXPECT_EQ(L"甲乙丙丁戊己庚辛壬癸", Driver::WindowText(name));
    Click(Driver::FindControl(editor, Dialogs::idFestaEditCancel));
    EXPECT_FALSE(IsWindowVisible(editor));
}

TEST_F(FestaWindow, ExportAndImportOfFestivalListFiles) {
    const std::vector<std::wstring> shipped = Driver::ListViewTexts(list);
    const std::wstring exported = folder->PathOf(L"list.fst");
    ASSERT_TRUE(Command(7));
    ASSERT_TRUE(ChooseFile(L"导出列表", exported));
    Settle();
    ASSERT_TRUE(folder->Exists(L"list.fst"));

    // Changed, then imported again: the exported list is back.
    Key(list, VK_SPACE, L' ');
    ASSERT_TRUE(Command(6));
    ASSERT_TRUE(ChooseFile(L"导入列表", exported));
    EXPECT_EQ(L"导入操作将覆盖现有的节日配置，是否需要继续？", Answer(IDYES));
    EXPECT_EQ(shipped, Driver::ListViewTexts(list));
    EXPECT_TRUE(Driver::ListViewChecked(list, 0));

    // A name that does not exist.
    ASSERT_TRUE(Command(6));
    ASSERT_TRUE(ChooseFile(L"导入列表", folder->PathOf(L"missing.fst")));
    EXPECT_EQ(L"指定文件不存在", Answer(IDOK));

    // One changed byte: the checksum refuses it, the list stays as it is.
    std::string bytes;
    ASSERT_TRUE(folder->ReadFile(L"list.fst", bytes));
    bytes[bytes.size() / 2] ^= 1;
    ASSERT_TRUE(folder->WriteFile(L"damaged.fst", bytes));
    Key(list, VK_SPACE, L' ');
    ASSERT_TRUE(Command(6));
    ASSERT_TRUE(ChooseFile(L"导入列表", folder->PathOf(L"damaged.fst")));
    EXPECT_EQ(L"导入操作将覆盖现有的节日配置，是否需要继续？", Answer(IDYES));
    EXPECT_EQ(L"导入失败,文件格式不正确或已损坏,错误码:1006", Answer(IDOK));
    EXPECT_FALSE(Driver::ListViewChecked(list, 0));

    // Exporting over a file asks first; No leaves it untouched.
    ASSERT_TRUE(folder->WriteFile(L"other.fst", "keep"));
    ASSERT_TRUE(Command(7));
    ASSERT_TRUE(ChooseFile(L"导出列表", folder->PathOf(L"other.fst")));
    EXPECT_EQ(L"指定文件已存在，是否进行覆盖？", Answer(IDNO));
    std::string kept;
    ASSERT_TRUE(folder->ReadFile(L"other.fst", kept));
    EXPECT_EQ("keep", kept);
}

}  // namespace
