/*
 * Carries out the settings dialog's operations by lending a controller two adapters: one fills and
 * reads the page controls, the other forwards results to the main program's callbacks. Loading
 * fills the pages and then starts the preview; a timer tick or OK runs the controller's apply step
 * with both adapters, and undo takes the same pair. Dialog, callbacks, controller and adapters are
 * file-wide objects, so the code serves one settings dialog at a time. Pages switch only once the
 * controller counts as loaded, unless the switch is forced.
 */
#include "frmSettingsMain.h"

#include <commctrl.h>

#include <set>

#include "Actions.h"
#include "ComCoreLink.h"
#include "CoreInit.h"
#include "DialogParts.h"
#include "FontColors.h"
#include "Form.h"
#include "GDIPlusCachedImageDef.h"
#include "SettingsDialogIds.h"
#include "SettingsHotkeyPage.h"
#include "SettingsListRenders.h"
#include "Twips.h"
#include "WindowsVer.h"

namespace Dialogs {
namespace {

// A page's index here is also its line in the icon column, its place in the image list of
// SetUpPageList and its offset from idFrameSettings0, so all four orders must change together,
// along with kPageCount.
const wchar_t* const kPageNames[] = {L"常规", L"颜色", L"字体", L"可见性", L"热键"};
const int kPageCount = 5;

SettingsDialog g_dialog;
SettingsHost g_host = {};
SettingsController g_controller;

HWND Control(int id) { return g_dialog.Control(id); }
HWND Window() { return g_dialog.Window(); }

bool IsChecked(int id) { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void SetChecked(int id, bool on) { SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

// Cuts the program's own path at its last slash, so C:\Apps\a.exe gives C:\Apps. A path with no
// slash, such as the empty one after a failed call, gives an empty folder.
std::wstring FlagsPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    const size_t slash = folder.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
    return SettingsFlagsPath(folder);
}

void ShowMessage(const std::wstring& text) { CoreClient::ShowMsgBox(Window(), text, MB_OK); }

// LB_SETCURSEL sends the parent no selection notice, so whoever moves the selection here must also
// show the page, as ShowPage does.
void SelectPageItem(int index) { SendMessageW(Control(idLstMain), LB_SETCURSEL, index, 0); }

// Selects in the box the entry equal (case and all) to its text.
int FindExact(HWND combo, const std::wstring& text) {
    // CB_FINDSTRINGEXACT ignores case, so the entries are compared one by one; "arial" does not
    // find "Arial". The result is the entry's index, or -1.
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        if (length < 0 || static_cast<size_t>(length) != text.size()) continue;
        // CB_GETLBTEXT also writes a closing null, so the buffer gets one character more than the
        // text; the resize cuts it off again before the comparison.
        std::wstring entry(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&entry[0]));
        entry.resize(static_cast<size_t>(length));
        if (entry == text) return i;
    }
    return -1;
}

void SelectFontNames(const CoreClient::FontColorDesc& colors) {
    HWND chinese = Control(idCmbCHIFont), date = Control(idCmbDateFont);
    const std::wstring chineseName = Velmora::ClampFontName(colors.m_strCHIFontName);
    const std::wstring dateName = Velmora::ClampFontName(colors.m_strFontName);
    // The names go in as plain text first, so a font that is not in the list still shows and can
    // still be read back. Before the boxes are filled, this text is all they hold.
    SetWindowTextW(chinese, chineseName.c_str());
    SetWindowTextW(date, dateName.c_str());
    // Both boxes are filled from one set of names, so differing counts mean that a list is
    // incomplete; the names then stay as text with no entry selected.
    if (SendMessageW(chinese, CB_GETCOUNT, 0, 0) != SendMessageW(date, CB_GETCOUNT, 0, 0)) return;
    const int chineseAt = FindExact(chinese, chineseName), dateAt = FindExact(date, dateName);
    if (chineseAt >= 0) SendMessageW(chinese, CB_SETCURSEL, chineseAt, 0);
    if (dateAt >= 0) SendMessageW(date, CB_SETCURSEL, dateAt, 0);
}

// The enumeration may report a name once for each character set; the set keeps it once and in
// sorted order. Returning 0 instead of 1 would end the enumeration.
int CALLBACK CollectFontName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    reinterpret_cast<std::set<std::wstring>*>(names)->insert(TrimFontText(font->lfFaceName));
    return 1;
}

