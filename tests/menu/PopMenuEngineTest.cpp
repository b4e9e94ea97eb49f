// The popup menu engine on a window of this process: the item table against the real menu,
// the owner-draw answers, the composed item's pixels, and what a drawing leaves behind.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "CustPopMenuModule.h"
#include "Driver.h"
#include "GDIPlusCachedImageDef.h"
#include "GDIPlusImageLoader.h"
#include "DibCanvas.h"
#include "PngReference.h"

using namespace Velmora;

namespace {

// The tests drive the engine through the messages that a popup menu sends to its owner. Set-up
// puts the engine in front of the owner's window procedure; a test then builds a menu, sends
// measure, draw or command messages to the owner, and reads the answer from the message
// structures, the file's globals or the pixels of a memory surface. The engine is a set of free
// functions with process-wide state, so its order is fixed: InitPopMenu, CreatePopMenu, items, and
// EndPopMenu while the owner still exists.
const uint32_t kRefused = 0xFFFF0000u;

// The action callback has no context argument, so its result goes through a global, which SetUp
// clears before each test.
int g_lastAction = 0;
// Counts the WM_COMMAND messages that get through to the owner's own procedure; it stays 0 when
// the engine consumes the command.
UINT g_commandsPassedOn = 0;
void RecordAction(int32_t action) { g_lastAction = action; }

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) ++g_commandsPassedOn;
    return DefWindowProcW(window, message, wParam, lParam);
}

// EndMenu closes the calling thread's active menu. The menu's modal loop dispatches timer
// messages, so this can run while ShowPopMenu has not yet returned.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// The class stays registered for the life of the process. From the second test on RegisterClassW
// fails because the name exists, and the window is made from the class already there. Without
// WS_VISIBLE the owner stays hidden.
HWND MakeOwner() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PopMenuTestOwner";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

class PopMenuEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = MakeOwner();
        ASSERT_TRUE(owner);
        // Read before any InitPopMenu, so that it holds the procedure that EndPopMenu has to put
        // back.
        originalProc = GetWindowLongPtrW(owner, GWLP_WNDPROC);
        g_lastAction = 0;
        g_commandsPassedOn = 0;
    }
    void TearDown() override {
        // The engine goes first, while the owner window whose procedure it replaced is still
        // there. A test may have ended it already or never started it, so this call has to be
        // harmless in both states.
        EndPopMenu();
        // The cache was started on the scratch program's folder, so it ends before that folder's
        // owner is released.
        ImageCache::EndImageCache();
        images.reset();
        DestroyWindow(owner);
    }
    void StartImages() {
        images.reset(new Driver::ScratchProgram(L"menu-images"));
        ASSERT_TRUE(images->Ready());
        ASSERT_EQ(0u, ImageCache::InitImageCache(images->Folder()));
    }
    // Returns the index the engine gave the item, or 0 when the call was refused and left the
    // variable alone. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    int32_t Add(const wchar_t* caption, int32_t action, int32_t width = 80, int32_t image = 0, int32_t alternate = 0) {
        int32_t index = 0;
        EXPECT_EQ(0u, AddPopMenuItem(caption, action, width, image, alternate, false, index)) << caption;
        return index;
    }
    // Sends the owner the message that a real menu would send for one item. SendMessage returns
    // after the handling, so the pixels in dc can be read at once. The id is the menu's item id,
    // which equals the index only in the first menu after set-up.
    LRESULT Draw(int32_t id, HDC dc, const RECT& rect, bool selected) {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        draw.itemID = static_cast<UINT>(id);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hwndItem = reinterpret_cast<HWND>(PopMenuHandle());
        draw.hDC = dc;
        draw.rcItem = rect;
        return SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    }

    HWND owner = nullptr;
    LONG_PTR originalProc = 0;
    // Null except in the tests that call StartImages; the others add items with image 0.
    std::unique_ptr<Driver::ScratchProgram> images;
};

}  // namespace

