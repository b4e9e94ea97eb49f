// The hotkey page's table on the core's own dispatcher and hotkey manager, with a registrar
// that stands in for the system and for the other programs that hold combinations.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CAlmacore.h"
#include "CHotkeyManager.h"
#include "DispatchLink.h"
#include "HotkeyPageModel.h"
#include "HotkeyTestRows.h"
#include "Log.h"
#include "TestSupport.h"
#include "common/ActionCodes.h"
#include "platform/Platform.h"

namespace {

using Dialogs::HotkeyPageModel;
using Velmora::HotkeyListItem;

// Register gets the pair the other way round, modifiers before key, so the order has to be swapped
// when one is stored.
typedef std::pair<uint32_t, uint32_t> Combination;  // key, modifiers

// Keeps the granted combinations by id in held and refuses those in takenByOthers. Tests fill
// takenByOthers to provoke a refusal and read held, directly or through Holds, to see what the
// core really registered.
class HeldByOthersRegistrar : public Calendar::IHotkeyRegistrar {
public:
    Calendar::Status Register(Calendar::Platform::WindowHandle, uint16_t id, uint32_t modifiers, uint32_t virtualKey) override {
        // 1409 is Windows' ERROR_HOTKEY_ALREADY_REGISTERED. The refusal comes before the store, so
        // held never gains a combination that another program owns.
        if (takenByOthers.count({virtualKey, modifiers})) return 1409;
        held[id] = {virtualKey, modifiers};
        return 0;
    }
    Calendar::Status Unregister(Calendar::Platform::WindowHandle, uint16_t id) override {
        // erase returns how many entries it removed, so an id that is not held gives
        // kHotkeyNotRegistered instead of 0.
        return held.erase(id) ? 0 : Calendar::kHotkeyNotRegistered;
    }
    bool Holds(uint32_t key, uint32_t modifiers) const {
        for (const auto& h : held)
            if (h.second == Combination(key, modifiers)) return true;
        return false;
    }
    std::map<uint16_t, Combination> held;
    std::set<Combination> takenByOthers;
};

// An in-memory page: the model writes its lines, selection and error text here, and the tests read
// them back or move the selection themselves.
class VectorPage : public Dialogs::HotkeyPageView {
public:
    int LineCount() const override { return static_cast<int>(lines.size()); }
    void AddLine(const std::wstring& text) override { lines.push_back(text); }
    // at() throws on an index outside the lines, so a table and list that have drifted apart fail
    // the test here.
    void ReplaceLine(int index, const std::wstring& text) override { lines.at(static_cast<size_t>(index)) = text; }
    void RemoveLine(int index) override {
        lines.erase(lines.begin() + index);
        if (selected == index) selected = -1;
        else if (selected > index) --selected;
    }
    void ClearLines() override {
        lines.clear();
        selected = -1;
    }
    int SelectedLine() const override { return selected; }
    void SelectLine(int index) override { selected = index; }
    void ShowError(const std::wstring& text) override {
        error = text;
        ++errorShows;
    }
    std::vector<std::wstring> lines;
    int selected = -1;
    // Starts as a text that no test expects, so a check for an empty error also proves that
    // ShowError was called.
    std::wstring error = L"unset";
    int errorShows = 0;
};

uint32_t QuietSink(int32_t, Calendar::CByteStream&) { return 0; }

// Leaves the item's valid flag at its default; the tests pass the result to AddItem.
HotkeyListItem Item(int32_t key, int32_t modifiers, int32_t action, const wchar_t* parameters = L"") {
    HotkeyListItem item;
    item.row.m_lngVirtualKey = key;
    item.row.m_lngModifiers = modifiers;
    item.row.m_lngActionCode = action;
    item.row.m_strParameters = parameters;
    return item;
}

// Runs the model against the real core singleton in a scratch folder. The executable path, the
// data files and the registrar have to be in place before core.Initialize, and the rows are saved
// before the page is set up.
struct HotkeyPage : ::testing::Test {
    void SetUp() override {
        Calendar::Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
        TestSupport::InstallShippedData(folder.path());
        Calendar::CHotkeyManager::Instance().SetRegistrarForTesting(&registrar);
        ASSERT_EQ(0u, core.Initialize(kWindow, "Velmora", &QuietSink));
        // The fixture's five hotkeys as the user saved them; another program holds Shift+Ctrl+F11.
        registrar.takenByOthers.insert({122, 6});
        Calendar::HotkeyFailRows failed;
        // The status is not asserted, because Shift+Ctrl+F11 (122, 6) is already taken and cannot
        // register. The rows are given out of key order, which lets the load test see the sorting.
        core.SetHotkeyRows({Row(90, 1, 1000), Row(76, 2, 1010), Row(120, 3, 1012, "3725"),
                            Row(78, 3, 1011, "C:\\Tools\\a.exe| -x |y"), Row(122, 6, 1007)},
                           failed, 1);
        ASSERT_EQ(0u, page.Init(&view));
    }
    // The page lets go before the core is finalized. The core, the hotkey manager and the log
    // outlive the test, so the overrides are undone here or they would reach the next one.
    void TearDown() override {
        page.Release();
        core.Finalize();
        // The manager was given a pointer to a member of this fixture, which would dangle once the
        // fixture is destroyed.
        Calendar::CHotkeyManager::Instance().SetRegistrarForTesting(nullptr);
        Calendar::Platform::OverrideExecutablePathForTesting("");
        Calendar::SetCoreLogPath(".\\AlmCore.log");
        Calendar::CLogManager::Instance().Reset();
    }
    std::string UserFile() { return TestSupport::ReadFileText(folder / "User/Hotkeys.xml"); }
    // One flag per table row, in table order, so a single comparison shows which rows are marked
    // and how many there are.
    std::vector<bool> Invalid() {
        std::vector<bool> flags;
        for (size_t i = 0; i < page.Table().size(); ++i) flags.push_back(page.IsItemInvalid(static_cast<int>(i)));
        return flags;
    }