// ---- the pages and lists as the module state sees them -----------------------------------

class WindowParts : public SettingsParts, public SettingsPages {
public:
    Status SetUpPageList() override {
        HWND list = Control(idLstMain);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (const wchar_t* name : kPageNames) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        const std::vector<int32_t> images = {ImageCache::lngImgGeneral, ImageCache::lngImgColor, ImageCache::lngImgFont,
                                             ImageCache::lngImgOrder, ImageCache::lngImgHotKey};
        // Without the callback the style counts as not flat, and the renderer gets 5.
        const bool flat = g_host.isFlatStyle && g_host.isFlatStyle();
        Status status = InitPageListRender(list, images, Control(idFrameMainList), flat ? 0 : 5);
        if (status != 0) return status;
        SelectPageItem(0);
        // Forced, so that the first page shows even while the controller does not yet count as
        // loaded.
        ShowSettingsPage(0, true);
        return 0;
    }
    void ReleasePageList() override {
        ReleasePageListRender();
        SendMessageW(Control(idLstMain), LB_RESETCONTENT, 0, 0);
    }
    Status SetUpColorList(bool commonOnly, const CoreClient::FontColorDesc& colors,
                          const uint32_t (&custom)[kCustomColorCount]) override {
        HWND list = Control(idLstColors);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (const ColorItem* item : ColorListItems(commonOnly))
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->text));
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        m_colorTooltip = ColorListTooltip(commonOnly);
        // Texts and colours are both chosen by commonOnly, so that line i and colour i belong to
        // the same item. If the renderer fails, the lines are removed again rather than left
        // without colours.
        Status status = InitColorListRender(list, ColorListColors(colors, commonOnly), custom, Control(idFrameSettings1));
        if (status != 0) SendMessageW(list, LB_RESETCONTENT, 0, 0);
        return status;
    }
    void ReadCustomColors(uint32_t (&custom)[kCustomColorCount]) override { GetCustomColors(custom); }
    void ReleaseColorList() override {
        ReleaseColorListRender();
        SendMessageW(Control(idLstColors), LB_RESETCONTENT, 0, 0);
    }
    Status FillPriorityList(const std::wstring& order, const std::wstring& enable) override {
        Status status = Dialogs::FillPriorityList(Control(idLstPriority), order, enable);
        if (status == 0) ListView_SetItemState(Control(idLstPriority), 0, LVIS_SELECTED | LVIS_FOCUSED,
                                               LVIS_SELECTED | LVIS_FOCUSED);
        return status;
    }
    // The namespace qualifier matters: without it the method would call itself without end. The
    // same goes for the other forwarding methods here that share name and parameters with a
    // function of the namespace.
    void EmptyPriorityList() override { Dialogs::EmptyPriorityList(); }
    void SetAllPrioritiesEnabled(bool enabled) override { Dialogs::SetAllPrioritiesEnabled(enabled); }
    void FillGeneralPage(const GeneralChecks& checks) override {
        // The wording of the first check box depends on the Windows version, so it is set at each
        // fill. BM_SETCHECK sends no click notice, so filling the page does not look like input
        // from the user.
        const CoreClient::WindowsVersion version = CoreClient::GetWindowsVersion();
        SetWindowTextW(Control(idChkAtDesktop), AtDesktopCaption(version.major, version.minor));
        SetChecked(idChkAtDesktop, checks.atDesktop);
        SetChecked(idChkShadowUse, checks.shadow);
        SetChecked(idChkWestWeekNumUse, checks.westWeekNum);
        SetChecked(idChkRelayFestaFirst, checks.relayFirst);
        SetChecked(idChkEnableEdgeArrow, checks.edgeArrow);
        SetChecked(idChkShowSysTrayIcon, checks.trayIcon);
    }
    void SelectFonts(const CoreClient::FontColorDesc& colors) override { SelectFontNames(colors); }
    void ClearFontPage() override {
        g_dialog.ShowFieldError(idLblFontErrMsg, L"", 0);
        SendMessageW(Control(idCmbCHIFont), CB_RESETCONTENT, 0, 0);
        SendMessageW(Control(idCmbDateFont), CB_RESETCONTENT, 0, 0);
        SetWindowTextW(Control(idCmbCHIFont), L"");
        SetWindowTextW(Control(idCmbDateFont), L"");
    }
    Status SetUpHotkeyPage() override {
        return InitHotkeyPage(Control(idLstHotkeys), Control(idLblHotErrMsg), Control(idFrameSettings4));
    }
    Status LoadHotkeyPage(bool shippedDefaults) override { return Dialogs::LoadHotkeyPage(shippedDefaults); }
    void ClearHotkeyPage() override { Dialogs::ClearHotkeyPage(); }
    void ReleaseHotkeyPage() override { Dialogs::ReleaseHotkeyPage(); }

    // SettingsPages
    GeneralChecks ReadGeneralChecks() override {
        GeneralChecks checks;
        checks.atDesktop = IsChecked(idChkAtDesktop);
        checks.shadow = IsChecked(idChkShadowUse);
        checks.westWeekNum = IsChecked(idChkWestWeekNumUse);
        checks.relayFirst = IsChecked(idChkRelayFestaFirst);
        checks.edgeArrow = IsChecked(idChkEnableEdgeArrow);
        checks.trayIcon = IsChecked(idChkShowSysTrayIcon);
        return checks;
    }
    Status ReadColorList(CoreClient::FontColorDesc& colors) override {
        // The mode must be the one the list was filled with, as it decides how many lines there
        // are and which item each stands for.
        const bool commonOnly = g_controller.Flags().commonOnly;
        const size_t count = ColorListItems(commonOnly).size();
        std::vector<uint32_t> values(count);
        for (size_t i = 0; i < count; ++i) {
            // The renderer counts its items from 1: for three lines it is asked for 1, 2 and 3,
            // which land in values 0, 1 and 2. Nothing is stored until all are read, so a failure
            // leaves the caller's colours as they were.
            Status status = GetColorItem(static_cast<int>(i) + 1, values[i]);
            if (status != 0) return status;
        }
        StoreColorListColors(values, commonOnly, colors);
        return 0;
    }
    FontNames ReadFontNames() override {
        FontNames names;
        // Tells the controller whether the boxes were ever filled with fonts, which does not
        // happen until the font page is first shown.
        names.filled = g_controller.FontPageFilled();
        names.chinese = Forms::WindowText(Control(idCmbCHIFont));
        names.date = Forms::WindowText(Control(idCmbDateFont));
        return names;
    }
    void ShowFontFault(FontFault fault) override {
        if (fault == FontFault::None) {
            g_dialog.ShowFieldError(idLblFontErrMsg, L"", 0);
            return;
        }
        // The page comes up before the error is set, so the label and the box at fault are in
        // view. A fault other than the empty Chinese name is laid to the date box.
        ShowPage(kFontPage);
        g_dialog.ShowFieldError(idLblFontErrMsg, FontFaultText(fault),
                                fault == FontFault::ChineseEmpty ? idCmbCHIFont : idCmbDateFont);
    }
    Status ReadPriorityTexts(std::wstring& order, std::wstring& enable) override {
        Status status = GetPriorityOrderText(order);
        return status != 0 ? status : GetPriorityEnableText(enable);
    }
    Status CommitHotkeys() override { return CommitHotkeyPage(); }
    void ShowPage(int index) override {
        SelectPageItem(index);
        ShowSettingsPage(index, false);
    }
    void ShowMessage(const std::wstring& text) override { Dialogs::ShowMessage(text); }

    const wchar_t* ColorTooltip() const { return m_colorTooltip; }

