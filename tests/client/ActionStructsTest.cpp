// The records' initialisers and comparers, the lists' safe upper bounds and the version table.
#include <gtest/gtest.h>

#include "ActionStructs.h"
#include "WindowsVer.h"

using namespace CoreClient;

// Lists are counted from row 1, with row 0 as a filler, so the bound is the size less one: four
// elements give 3 and one element gives 0. An empty vector must also give 0 and not -1, so that a
// loop from 1 up to the bound runs no turn in either case.
TEST(ActionStructs, SafeUpperBoundsCountRowsFromOneAndAListNeverFilledHasNone) {
    std::vector<FestaRow> never;
    EXPECT_EQ(0, SafeUpperBoundFestaRows(never));
    std::vector<FestaRow> onlyRowZero(1);
    EXPECT_EQ(0, SafeUpperBoundFestaRows(onlyRowZero));
    std::vector<int32_t> three(4);
    EXPECT_EQ(3, SafeUpperBoundLongs(three));
    EXPECT_EQ(0, SafeUpperBoundFlags(std::vector<VBool>()));
}

// The fields are filled with values other than their cleared ones first; otherwise a field that
// InitDisplayStatus forgot could pass by luck. The result is then compared with a
// value-initialised record.
TEST(ActionStructs, InitClearsEveryFieldOfTheDisplayStatusAndItsNestedRecord) {
    DisplayStatus s;
    s.m_iPosX = 5;
    s.m_iPosY = -5;
    s.m_blLocked = kTrue;
    s.m_blRelayFestivalFirst = kTrue;
    s.m_byZOrder = 2;
    s.m_dwDisplayWidth = 4000;
    s.m_stFontColorDesc.m_strFontName = L"Arial";
    s.m_stFontColorDesc.m_strCHIFontName = L"SimSun";
    s.m_stFontColorDesc.m_blShowShd = kTrue;
    // kFontColors holds pointers to members, so one loop sets every colour it lists without naming
    // them.
    for (uint32_t FontColorDesc::* color : kFontColors) s.m_stFontColorDesc.*color = 7;
    s.m_strFestaRestrainRule = L"1";
    s.m_strFestaEnableList = L"1";
    InitDisplayStatus(s);
    DisplayStatus zero{};
    EXPECT_EQ(kTrue, IsSameDisplayStatus(zero, s));
    EXPECT_TRUE(s.m_stFontColorDesc.m_strFontName.empty());
    // No field starts at zero, so the 0 and kFalse expected below can only come from
    // InitAppConfig.
    AppConfig config = {kTrue, kTrue, kTrue, 3, 4, kTrue, kTrue, kTrue};
    InitAppConfig(config);
    EXPECT_EQ(0, config.m_byShortestWeek);
    EXPECT_EQ(kFalse, config.m_blFlatStyleUse);
}

TEST(ActionStructs, IsSameSeesEveryFieldThatItCompares) {
    DisplayStatus base{};
    InitDisplayStatus(base);
    base.m_stFontColorDesc.m_strFontName = L"Arial";
    struct Change {
        const char* field;
        void (*apply)(DisplayStatus&);
    };
    // Each row changes one field of a copy. The lambdas capture nothing, which lets them convert
    // to the plain function pointer in Change. "Arial" against "arial" shows that font names are
    // compared with their case.
    const Change changes[] = {
        {"x", [](DisplayStatus& s) { s.m_iPosX = 70000; }},
        {"y", [](DisplayStatus& s) { s.m_iPosY = 1; }},
        {"locked", [](DisplayStatus& s) { s.m_blLocked = kTrue; }},
        {"relay first", [](DisplayStatus& s) { s.m_blRelayFestivalFirst = kTrue; }},
        {"z-order", [](DisplayStatus& s) { s.m_byZOrder = 1; }},
        {"width", [](DisplayStatus& s) { s.m_dwDisplayWidth = 1; }},
        {"font name case", [](DisplayStatus& s) { s.m_stFontColorDesc.m_strFontName = L"arial"; }},
        {"CHI font", [](DisplayStatus& s) { s.m_stFontColorDesc.m_strCHIFontName = L"x"; }},
        {"shadow", [](DisplayStatus& s) { s.m_stFontColorDesc.m_blShowShd = kTrue; }},
        {"first colour", [](DisplayStatus& s) { s.m_stFontColorDesc.m_dwBkgColor = 1; }},
        {"last colour", [](DisplayStatus& s) { s.m_stFontColorDesc.m_dwCurDayBkgColor = 1; }},
        {"rule", [](DisplayStatus& s) { s.m_strFestaRestrainRule = L"1"; }},
        {"enable list", [](DisplayStatus& s) { s.m_strFestaEnableList = L"1"; }},
    };
    // A fresh copy in each turn keeps the changes from adding up, so a failure points at the field
    // named in the row.
    for (const Change& c : changes) {
        DisplayStatus changed = base;
        c.apply(changed);
        EXPECT_EQ(kFalse, IsSameDisplayStatus(base, changed)) << c.field;
    }
    EXPECT_EQ(kTrue, IsSameDisplayStatus(base, base));
    // The nested comparer is also asked directly, with a colour from between the first and last
    // ones tried above.
    FontColorDesc a = base.m_stFontColorDesc, b = a;
    b.m_dwSolarTermColor = 9;
    EXPECT_EQ(kFalse, IsSameFontColorDesc(a, b));
}

TEST(WindowsVer, PairsCompareMajorFirstThenMinorAndDecodeFromGetVersion) {
    InitWindowsVersions();
    struct Case {
        WindowsVersion a, b;
        bool less, equal, greater;
    };
    // Exactly one of the three flags is true in each row, so the comparers are also checked
    // against each other.
    const Case cases[] = {
        {{5, 1}, {6, 0}, true, false, false},   // XP before Vista though its minor is larger
        {{6, 0}, {6, 0}, false, true, false},
        {{6, 2}, {6, 1}, false, false, true},
        {{5, 0}, {5, 1}, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.less, IsVersionLess(c.a, c.b));
        EXPECT_EQ(c.equal, IsVersionEqual(c.a, c.b));
        EXPECT_EQ(c.greater, IsVersionGreater(c.a, c.b));
    }
    // GetVersion of Windows 7 build 7601: build in the high word, 1 then 6 in the low bytes.
    WindowsVersion seven = WindowsVersionFromPacked(0x1DB10106);
    // The low byte 0x06 is the major and the next byte 0x01 the minor, giving {6, 1}; swapped
    // bytes would give {1, 6}. The build number plays no part in the equality.
    EXPECT_TRUE(IsVersionEqual(g_verWin7, seven));
    EXPECT_TRUE(IsVersionLess(g_verWinXP, g_verWinVista));
    EXPECT_TRUE(IsVersionGreater(g_verWin8, g_verWin7));
    EXPECT_TRUE(IsVersionEqual(WindowsVersion{5, 0}, g_verWin2000));
}