    static const Calendar::Platform::WindowHandle kWindow = 0x5678;
    TestSupport::ScratchFolder folder;
    HeldByOthersRegistrar registrar;
    Calendar::CAlmacore& core = Calendar::CAlmacore::Instance();
    FestaTest::DispatchLink link;
    VectorPage view;
    HotkeyPageModel page;
};

// Saved as 90, 76, 120, 78, 122, the rows come back as 76, 78, 90, 120, 122. Modifiers add up from
// 1 for Alt, 2 for Ctrl and 4 for Shift, so 3 shows as Ctrl + Alt and 6 as Shift + Ctrl.
TEST_F(HotkeyPage, LoadsTheUserRowsInKeyOrderWithTheHeldOneInvalid) {
    ASSERT_EQ(0u, page.Load(false));
    const std::vector<std::wstring> expected = {
        L"快速锁定/解锁 Ctrl + L",
        L"打开\"a.exe\" Ctrl + Alt + N",
        L"临时解锁 Alt + Z",
        L"关机 Ctrl + Alt + F9",
        L"<无效> 下一月 Shift + Ctrl + F11",
    };
    EXPECT_EQ(expected, view.lines);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true}), Invalid());
    // A load selects the first line.
    EXPECT_EQ(0, view.selected);
    EXPECT_EQ(L"", view.error);
    EXPECT_EQ(L"3725", page.Table()[3].row.m_strParameters);
    // The list line shows only a.exe, while the table keeps the whole parameter string, which a
    // later commit has to send back.
    EXPECT_EQ(L"C:\\Tools\\a.exe| -x |y", page.Table()[1].row.m_strParameters);
}

// Alt + Z is made unavailable first, yet the default row that uses it stays unmarked.
TEST_F(HotkeyPage, TheShippedDefaultsAreValidEvenWhenTakenElsewhere) {
    registrar.takenByOthers.insert({90, 1});
    ASSERT_EQ(0u, page.Load(true));
    EXPECT_EQ((std::vector<std::wstring>{L"临时解锁 Alt + Z", L"放大月历窗口 Alt + '+'", L"缩小月历窗口 Alt + '-'"}),
              view.lines);
    EXPECT_EQ((std::vector<bool>{false, false, false}), Invalid());
    // Loading the defaults does not ask the core about registration at all, which is why a taken
    // combination cannot mark them.
    EXPECT_EQ(0, link.calls[Calendar::IsHotkeyRegistered]);
}