private:
    const wchar_t* m_colorTooltip = L"";
};

class MainProgram : public SettingsMainView {
public:
    // With no callback the program counts as not locked.
    bool IsLocked() override { return g_host.isLocked && g_host.isLocked(); }
    uint32_t DisplayWidthTwips() override {
        RECT rect = {};
        // A width of 0 means that there is no callback or that the window's rectangle could not be
        // read.
        if (!g_host.mainWindow || !GetWindowRect(g_host.mainWindow(), &rect)) return 0;
        return static_cast<uint32_t>(Forms::PixelsToTwipsX(rect.right - rect.left));
    }
    // A preview passes on only the colours and fonts, the enable list and the redraw; the edge
    // arrow, control panel and tray icon wait for OK. The month is redrawn after colours and
    // enable list are set, so that it is drawn with the new values.
    void ApplyToMain(const CoreClient::DisplayStatus& status, const CoreClient::AppConfig& config, bool preview) override {
        if (!preview) {
            if (g_host.setEdgeArrowEnabled) g_host.setEdgeArrowEnabled(config.m_blEnableEdgeArrow != 0);
            if (g_host.applyFontColorDesc) g_host.applyFontColorDesc(status.m_stFontColorDesc);
            if (g_host.reattachCtrlPanel) g_host.reattachCtrlPanel();
            if (g_host.setFlatTrayIcon) g_host.setFlatTrayIcon(config.m_blFlatTrayIconUse != 0);
            if (g_host.setTrayIconVisible) g_host.setTrayIconVisible(config.m_blShowSysTrayIcon != 0);
            // The tray icon may have been the way back from lock mode: choose it again.
            if (g_host.chooseUnlockMethod) g_host.chooseUnlockMethod();
        } else if (g_host.applyFontColorDesc) {
            g_host.applyFontColorDesc(status.m_stFontColorDesc);
        }
        if (g_host.applyFestaEnableList) g_host.applyFestaEnableList(status);
        if (g_host.redrawMonthView) g_host.redrawMonthView();
        if (g_host.rescaleMainWindow) g_host.rescaleMainWindow();
    }
    void ApplyHotkeyCommit(const CoreClient::DisplayStatus& status) override { Dialogs::ApplyHotkeyCommit(status); }
};

