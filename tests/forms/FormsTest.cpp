// The forms layer in its own process: forms made from their control tables, tick-counting
// timers and the dialog conventions (Display, the close box, the red error label).
#include <gtest/gtest.h>

#include "Dialog.h"
#include "Form.h"
#include "TickTimer.h"
#include "Twips.h"

namespace {

// RegisterTestClass() and kSpec both use this name, so the form's windows reach DialogProc.
const wchar_t kTestFormClass[] = L"FormsTest.Form";

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Safe to call from each test and each Open(): the flag is set only when RegisterClassW succeeds,
// so a failed call is tried again and a successful one is not repeated, which Windows would refuse
// for a name already taken.
void RegisterTestClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSW form = {};
    form.lpfnWndProc = DialogProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.lpszClassName = kTestFormClass;
    registered = RegisterClassW(&form) != 0;
}

// Returns as soon as the queue is empty, so it handles what a close has posted without waiting for
// anything further.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

enum { kName = 10, kNameError = 11, kGroup = 12, kInGroup = 13 };

// The size is in twips and covers the whole window, frame included, as the first test compares it
// with GetWindowRect. At 15 twips per pixel it would be 300 by 200 pixels.
const Forms::FormSpec kSpec = {kTestFormClass, L"form", 4500, 3000, Forms::kDialogStyle, Forms::kDialogExStyle};

// After the class name come the control's id, its parent's id (0 for the form itself), then left,
// top, width and height in twips. kNameError lacks WS_VISIBLE, so it starts hidden. kInGroup sits
// inside kGroup, so its 120, 240 counts from the group's corner at 90, 1100, which is 210, 1340 in
// the form.
Forms::ControlTable Table() {
    return {
        {L"EDIT", kName, 0, 150, 300, 1500, 300, L"", WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, nullptr},
        {L"STATIC", kNameError, 0, 150, 700, 3000, 255, L"", 0, 0, nullptr},
        {L"BUTTON", kGroup, 0, 90, 1100, 4000, 1500, L"group", WS_VISIBLE | BS_GROUPBOX, 0, nullptr},
        {L"STATIC", kInGroup, kGroup, 120, 240, 1200, 255, L"inside", WS_VISIBLE, 0, nullptr},
    };
}

// Counts the calls of the two hooks, so that a test can tell a dialog made anew from one merely
// shown again.
class TestDialog : public Forms::Dialog {
public:
    explicit TestDialog(OnClose onClose) : Dialog(onClose) {}
    int opened = 0, closing = 0;

protected:
    // Passing this as the last argument lets DialogProc find the dialog when the window is
    // created. A result of 0 means success.
    DWORD Open() override {
        ++opened;
        RegisterTestClass();
        return m_form.Create(kSpec, Table(), GetModuleHandleW(nullptr), this);
    }
    void OnClosing() override { ++closing; }
};

