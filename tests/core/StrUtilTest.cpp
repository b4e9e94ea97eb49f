/*
 * Exercises the string helpers of one shared instance: parsing and printing numbers, stripping
 * characters, splitting text, and cutting paths into folder and file name. The tests mostly walk a
 * table of inputs and expected results. Output arguments of the parsing and splitting calls start
 * with a stale value, so a call that leaves them untouched fails its row. Several rows use
 * double-byte characters whose second byte equals a separator.
 */
#include <gtest/gtest.h>

#include "StrUtil.h"

using namespace Calendar;

namespace {
const CStrUtil& util = CStrUtil::Instance();
}

// A refused text gives 0, the same value as a valid "0", so the error flag is the only way to tell
// them apart. 4294967296 is one past the 32-bit maximum and must be refused, not wrapped to 0.
TEST(StrUtil, StringToUInt) {
    struct Case {
        const char* text;
        uint32_t value;
        int error;
    } cases[] = {
        {"4294967295", 4294967295u, 0}, {"4294967296", 0, 1}, {"0x1F", 31, 0}, {"0XFFFFFFFF", 4294967295u, 0},
        {"0x", 0, 1},                   {"12a", 0, 1},        {"", 0, 1},      {"0x1FFFFFFFF", 0, 1},
        {"0x1x", 0, 1},                 {"007", 7, 0},        {"00000000007", 0, 1},  // leading zeros count
        {"-1", 0, 1},
    };
    for (const auto& c : cases) {
        // -1 is neither success (0) nor failure (1), so a flag that was never set shows up.
        int error = -1;
        EXPECT_EQ(c.value, util.StringToUInt(c.text, error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
    }
}

// The sign decides the limit: -2147483648 is accepted, +2147483648 is not. "-000000000001" would
// fit as a value but is refused for its twelve digits.
TEST(StrUtil, StringToInt) {
    struct Case {
        const char* text;
        int32_t value;
        int error;
    } cases[] = {
        {"-2147483648", INT32_MIN, 0}, {"2147483647", INT32_MAX, 0}, {"2147483648", 0, 1}, {"+2147483648", 0, 1},
        {"-2147483649", 0, 1},         {"+7", 7, 0},                 {"-0", 0, 0},         {"", 0, 1},
        {"1-2", 0, 1},                 {"--1", 0, 1},                {"-", 0, 1},          {"12x", 0, 1},
        {"-000000000001", 0, 1},
    };
    for (const auto& c : cases) {
        int error = -1;
        EXPECT_EQ(c.value, util.StringToInt(c.text, error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
    }
}

// A second argument of 1 prints lower-case hex without a prefix. CompareNumberText ranks "100"
// above "99", where plain text order would not, and reports "less" as 0xFF, which a test for < 0
// would miss.
TEST(StrUtil, NumbersToText) {
    EXPECT_EQ("4294967295", util.UIntToString(0xFFFFFFFFu));
    EXPECT_EQ("ffff0000", util.UIntToString(0xFFFF0000u, 1));
    EXPECT_EQ("-5", util.IntToString(-5));
    EXPECT_EQ(1, util.CompareNumberText("100", "99"));
    EXPECT_EQ(0xFF, util.CompareNumberText("098", "099"));
    EXPECT_EQ(0, util.CompareNumberText("42", "42"));
}

TEST(StrUtil, StripChars) {
    struct Case {
        std::string text;
        // 1 strips the ends only, 0 strips everywhere. Trimming stops at the first character
        // outside the classes: with kStripCR, "\r\nline\r\n" loses its leading \r, but the final
        // \n shields the \r before it.
        int mode;
        uint32_t classes;
        std::string expected;
    } cases[] = {
        {" a b \t\r\n", 1, kStripAll, "a b"},
        {" a b \t\r\n", 0, kStripAll, "ab"},
        {std::string("\0x\0", 3), 0, kStripNul, "x"},
        {"\r\nline\r\n", 1, kStripCR, "\nline\r\n"},
        {"   ", 1, kStripBlank, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        util.StripChars(text, c.mode, c.classes);
        EXPECT_EQ(c.expected, text);
    }
}

TEST(StrUtil, Split) {
    struct Case {
        std::string text, separator;
        // 0 keeps empty pieces, also the one after a final separator; 1 drops them; another value
        // such as 2 yields no pieces yet still returns kOk.
        int mode;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a||b", "|", 1, {"a", "b"}},
        {"a||b", "|", 0, {"a", "", "b"}},
        {"a|b|", "|", 0, {"a", "b", ""}},
        {"a|b|", "|", 1, {"a", "b"}},
        {"a|b", "|", 2, {}},
        {"x\r\ny", "\r\n", 1, {"x", "y"}},
        // 東 is 96 7C in GBK: its trail byte is no separator.
        {"\x96\x7C|b", "|", 0, {"\x96\x7C", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pieces{"stale"};
        EXPECT_EQ(kOk, util.Split(c.text, c.separator, pieces, c.mode)) << c.text;
        EXPECT_EQ(c.pieces, pieces) << c.text;
    }
    // Empty text is a failure, not one empty piece, and it still clears the old contents.
    std::vector<std::string> pieces{"stale"};
    EXPECT_EQ(kGenericFailure, util.Split("", "|", pieces, 0));
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(kGenericFailure, util.Split("a", "", pieces, 0));
}

TEST(StrUtil, DirectoryOf) {
    struct Case {
        std::string path;
        Status status;
        std::string folder;
    } cases[] = {
        {"C:\\prog\\Velmora.exe ", kOk, "C:\\prog\\"},
        {"abc", kNoFolderInPath, ""},
        {"/tmp/x/a.log", kOk, "/tmp/x/"},
        // 表 is B1 ED, 十 is CA AE; 圈 ends in 5C? use 乗 (81 5C): its trail byte is no separator.
        {"C:\\a\x81\x5C" "b.txt", kOk, "C:\\"},
        {"\x81\x5C" "b.txt", kNoFolderInPath, ""},
    };
    for (const auto& c : cases) {
        std::string folder;
        EXPECT_EQ(c.status, util.DirectoryOf(c.path, folder)) << c.path;
        EXPECT_EQ(c.folder, folder) << c.path;
    }
}

TEST(StrUtil, FileNameOf) {
    struct Case {
        std::string path;
        // With 1, a path ending in a separator yields its last folder, including the separator in
        // front if there is one: "C:\prog\" gives "\prog\", "prog\" stays whole.
        int parentIfEmpty;
        Status status;
        std::string name;
    } cases[] = {
        {"C:\\prog\\Velmora.exe", 0, kOk, "Velmora.exe"},
        {"Velmora.exe", 0, kOk, "Velmora.exe"},
        {"  ", 0, kNoFileName, ""},
        {"C:\\prog\\", 0, kNoFileName, ""},
        {"C:\\prog\\", 1, kOk, "\\prog\\"},
        {"prog\\", 1, kOk, "prog\\"},
        {"\\", 1, kOk, "\\"},
        {"C:\\\x96\x7C.txt", 0, kOk, "\x96\x7C.txt"},
        {"C:\\dir\\\x81\x5C", 0, kOk, "\x81\x5C"},  // a trailing trail byte 5C is no separator
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(c.status, util.FileNameOf(c.path, name, c.parentIfEmpty)) << c.path;
        if (c.status == kOk) EXPECT_EQ(c.name, name) << c.path;
    }
}