WindowParts g_parts;
MainProgram g_main;

// A fresh StreamData object of the core for the flags file, or none (the defaults then).
struct FlagsStream {
    FlagsStream() : object(CoreClient::NewStreamData()), stream(object.Get()) {}
    CoreClient::CoreStream* Get() { return object ? &stream : nullptr; }
    // Must stay declared before the stream: members are initialised in this order, and the stream
    // is built from the pointer held here.
    Calendar::ComRef<IStreamData> object;
    CoreClient::ComStream stream;
};

}  // namespace

SettingsDialog& TheSettingsDialog() { return g_dialog; }
const SettingsHost& TheSettingsHost() { return g_host; }
SettingsController& TheSettingsController() { return g_controller; }
void SetSettingsHost(const SettingsHost& host) { g_host = host; }

Status LoadSettings() {
    // A second call while loaded succeeds without filling the pages again, so changes not yet
    // saved stay as they are.
    if (g_controller.Loaded()) return 0;
    FlagsStream bytes;
    Status status = g_controller.Load(g_parts, FlagsPath(), bytes.Get());
    if (status != 0) return status;
    StartPreview();
    return 0;
}

void UnloadSettings() {
    FlagsStream bytes;
    g_controller.Unload(g_parts, FlagsPath(), bytes.Get());
    // Ends a preview still counting down, which would otherwise go on ticking with no pages
    // loaded.
    if (Window()) KillTimer(Window(), kPreviewTimerId);
}