TEST_F(HotkeyPage, AFailedLoadKeepsTheTableAndAFailedQueryMarksTheRow) {
    ASSERT_EQ(0u, page.Load(false));
    // The link makes this one dispatcher code fail with the status below.
    link.failCode = Calendar::GetHotkeyList;
    link.failStatus = 1005;
    EXPECT_EQ(1005u, page.Load(true));
    // Still the five user rows, not the three defaults: the table is replaced only after the list
    // has been fetched.
    EXPECT_EQ(5u, page.Table().size());
    EXPECT_EQ(5u, view.lines.size());

    // Replaces the earlier failure, so the list can be fetched again and only the query per row
    // fails. Load still returns 0, and a row whose state cannot be learned counts as invalid.
    link.failCode = Calendar::IsHotkeyRegistered;
    link.failStatus = 3055;
    ASSERT_EQ(0u, page.Load(false));
    EXPECT_EQ((std::vector<bool>(5, true)), Invalid());
}

TEST_F(HotkeyPage, ARefusedCommitMarksTheHeldComboAndChangesNothing) {
    ASSERT_EQ(0u, page.Load(false));
    const std::string before = UserFile();
    // the other program's hotkey edited into a valid item again (the editor makes it valid)
    HotkeyListItem edited = page.Table()[4];
    // The valid flag alone removes the <无效> prefix from the line; the combination is still held
    // elsewhere until the commit finds out.
    edited.valid = CoreClient::kTrue;
    ASSERT_EQ(0u, page.ReplaceItem(4, edited));
    EXPECT_EQ(L"下一月 Shift + Ctrl + F11", view.lines[4]);

    // The previous set cannot come back whole either (the other program still holds its F11):
    // the core reports the failed rollback, and the failed row all the same.
    EXPECT_EQ(Calendar::kHotkeyRollbackRegisterFailed, page.Commit());
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true}), Invalid());
    EXPECT_EQ(L"<无效> 下一月 Shift + Ctrl + F11", view.lines[4]);
    EXPECT_EQ(L"存在无效热键设置", view.error);
    // A refused commit leaves the saved file byte for byte as it was.
    EXPECT_EQ(before, UserFile());
    // The hotkeys that could be registered are held again after the rollback, although the
    // rollback as a whole reports a failure.
    EXPECT_TRUE(registrar.Holds(90, 1));
    EXPECT_TRUE(registrar.Holds(76, 2));
}

// The new item shares key 122 and modifiers 6 with row 4 but has another action. Marking goes by
// combination, so both rows become invalid, not just one of them.
TEST_F(HotkeyPage, AFailureOfOneCombinationMarksEveryItemOnIt) {
    ASSERT_EQ(0u, page.Load(false));
    ASSERT_EQ(0u, page.AddItem(Item(122, 6, 1006)));
    // The added item goes to the end, index 5 after five rows, and becomes the selected line.
    EXPECT_EQ(5, view.selected);
    EXPECT_EQ(Calendar::kHotkeyRollbackRegisterFailed, page.Commit());
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true}), Invalid());
    EXPECT_EQ(L"<无效> 上一月 Shift + Ctrl + F11", view.lines[5]);
}

TEST_F(HotkeyPage, DeletingTheHeldOneAndCtrlLCommitsTheRest) {
    ASSERT_EQ(0u, page.Load(false));
    // Row 4 goes first; deleting row 0 before it would move the held row to index 3.
    ASSERT_EQ(0u, page.DeleteItem(4));
    ASSERT_EQ(0u, page.DeleteItem(0));
    EXPECT_EQ(3u, view.lines.size());
    EXPECT_EQ(0u, page.Commit());
    EXPECT_EQ(L"", view.error);
    // The commit also releases what is no longer in the table: Ctrl + L was registered during
    // SetUp.
    EXPECT_FALSE(registrar.Holds(76, 2));
    EXPECT_TRUE(registrar.Holds(90, 1));
    EXPECT_TRUE(registrar.Holds(120, 3));
    EXPECT_TRUE(registrar.Holds(78, 3));
    const std::string file = UserFile();
    EXPECT_NE(std::string::npos, file.find("<m_strParams>3725</m_strParams>")) << file;
    EXPECT_EQ(std::string::npos, file.find("<m_dwKey>76</m_dwKey>")) << file;
    EXPECT_EQ(std::string::npos, file.find("<m_dwKey>122</m_dwKey>")) << file;
}

