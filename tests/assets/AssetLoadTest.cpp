// The program folder's files as Windows itself loads them: the tray's day icons from
// Images\Dates.rsc, the fallback icons from their files, the cursors from a library whose
// resource script includes Cursors.rc the way the main program's does, and the help file in the
// system's help viewer.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CursorIds.h"

namespace {

// A file of the staged program folder; the names are UTF-8 here and reach Windows as wide text.
std::wstring DistPath(const char* relative) {
    // ALM_DIST_DIR has to start at the root of drive Z:, which Wine by default maps to the root of
    // the host's file system.
    std::string utf8 = std::string("Z:") + ALM_DIST_DIR + "/" + relative;
    // With length -1 the count includes the terminator, which the resize below drops: "a/b" needs
    // 4 characters and ends as 3.
    std::wstring path(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &path[0], static_cast<int>(path.size()));
    path.resize(path.size() - 1);
    // LoadLibraryW expects backslashes in a path.
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

// Characters that the code page lacks are replaced by its default character, so a Chinese file
// name survives only under a code page that has those characters.
std::string InAnsiCodePage(const std::wstring& text) {
    std::string out(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// A resource name is either a number stored in the pointer or a real string. Returning TRUE keeps
// the enumeration going to the end.
BOOL CALLBACK CollectGroupIcon(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    // Named resources would be a fault of their own: record them as -1.
    reinterpret_cast<std::set<int>*>(ids)->insert(IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : -1);
    return TRUE;
}

// The defaults double as the answer for an icon that could not be read, so a size check against 16
// fails for it.
struct IconShape {
    int width = 0, height = 0;
    bool hasColour = false;
};

// Measures the colour bitmap, not the mask, which is twice as high in a monochrome icon. Such an
// icon has no colour bitmap and stays 0 by 0. The icon itself remains the caller's.
IconShape ShapeOf(HICON icon) {
    IconShape shape;
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return shape;
    BITMAP bm;
    if (info.hbmColor && GetObject(info.hbmColor, sizeof bm, &bm)) {
        shape.width = bm.bmWidth;
        shape.height = bm.bmHeight;
        shape.hasColour = true;
    }
    // GetIconInfo creates both bitmaps anew for the caller, who has to delete them.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return shape;
}

class DatesLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        library = LoadLibraryW(DistPath("Images/Dates.rsc").c_str());
        // A fatal failure here skips the test's body but not TearDown, hence the null check there.
        ASSERT_NE(library, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (library) FreeLibrary(library);
    }
    HMODULE library = nullptr;
};

TEST_F(DatesLibrary, HoldsExactlyTheTwoSetsOfDayIcons) {
    std::set<int> ids;
    // Lists the icon groups, which are what programs load by id, not the single images within
    // them.
    EnumResourceNamesA(library, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, CollectGroupIcon, reinterpret_cast<LONG_PTR>(&ids));
    std::set<int> expected;
    // Gives 101 to 131 and 134 to 164, 62 ids without overlap. Comparing whole sets catches extra
    // ids as well as missing ones.
    for (int day = 1; day <= 31; ++day) {
        expected.insert(day + 100);
        expected.insert(day + 133);
    }
    EXPECT_EQ(ids, expected);
}

TEST_F(DatesLibrary, EveryDayLoadsAt16By16AsTheTrayLoadsIt) {
    for (int day = 1; day <= 31; ++day) {
        for (int base : {100, 133}) {
            SCOPED_TRACE(day + base);
            // LoadImageA scales an image to the size asked for, so the size checks cover what the
            // caller receives, not what the file stores. Without LR_SHARED the icon has to be
            // destroyed below.
            HICON icon = static_cast<HICON>(LoadImageA(library, MAKEINTRESOURCEA(day + base), IMAGE_ICON, 16, 16,
                                                       LR_LOADMAP3DCOLORS));
            ASSERT_NE(icon, nullptr) << "error " << GetLastError();
            IconShape shape = ShapeOf(icon);
            EXPECT_TRUE(shape.hasColour);
            EXPECT_EQ(shape.width, 16);
            EXPECT_EQ(shape.height, 16);
            DestroyIcon(icon);
        }
    }
}

TEST(FallbackIcons, LoadFromTheirFilesAt16By16) {
    for (const char* name : {"Images/Lost.ico", "Images/Lost_poor.ico"}) {
        SCOPED_TRACE(name);
        // With LR_LOADFROMFILE the name is a path, so no module is given.
        HICON icon = static_cast<HICON>(LoadImageW(nullptr, DistPath(name).c_str(), IMAGE_ICON, 16, 16,
                                                   LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
        ASSERT_NE(icon, nullptr) << "error " << GetLastError();
        IconShape shape = ShapeOf(icon);
        EXPECT_EQ(shape.width, 16);
        EXPECT_EQ(shape.height, 16);
        DestroyIcon(icon);
    }
}

TEST(StepCursors, LoadFromTheResourcesWithTheirHotSpot) {
    HMODULE probe = LoadLibraryA("AlmCursorProbe.dll");
    ASSERT_NE(probe, nullptr) << "error " << GetLastError();
    for (int id : {IDC_STEP_UP, IDC_STEP_DOWN, IDC_STEP_LEFT, IDC_STEP_RIGHT, IDC_STEP_UP_FLAT, IDC_STEP_DOWN_FLAT,
                   IDC_STEP_LEFT_FLAT, IDC_STEP_RIGHT_FLAT}) {
        SCOPED_TRACE(id);
        // LoadCursorA returns a shared cursor, so unlike the icons above it is not destroyed.
        HCURSOR cursor = LoadCursorA(probe, MAKEINTRESOURCEA(id));
        ASSERT_NE(cursor, nullptr) << "error " << GetLastError();
        ICONINFO info;
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        // For an icon the system reports the centre as hot spot, so the two checks below mean
        // something only for a real cursor.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, static_cast<DWORD>(IDC_STEP_HOTSPOT_X));
        EXPECT_EQ(info.yHotspot, static_cast<DWORD>(IDC_STEP_HOTSPOT_Y));
        BITMAP bm;
        // A monochrome cursor has no colour bitmap and fails here.
        ASSERT_TRUE(info.hbmColor && GetObject(info.hbmColor, sizeof bm, &bm));
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    FreeLibrary(probe);
}

// The help command hands the file to hhctrl.ocx's HtmlHelpA; the viewer's frame ("HH Parent")
// carries the title compiled into the file.
TEST(HelpFile, OpensInTheHelpViewerWithItsTitle) {
    typedef HWND(WINAPI * HtmlHelpFn)(HWND, LPCSTR, UINT, DWORD_PTR);
    HMODULE hhctrl = LoadLibraryA("hhctrl.ocx");
    ASSERT_NE(hhctrl, nullptr);
    HtmlHelpFn htmlHelp = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(hhctrl, "HtmlHelpA")));
    ASSERT_NE(htmlHelp, nullptr);
    // The values of HH_DISPLAY_TOPIC and HH_CLOSE_ALL, written out so that the HTML Help header is
    // not needed.
    const UINT kDisplayTopic = 0, kCloseAll = 0x12;
    HWND shown = htmlHelp(nullptr, InAnsiCodePage(DistPath("帮助.chm")).c_str(), kDisplayTopic, 0);
    HWND frame = FindWindowW(L"HH Parent", nullptr);
    wchar_t title[64] = {0};
    if (frame) GetWindowTextW(frame, title, 64);
    // The title is read before this and the results are checked after it, so a failed check
    // doesn't leave the viewer open.
    htmlHelp(nullptr, nullptr, kCloseAll, 0);
    FreeLibrary(hhctrl);
    EXPECT_NE(shown, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::wstring(title), L"松岩月笺帮助");
}

}  // namespace
