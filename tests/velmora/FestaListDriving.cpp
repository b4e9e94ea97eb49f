/*
 * Works the festival list window from outside the program, as a chain of steps: open it from the
 * popup menu, add a festival through the context menu and editor, then press OK. The functions
 * pass the window's handle along, so OpenFestivalList comes first. Controls are set by sent
 * messages, and the editor's disappearance is taken as its acceptance.
 */
#include "FestaListDriving.h"

#include "DialogDriving.h"
#include "Driver.h"
#include "FestaDialogIds.h"
#include "PopupMenus.h"

namespace VelmoraTest {
namespace {

const DWORD kWaitMs = 5000;
const int kFestivalsItem = 1;  // the popup menu's first item
const int kAddItem = 3;        // 优先显示, 编辑节日..., 添加节日...
const int kSolarKind = 1;      // the editor's kinds: 农历, 阳历, 按周

// Sent, not posted: each is handled before the next.
void Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    // The result is dropped: a target that does not answer in ten seconds shows up in the caller's
    // later checks.
    SendMessageTimeoutW(target, message, wParam, lParam, SMTO_NORMAL, 10000, nullptr);
}

}  // namespace

HWND OpenFestivalList(DWORD processId) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!ChooseMenuItem(processId, kFestivalsItem)) continue;
        if (HWND window = FindProcessWindow(processId, Dialogs::kFestaSettingsClass, 3000)) return window;
    }
    return nullptr;
}

std::vector<std::wstring> FestivalListLines(HWND window) {
    return Driver::ListViewTexts(Driver::FindControl(window, Dialogs::idLstFestas));
}

std::wstring SelectedFestivalLine(HWND window) {
    const int line = Driver::ListViewSelected(Driver::FindControl(window, Dialogs::idLstFestas));
    const std::vector<std::wstring> lines = FestivalListLines(window);
    // The selection and the lines are read by separate calls, so the index is checked against the
    // lines before use; -1 for no selection gives an empty text.
    return line >= 0 && line < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line)] : L"";
}

std::wstring AddSolarFestival(DWORD processId, HWND window, const wchar_t* name, int month, int day) {
    RECT list = {};
    GetWindowRect(Driver::FindControl(window, Dialogs::idLstFestas), &list);
    // The point lies just inside the list's top left corner, on its first line. Failures of the
    // helper itself come back in parentheses, since an empty text means success.
    if (!ChooseContextItem(processId, {list.left + 20, list.top + 5}, kAddItem)) return L"(no context menu)";
    HWND editor = FindProcessWindow(processId, Dialogs::kFestaEditClass, kWaitMs);
    if (!editor) return L"(no editor)";
    auto control = [editor](int id) { return Driver::FindControl(editor, id); };
    Send(control(Dialogs::idTxtFestaName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    Send(control(Dialogs::idCmbFestaType), CB_SETCURSEL, kSolarKind, 0);
    // Combo indexes start at 0, so November 11 is sent as 10 and 10.
    Send(control(Dialogs::idCmbMonth), CB_SETCURSEL, static_cast<WPARAM>(month - 1), 0);
    Send(control(Dialogs::idCmbDay), CB_SETCURSEL, static_cast<WPARAM>(day - 1), 0);
    Send(control(Dialogs::idFestaEditOk), BM_CLICK, 0, 0);
    if (Driver::WaitUntilHidden(editor, kWaitMs)) return L"";
    // The message is read before Cancel, which is pressed so that a refused editor does not stay
    // open over the list.
    const std::wstring said = Driver::WindowText(control(Dialogs::idLblErrMsg));
    Send(control(Dialogs::idFestaEditCancel), BM_CLICK, 0, 0);
    return said.empty() ? L"(the editor stayed)" : said;
}

bool AcceptFestivalList(HWND window) {
    Send(Driver::FindControl(window, Dialogs::idFestaOk), BM_CLICK, 0, 0);
    return Driver::WaitUntilHidden(window, kWaitMs);
}

}  // namespace VelmoraTest