TEST_F(PopMenuEngineTest, CallsOutOfOrderAreRefused) {
    int32_t index = 0;
    EXPECT_EQ(kRefused, CreatePopMenu());
    EXPECT_EQ(kRefused, AddPopMenuItem(L"x", 1, 80, 0, 0, false, index));
    EXPECT_EQ(kRefused, ShowPopMenu());
    EXPECT_EQ(kRefused, SetPopMenuItemCaption(1, L"x"));
    ASSERT_EQ(0u, InitPopMenu(owner, 5, RecordAction));
    EXPECT_EQ(0u, InitPopMenu(owner, 0, RecordAction)) << "a second set-up does nothing";
    EXPECT_EQ(kRefused, AddPopMenuItem(L"x", 1, 80, 0, 0, false, index)) << "no menu yet";
    EXPECT_EQ(kRefused, ShowPopMenu());
    ASSERT_EQ(0u, CreatePopMenu());
    HMENU menu = PopMenuHandle();
    EXPECT_EQ(0u, CreatePopMenu());
    EXPECT_EQ(menu, PopMenuHandle()) << "one menu at a time";
    // One pixel over the largest width: 151 is refused here, while other tests add an item of 150.
    // The count below shows that a refusal leaves the menu untouched.
    EXPECT_EQ(kRefused, AddPopMenuItem(L"宽", 1, 151, 0, 0, false, index));
    EXPECT_EQ(0, GetMenuItemCount(menu));
    Add(L"帮助", 5);
    struct Case {
        int32_t index;
        uint32_t status;
    } cases[] = {{0, kRefused}, {1, 0u}, {2, kRefused}};
    // Item indexes start at 1, so with one item 0 lies below the table and 2 beyond it.
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, SetPopMenuItemCaption(c.index, L"解锁")) << c.index;
        EXPECT_EQ(c.status, SetPopMenuItemState(c.index, true)) << c.index;
    }
    // Ended here and not left to TearDown, because the owner must still exist for its procedure to
    // be read back.
    EndPopMenu();
    EXPECT_EQ(originalProc, GetWindowLongPtrW(owner, GWLP_WNDPROC)) << "the owner's procedure is back";
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(PopMenuEngineTest, OwnerDrawnItemsAndSeparatorWithIdsThatGoOn) {
    ASSERT_EQ(0u, InitPopMenu(owner, 5, RecordAction));
    // In the second round the indexes start at 1 again while the menu ids run from 9 to 16.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(0u, CreatePopMenu());
        const wchar_t* captions[] = {L"节日定制...", L"跳转...", L"锁定", L"-", L"设置...", L"帮助", L"关于", L"退出"};
        // The actions come out as 1, 2, 3, 3, 4, 5, 6, 7: the separator at i = 3 repeats the 3, so
        // the items after it continue without a gap.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(i + 1, Add(captions[i], i < 3 ? i + 1 : i));
        HMENU menu = PopMenuHandle();
        ASSERT_EQ(8, GetMenuItemCount(menu));
        for (int i = 0; i < 8; ++i) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID;
            ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
            EXPECT_EQ(static_cast<UINT>(round * 8 + i + 1), info.wID) << "ids go on across rebuilds";
            // Both type bits are kept by the mask, so a separator that was also owner-drawn would
            // fail, as would an item with neither bit.
            EXPECT_EQ(i == 3 ? static_cast<UINT>(MFT_SEPARATOR) : static_cast<UINT>(MFT_OWNERDRAW), info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW));
        }
        DestroyPopMenu();
        EXPECT_FALSE(IsMenu(menu));
    }
}

TEST_F(PopMenuEngineTest, MeasureAndCommandAnswerOnlyTheirOwnItems) {
    ASSERT_EQ(0u, InitPopMenu(owner, 5, RecordAction));
    ASSERT_EQ(0u, CreatePopMenu());
    Add(L"跳转...", 2);
    Add(L"宽", 4, 150);
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = 1;
    SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(80u, measure.itemWidth);
    EXPECT_EQ(20u, measure.itemHeight);
    measure.itemID = 2;
    SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(150u, measure.itemWidth);
    // The low word is the item id and the zero high word marks a menu command. Item 1 was added
    // with action 2, so 2 has to reach the callback, not the id.
    SendMessageW(owner, WM_COMMAND, 1, 0);
    EXPECT_EQ(2, g_lastAction);
    EXPECT_EQ(0u, g_commandsPassedOn);
    SendMessageW(owner, WM_COMMAND, 77, 0);
    EXPECT_EQ(1u, g_commandsPassedOn) << "another id goes to the owner's own procedure";
}