// Has the controller refill the pages with the defaults and previews them. On failure the user
// sees the status number and no new preview starts.
Status ResetSettings() {
    Status status = g_controller.Reset(g_parts);
    if (status != 0) {
        ShowMessage(L"加载默认配置失败,错误码:" + std::to_wstring(status));
        return status;
    }
    StartPreview();
    return 0;
}

void ShowSettingsPage(int index, bool force) {
    if (!g_controller.Loaded() && !force) return;
    const LRESULT items = SendMessageW(Control(idLstMain), LB_GETCOUNT, 0, 0);
    // The index must also lie within the list's current lines: while the list is empty the count
    // is 0, and even page 0 is refused.
    if (index < 0 || index >= kPageCount || index >= items) return;
    if (index == kFontPage && !g_controller.FontPageFilled()) FillFontPage();
    // Relies on consecutive frame ids: index 2 shows idFrameSettings0 + 2 and hides the other
    // four.
    for (int page = 0; page < kPageCount; ++page)
        ShowWindow(Control(idFrameSettings0 + page), page == index ? SW_SHOW : SW_HIDE);
    // Index 1, for example, gives "松岩月笺:颜色设置".
    const std::wstring caption = std::wstring(L"松岩月笺:") + kPageNames[index] + L"设置";
    SetWindowTextW(Window(), caption.c_str());
}

void FillFontPage() {
    g_dialog.ShowFieldError(idLblFontErrMsg, L"", 0);
    HWND chinese = Control(idCmbCHIFont), date = Control(idCmbDateFont);
    SendMessageW(chinese, CB_RESETCONTENT, 0, 0);
    SendMessageW(date, CB_RESETCONTENT, 0, 0);
    std::set<std::wstring> names;
    HDC screen = GetDC(nullptr);
    LOGFONTW all = {};
    // DEFAULT_CHARSET together with the empty face name asks for the fonts of all character sets.
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen, &all, CollectFontName, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, screen);
    for (const std::wstring& name : names) {
        // A name made up of blanks is empty after trimming and gets no entry.
        if (name.empty()) continue;
        SendMessageW(chinese, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageW(date, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    // Resetting a box also clears its text, so the names are set again here, once the entries
    // exist. They come from the working settings, which include changes not yet saved.
    SelectFontNames(g_controller.Session().Working().m_stFontColorDesc);
    g_controller.SetFontPageFilled();
}

Status ApplySettings(bool preview) {
    // At OK the timer stops first, so that no waiting preview follows the final apply. In a
    // preview OnPreviewTimer has already dealt with the timer.
    if (!preview && Window()) KillTimer(Window(), kPreviewTimerId);
    return g_controller.Apply(preview, g_parts, g_main);
}

void StartPreview() {
    if (!g_controller.Loaded() || !Window()) return;
    g_controller.StartPreview();
    // Setting a timer whose id is already running replaces it, so another change during the wait
    // starts the interval anew and no second timer arises.
    SetTimer(Window(), kPreviewTimerId, PreviewCounter::kIntervalMs, nullptr);
}

void OnPreviewTimer() {
    // The controller counts the ticks and says when to apply, so a tick may pass without effect.
    // Whether the timer is still needed can be asked only after this tick has been counted.
    const bool apply = g_controller.PreviewTick();
    if (!g_controller.PreviewPending()) KillTimer(Window(), kPreviewTimerId);
    if (apply) ApplySettings(true);
}

void UndoPreview() {
    // The timer stops before the undo, so that no later tick previews the discarded changes again.
    if (Window()) KillTimer(Window(), kPreviewTimerId);
    g_controller.Undo(g_parts, g_main);
}

void SwitchColorMode() {
    // The adapter goes in twice because it serves as both interfaces, the one that fills the list
    // and the one that reads it.
    if (!g_controller.SwitchColorMode(g_parts, g_parts)) ShowMessage(L"无法切换指定色彩项到当前列表");
}

void BatchEnablePriority() { g_controller.BatchEnable(g_parts); }

}  // namespace Dialogs