// WM_NCCREATE stores the dialog pointer in the window, and later messages read it back. Messages
// that come before it, and forms created with a null owner, find no pointer and get the default
// handling.
LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* dialog = reinterpret_cast<Forms::Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    LRESULT result = 0;
    // A true return means the message is fully dealt with and result is the answer; otherwise
    // DefWindowProcW must still see it.
    if (dialog && dialog->HandleCommonMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST(Forms, AFormIsMadeFromItsTableInTwipsConvertedPerAxis) {
    RegisterTestClass();
    Forms::Form form;
    ASSERT_EQ(0u, form.Create(kSpec, Table(), GetModuleHandleW(nullptr), nullptr));
    RECT outer;
    GetWindowRect(form.Window(), &outer);
    EXPECT_EQ(Forms::TwipsToPixelsX(4500), outer.right - outer.left);
    EXPECT_EQ(Forms::TwipsToPixelsY(3000), outer.bottom - outer.top);

    // The numbers repeat the rows of Table(), so a change there must be made here too.
    struct Case {
        int id;
        int left, top, width, height;  // twips, in the parent's client area
        HWND parent;
    } cases[] = {
        {kName, 150, 300, 1500, 300, form.Window()},
        {kNameError, 150, 700, 3000, 255, form.Window()},
        {kInGroup, 120, 240, 1200, 255, form.Control(kGroup)},
    };
    for (const Case& c : cases) {
        HWND control = form.Control(c.id);
        ASSERT_NE(nullptr, control) << c.id;
        EXPECT_EQ(c.id, GetDlgCtrlID(control));
        EXPECT_EQ(c.parent, GetParent(control)) << c.id;
        RECT rect;
        GetWindowRect(control, &rect);
        // GetWindowRect gives screen coordinates. The RECT is mapped as two points into the
        // parent's client area, where the table's positions are measured.
        MapWindowPoints(nullptr, c.parent, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(Forms::TwipsToPixelsX(c.left), rect.left) << c.id;
        EXPECT_EQ(Forms::TwipsToPixelsY(c.top), rect.top) << c.id;
        EXPECT_EQ(Forms::TwipsToPixelsX(c.width), rect.right - rect.left) << c.id;
        EXPECT_EQ(Forms::TwipsToPixelsY(c.height), rect.bottom - rect.top) << c.id;
    }
    EXPECT_EQ(nullptr, form.Control(999));
    EXPECT_EQ(nullptr, form.Label(kName));  // a plain control is no label
    form.Destroy();
    EXPECT_EQ(nullptr, form.Window());
}

// The added row asks for parent 77, which no row defines. The rows before it are valid, so the
// test shows that one bad row leaves neither a window nor any of the good controls behind.
TEST(Forms, ATableThatNamesAnUnknownParentMakesNoForm) {
    RegisterTestClass();
    Forms::ControlTable table = Table();
    table.push_back({L"STATIC", 50, 77, 0, 0, 100, 100, L"", 0, 0, nullptr});
    Forms::Form form;
    EXPECT_NE(0u, form.Create(kSpec, table, GetModuleHandleW(nullptr), nullptr));
    EXPECT_EQ(nullptr, form.Window());
    EXPECT_EQ(nullptr, form.Control(kName));
}

// The round trip starts from whole pixels because the other direction can lose a remainder: at 15
// twips per pixel, 7 pixels are 105 twips and come back as 7, but 100 twips are no whole number of
// pixels.
TEST(Forms, TwipsAndPixelsConvertBackAndForth) {
    EXPECT_GT(Forms::TwipsPerPixelX(), 0);
    EXPECT_GT(Forms::TwipsPerPixelY(), 0);
    for (int pixels : {0, 1, 7, 313, 1280})
        EXPECT_EQ(pixels, Forms::TwipsToPixelsX(Forms::PixelsToTwipsX(pixels))) << pixels;
    for (int pixels : {0, 1, 9, 225, 1024})
        EXPECT_EQ(pixels, Forms::TwipsToPixelsY(Forms::PixelsToTwipsY(pixels))) << pixels;
}

// The timer has id 7 and acts on its third tick. The ticks are direct calls of OnTimer, and no
// messages are pumped meanwhile, so real timer messages cannot disturb the count.
TEST(Forms, ATickTimerActsOnItsNthTickOnceAndARestartCountsAgain) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    Forms::TickTimer timer(7, 10, 3);
    ASSERT_TRUE(timer.Start(window));
    EXPECT_FALSE(timer.OnTimer(8)) << "another timer's tick";
    EXPECT_FALSE(timer.OnTimer(7));
    EXPECT_FALSE(timer.OnTimer(7));
    EXPECT_TRUE(timer.OnTimer(7));
    EXPECT_FALSE(timer.Running());
    EXPECT_FALSE(timer.OnTimer(7)) << "a stopped timer acts again";
    ASSERT_TRUE(timer.Start(window));
    EXPECT_FALSE(timer.OnTimer(7));
    // One tick has been counted since the last start. Were it kept, the second call below would
    // already act; after the reset it takes three again.
    ASSERT_TRUE(timer.Start(window));  // the restart resets the count
    EXPECT_FALSE(timer.OnTimer(7));
    EXPECT_FALSE(timer.OnTimer(7));
    EXPECT_TRUE(timer.OnTimer(7));
    DestroyWindow(window);
}

// Both kinds report closed after WM_CLOSE, but only Hide keeps the window. The next Display(-1)
// therefore leaves opened at 1 for Hide, while Destroy has to call Open() again and reaches 2.
TEST(Forms, DisplayOpensOnceAndTheCloseBoxClosesAsTheDialogKind) {
    struct Case {
        const char* what;
        Forms::Dialog::OnClose onClose;
        bool windowKept;
    } cases[] = {
        {"a modeless dialog is destroyed", Forms::Dialog::OnClose::Destroy, false},
        {"a modal editor is hidden", Forms::Dialog::OnClose::Hide, true},
    };
    for (const Case& c : cases) {
        TestDialog dialog(c.onClose);
        ASSERT_EQ(0u, dialog.Display(-1)) << c.what;
        HWND window = dialog.Window();
        ASSERT_NE(nullptr, window) << c.what;
        EXPECT_TRUE(dialog.IsOpen()) << c.what;
        ASSERT_EQ(0u, dialog.Display(-1)) << c.what;
        EXPECT_EQ(window, dialog.Window()) << c.what << ": an open dialog is only brought forward";
        EXPECT_EQ(1, dialog.opened) << c.what;
        EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

        // The handle was saved before the close, so IsWindow below can be asked about the old
        // window even when the dialog has let go of it.
        SendMessageW(window, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_FALSE(dialog.IsOpen()) << c.what;
        EXPECT_EQ(1, dialog.closing) << c.what;
        EXPECT_EQ(c.windowKept, IsWindow(window) != FALSE) << c.what;
        ASSERT_EQ(0u, dialog.Display(-1)) << c.what;
        EXPECT_EQ(c.windowKept ? 1 : 2, dialog.opened) << c.what;
        // Closes the dialog opened again above before its object goes out of scope, as the window
        // holds a pointer to it.
        dialog.Display(0);
    }
}

TEST(Forms, AnInputErrorShowsRedWithTheFocusOnTheFaultyControl) {
    TestDialog dialog(Forms::Dialog::OnClose::Destroy);
    ASSERT_EQ(0u, dialog.Display(-1));
    HWND label = dialog.Controls().Control(kNameError);
    EXPECT_FALSE(IsWindowVisible(label));
    // Puts the focus somewhere other than kName first, so that the later check proves
    // ShowFieldError moved it.
    SetFocus(dialog.Controls().Control(kGroup));
    dialog.ShowFieldError(kNameError, L"名称不能为空", kName);
    EXPECT_TRUE(IsWindowVisible(label));
    wchar_t text[32] = {};
    GetWindowTextW(label, text, 32);
    EXPECT_STREQ(L"名称不能为空", text);
    EXPECT_EQ(dialog.Controls().Control(kName), GetFocus());

    // Plays the part of the label asking its parent for colours. The text colour is set to black
    // beforehand, so kErrorColour can only come from the dialog's answer to the message.
    HDC dc = GetDC(label);
    SetTextColor(dc, RGB(0, 0, 0));
    SendMessageW(dialog.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(Forms::kErrorColour, GetTextColor(dc));
    ReleaseDC(label, dc);

    // An empty text takes the error away: the label is hidden again.
    dialog.ShowFieldError(kNameError, L"", kName);
    EXPECT_FALSE(IsWindowVisible(label));
    dialog.Display(0);
}
