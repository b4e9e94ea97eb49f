// The staged icons and the step cursors as Windows itself loads them: the tray's day icons from
// Images\Dates.rsc, the fallback icons from their files, the cursors from a library whose
// resource script includes Cursors.rc the way the main program's does.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CursorIds.h"

namespace {

std::string DistPath(const char* relative) {
    std::string path = std::string("Z:") + ALM_DIST_DIR + "/" + relative;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

BOOL CALLBACK CollectGroupIcon(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    // Named resources would be a fault of their own: record them as -1.
    reinterpret_cast<std::set<int>*>(ids)->insert(IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : -1);
    return TRUE;
}

struct IconShape {
    int width = 0, height = 0;
    bool hasColour = false;
};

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
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return shape;
}

class DatesLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        library = LoadLibraryA(DistPath("Images/Dates.rsc").c_str());
        ASSERT_NE(library, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (library) FreeLibrary(library);
    }
    HMODULE library = nullptr;
};

TEST_F(DatesLibrary, HoldsExactlyTheTwoSetsOfDayIcons) {
    std::set<int> ids;
    EnumResourceNamesA(library, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, CollectGroupIcon, reinterpret_cast<LONG_PTR>(&ids));
    std::set<int> expected;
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
        HICON icon = static_cast<HICON>(LoadImageA(nullptr, DistPath(name).c_str(), IMAGE_ICON, 16, 16,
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
        HCURSOR cursor = LoadCursorA(probe, MAKEINTRESOURCEA(id));
        ASSERT_NE(cursor, nullptr) << "error " << GetLastError();
        ICONINFO info;
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, static_cast<DWORD>(IDC_STEP_HOTSPOT_X));
        EXPECT_EQ(info.yHotspot, static_cast<DWORD>(IDC_STEP_HOTSPOT_Y));
        BITMAP bm;
        ASSERT_TRUE(info.hbmColor && GetObject(info.hbmColor, sizeof bm, &bm));
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    FreeLibrary(probe);
}

}  // namespace