TEST_F(HotkeyPage, ACommitRefusedWithoutAFailedRowShowsItsStatus) {
    ASSERT_EQ(0u, page.Load(false));
    const std::string before = UserFile();
    // an item without an action never gets past the core's check: no row fails to register
    ASSERT_EQ(0u, page.AddItem(Item(65, 2, 0)));
    EXPECT_EQ(3049u, page.Commit());
    EXPECT_EQ(L"提交热键失败,错误码:3049", view.error);
    // Only the old row 4 is marked. The new item stays last and unmarked, though its key 65 would
    // sort first: adding appends, and only a load sorts.
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, false}), Invalid());
    EXPECT_EQ(before, UserFile());
    EXPECT_EQ(L"提交热键失败,错误码:3057", Dialogs::CommitFaultText(3057, false));
}

// An empty table is a valid commit: the registered hotkeys are all released, and the file keeps
// the m_mapHotkeyInfos name without any <map> entry.
TEST_F(HotkeyPage, WithEveryItemDeletedOkWritesAnEmptyMap) {
    ASSERT_EQ(0u, page.Load(false));
    while (!page.Table().empty()) ASSERT_EQ(0u, page.DeleteItem(0));
    EXPECT_EQ(0u, page.Commit());
    EXPECT_TRUE(registrar.held.empty());
    const std::string file = UserFile();
    EXPECT_EQ(std::string::npos, file.find("<map>")) << file;
    EXPECT_NE(std::string::npos, file.find("m_mapHotkeyInfos")) << file;
}

TEST_F(HotkeyPage, ItemOperationsOutsideTheTableAndTheMenu) {
    HotkeyListItem item;
    // The page is set up but nothing is loaded yet, so even index 0 is outside the table. Adding
    // is still offered, while edit and delete need a selected line.
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.GetItem(0, item));
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.ReplaceItem(0, item));
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.DeleteItem(0));
    Dialogs::HotkeyMenuState empty = page.PrepareMenu();
    EXPECT_TRUE(empty.addEnabled);
    EXPECT_FALSE(empty.editEnabled);
    EXPECT_FALSE(empty.deleteEnabled);

    ASSERT_EQ(0u, page.Load(false));
    // With five rows the valid indexes are 0 to 4, so 5 and -1 are the nearest ones outside.
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.GetItem(5, item));
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.GetItem(-1, item));
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.DeleteItem(5));
    ASSERT_EQ(0u, page.GetItem(2, item));
    EXPECT_EQ(90, item.row.m_lngVirtualKey);
    Dialogs::HotkeyMenuState some = page.PrepareMenu();
    EXPECT_TRUE(some.editEnabled && some.deleteEnabled);
    // The menu reads the selection from the view at each call, so changing it there is enough.
    view.selected = -1;
    some = page.PrepareMenu();
    EXPECT_FALSE(some.editEnabled || some.deleteEnabled);

    // Error texts are trimmed before they are shown, and one of blanks alone comes out empty.
    page.SetError(L"  存在无效热键设置  ");
    EXPECT_EQ(L"存在无效热键设置", view.error);
    page.SetError(L"   ");
    EXPECT_EQ(L"", view.error);
    page.Clear();
    EXPECT_TRUE(view.lines.empty());
    EXPECT_TRUE(page.Table().empty());
    // Clear empties the table and the lines but keeps the view attached; only Release ends the
    // set-up state.
    EXPECT_TRUE(page.IsSetUp());

    // Not set up: every operation fails or does nothing.
    page.Release();
    // TearDown releases the page once more, so a second Release must do no harm.
    EXPECT_FALSE(page.IsSetUp());
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.Load(false));
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.Commit());
    EXPECT_EQ(Dialogs::kHotkeyPageFailure, page.AddItem(item));
    EXPECT_FALSE(page.PrepareMenu().addEnabled);
}

}  // namespace
