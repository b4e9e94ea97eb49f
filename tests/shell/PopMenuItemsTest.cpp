// The popup menu's item table: ids across rebuilds, table positions, the width limit, the
// separator, and the caption's text top.
#include <gtest/gtest.h>

#include "PopMenuItems.h"

using namespace Velmora;

namespace {

// The menu as the overlay builds it with the lock item: eight entries.
void AddEight(PopMenuTable& table) {
    const wchar_t* captions[] = {L"节日定制...", L"跳转...", L"锁定", L"-", L"设置...", L"帮助", L"关于", L"退出"};
    const int32_t actions[] = {1, 2, 3, 0, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        int32_t index = 0;
        ASSERT_EQ(0u, table.Add(captions[i], actions[i], 80, i + 1, 0, false, index));
        EXPECT_EQ(i + 1, index);
    }
}

}  // namespace

TEST(PopMenuItems, IdsGoOnAcrossRebuildsWhilePositionsStartAgain) {
    PopMenuTable table;
    table.Reset();
    AddEight(table);
    EXPECT_EQ(1, table.At(1)->id);
    EXPECT_EQ(8, table.At(8)->id);
    table.Clear();
    EXPECT_EQ(0, table.Count());
    AddEight(table);
    EXPECT_EQ(9, table.At(1)->id);
    EXPECT_EQ(16, table.At(8)->id);
    EXPECT_EQ(table.At(3), table.FindById(11));
    EXPECT_EQ(nullptr, table.FindById(3)) << "an id of the destroyed menu";
    table.Reset();
    AddEight(table);
    EXPECT_EQ(1, table.At(1)->id) << "a new engine starts the ids again";
}

TEST(PopMenuItems, WidthLimitAndPositions) {
    PopMenuTable table;
    table.Reset();
    int32_t index = -1;
    EXPECT_EQ(kPopMenuRefused, table.Add(L"宽", 5, 151, 0, 0, false, index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(0, table.Count());
    EXPECT_EQ(0u, table.Add(L"宽", 5, 150, 0, 0, false, index));
    EXPECT_EQ(1, table.At(1)->id) << "a refused item uses no id";
    EXPECT_EQ(kPopMenuItemHeight, table.At(1)->height);
    EXPECT_EQ(nullptr, table.At(0));
    EXPECT_EQ(nullptr, table.At(2));
}

TEST(PopMenuItems, SeparatorHasNoActionAndStateChoosesTheImage) {
    PopMenuTable table;
    table.Reset();
    int32_t index = 0;
    table.Add(L"-", 4, 80, 0, 0, false, index);
    EXPECT_TRUE(table.At(index)->IsSeparator());
    EXPECT_EQ(0, table.At(index)->action);
    table.Add(L"锁定", 3, 80, 3, 4, false, index);
    PopMenuItem* lock = table.At(index);
    EXPECT_FALSE(lock->IsSeparator());
    EXPECT_EQ(3, lock->CurrentImage());
    lock->state = true;
    EXPECT_EQ(4, lock->CurrentImage());
}

TEST(PopMenuItems, TextTop) {
    struct Case {
        bool read;
        int32_t height, leading, top;
    } cases[] = {
        {true, 12, 0, 4},   // |20 - 12| / 2
        {true, 13, 0, 4},   // 3.5 to even
        {true, 15, 0, 2},   // 2.5 to even
        {true, 14, 3, 2},   // leading counts
        {true, 20, 0, 0},
        {true, 30, 0, 5},   // taller than the item: the absolute value
        {true, 46, 0, 13},  // 13 is still inside
        {true, 47, 0, 3},   // 13.5 to 14, over 40/3
        {false, 12, 0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.top, PopMenuTextTop(c.read, c.height, c.leading)) << c.height;
}