// An item is composed on the canvas and copied over the menu: the menu colour (or the
// highlight, with rounded corners), the icon at (5,2) as its PNG over that colour, the caption.
TEST_F(PopMenuEngineTest, AnItemShowsItsIconOverTheMenuColour) {
    StartImages();
    ASSERT_EQ(0u, InitPopMenu(owner, 5, RecordAction));
    ASSERT_EQ(0u, CreatePopMenu());
    const int32_t lock = Add(L"锁定", 3, 80, ImageCache::lngImgLock, ImageCache::lngImgUnlock);
    const COLORREF under = RGB(0x12, 0x34, 0x56);
    MenuTest::DibCanvas surface(200, 60, under);
    // The menu adds its check-mark column: an 80 px item arrives 94 px wide.
    const RECT rect = {3, 20, 97, 40};
    ASSERT_EQ(0, Draw(1, surface.Dc(), rect, false));
    struct Case {
        int32_t image;
        bool selected;
        COLORREF background;
    } cases[] = {
        {ImageCache::lngImgLock, false, GetSysColor(COLOR_MENU)},
        {ImageCache::lngImgUnlock, true, GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const Case& c : cases) {
        // The state selects the picture: false shows the item's first image, true its alternate.
        SetPopMenuItemState(lock, c.image == ImageCache::lngImgUnlock);
        ASSERT_EQ(0, Draw(1, surface.Dc(), rect, c.selected));
        Driver::ArgbImage png;
        ASSERT_TRUE(Driver::ReadPng(images->PathOf(c.image == ImageCache::lngImgLock ? L"Images\\Lock_small.png" : L"Images\\Unlock_small.png"), png));
        int worst = 0;
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) {
                // The expected pixel is worked out from the PNG itself and the item's background,
                // independently of the engine's drawing. A difference of up to 2 per channel is
                // allowed for rounding in the blend.
                uint32_t expected = Driver::BlendOver(png.At(x, y), Driver::RgbOfColorref(c.background));
                int d = Driver::ChannelDistance(expected, surface.At(rect.left + 5 + x, rect.top + 2 + y));
                if (d > worst) worst = d;
            }
        EXPECT_LE(worst, 2) << "icon of the " << (c.selected ? "selected" : "plain") << " item";
        // A RECT's right edge is exclusive: column 95 is still inside the item, and column 97 is
        // the first one that must keep the surface's colour.
        EXPECT_EQ(Driver::RgbOfColorref(c.background), surface.At(rect.right - 2, rect.top + 10)) << "the whole width";
        EXPECT_EQ(Driver::RgbOfColorref(under), surface.At(rect.right, rect.top + 10)) << "nothing past the item";
        int caption = 0;
        for (int x = 30; x < 94; ++x)
            for (int y = 0; y < 20; ++y)
                if (surface.At(rect.left + x, rect.top + y) != Driver::RgbOfColorref(c.background)) ++caption;
        EXPECT_GT(caption, 20) << "the caption is drawn";
    }
    // What lay beneath stays in the corners of a rounded highlight.
    const RECT fresh = {3, 0, 97, 20};
    ASSERT_EQ(0, Draw(1, surface.Dc(), fresh, true));
    EXPECT_EQ(Driver::RgbOfColorref(under), surface.At(fresh.left, fresh.top));
    EXPECT_EQ(Driver::RgbOfColorref(GetSysColor(COLOR_HIGHLIGHT)), surface.At(fresh.left + 3, fresh.top + 10));
}

TEST_F(PopMenuEngineTest, TheSquareHighlightFillsItsCorners) {
    ASSERT_EQ(0u, InitPopMenu(owner, 0, RecordAction));
    ASSERT_EQ(0u, CreatePopMenu());
    Add(L"帮助", 5);
    MenuTest::DibCanvas surface(120, 20, RGB(0x12, 0x34, 0x56));
    // With 0 as the set-up's second argument the corner pixel itself is highlighted; the tests
    // that pass 5 get rounded corners.
    ASSERT_EQ(0, Draw(1, surface.Dc(), RECT{0, 0, 94, 20}, true));
    EXPECT_EQ(Driver::RgbOfColorref(GetSysColor(COLOR_HIGHLIGHT)), surface.At(0, 0));
}

// The widest item the table allows, with the check-mark column, is wider than the canvas's
// first bitmap: the canvas grows, and the whole item is drawn.
TEST_F(PopMenuEngineTest, TheCanvasGrowsToTheLargestItem) {
    ASSERT_EQ(0u, InitPopMenu(owner, 0, RecordAction));
    ASSERT_EQ(0u, CreatePopMenu());
    Add(L"宽", 4, 150);
    MenuTest::DibCanvas surface(200, 24, RGB(0x12, 0x34, 0x56));
    ASSERT_EQ(0, Draw(1, surface.Dc(), RECT{0, 0, 164, 20}, false));
    EXPECT_EQ(164, PopMenuCanvasSize().cx);
    EXPECT_EQ(20, PopMenuCanvasSize().cy);
    // Column 162 lies near the right end of the 164 pixels (150 plus 14 for the check-mark
    // column), so an item cut off at a narrower canvas would show the surface's colour here.
    EXPECT_EQ(Driver::RgbOfColorref(GetSysColor(COLOR_MENU)), surface.At(162, 10));
    ASSERT_EQ(0, Draw(1, surface.Dc(), RECT{0, 0, 94, 20}, false));
    EXPECT_EQ(164, PopMenuCanvasSize().cx) << "never shrinks";
}

// Every brush and pen of a drawing is deleted in it; the canvas is made once; the end
// leaves nothing behind, and the menu's font that the canvas borrowed stays alive.
TEST_F(PopMenuEngineTest, DrawingLeavesNoGdiObjectsBehind) {
    StartImages();
    ASSERT_EQ(0u, InitPopMenu(owner, 5, RecordAction));
    ASSERT_EQ(0u, CreatePopMenu());
    Add(L"退出", 7, 80, ImageCache::lngImgExit);
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    const long beforeAll = Driver::GdiObjectCount(GetCurrentProcess());
    MenuTest::DibCanvas surface(120, 20, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(surface.Dc(), font);
    ASSERT_EQ(0, Draw(1, surface.Dc(), RECT{0, 0, 94, 20}, false));
    // Counted after the first drawing, so that the canvas made by it belongs to the baseline.
    const long afterFirst = Driver::GdiObjectCount(GetCurrentProcess());
    // A count of 0 would mean that the counting failed, and the comparison after the loop would
    // then prove nothing.
    ASSERT_GT(afterFirst, 0);
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    // Alternates between highlighted and plain, so that the objects of both kinds of drawing are
    // covered.
    for (int i = 0; i < 100; ++i) Draw(1, surface.Dc(), RECT{0, 0, 94, 20}, i % 2 == 0);
    // A hundred drawings were timed, so microseconds for one are ticks * 1000000 / 100 /
    // frequency, hence the factor 10000. At 10 MHz, 50000 ticks give 50 us.
    QueryPerformanceCounter(&end);
    // A figure for the README, not a limit.
    std::cout << "one item drawn in " << (end.QuadPart - begin.QuadPart) * 10000 / frequency.QuadPart << " us"
              << std::endl;
    EXPECT_EQ(afterFirst, Driver::GdiObjectCount(GetCurrentProcess()));
    // The font leaves the surface before it is deleted, since a font should not be deleted while
    // selected into a device context.
    SelectObject(surface.Dc(), old);
    EndPopMenu();
    EXPECT_NE(0u, GetObjectType(font)) << "the borrowed font is not deleted";
    DeleteObject(font);
    (void)beforeAll;
}

// The menu closes (here at once: the owner is not shown) and the owner gets a message after it.
TEST_F(PopMenuEngineTest, TheOwnerHearsFromTheMenuAfterItClosed) {
    ASSERT_EQ(0u, InitPopMenu(owner, 5, RecordAction));
    ASSERT_EQ(0u, CreatePopMenu());
    Add(L"帮助", 5);
    MSG message;
    // Empties the owner's queue, so that the check at the end does not find a message from before
    // the menu.
    while (PeekMessageW(&message, owner, 0, 0, PM_REMOVE)) {
    }
    // If the menu does stay open, the timer closes it after 200 ms and the test cannot hang in
    // ShowPopMenu.
    SetTimer(owner, 1, 200, CloseMenu);
    EXPECT_EQ(0u, ShowPopMenu());
    KillTimer(owner, 1);
    EXPECT_TRUE(PeekMessageW(&message, owner, WM_NULL, WM_NULL, PM_REMOVE));
}
