/*
 * Checks how hotkey rows are written to and read from a CByteStream. One test sends two rows
 * through both directions; the other gives the reader row counts that the bytes behind them may
 * not cover.
 */
#include <gtest/gtest.h>

#include "common/WireRows.h"

using namespace Calendar;

TEST(WireRows, HotkeyRowsRoundTrip) {
    HotkeyRows rows(2);
    rows[0].virtualKey = 90;
    rows[0].modifiers = 1;
    rows[0].action = 1000;
    rows[1].virtualKey = 0x70;
    rows[1].modifiers = 6;
    rows[1].action = 1011;
    rows[1].parameters = "C:\\x.exe|-a";
    CByteStream stream;
    WriteHotkeyRows(stream, rows);
    HotkeyRows back;
    ASSERT_EQ(kOk, ReadHotkeyRows(stream, back));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(1011u, back[1].action);
    EXPECT_EQ("C:\\x.exe|-a", back[1].parameters);
    // The offset reaches the end only if the reader consumed exactly what the writer produced.
    EXPECT_EQ(stream.Size(), stream.GetOffset());
}

TEST(WireRows, ACountTheRequestCannotHoldIsRefusedBeforeAllocating) {
    // An all-zero row takes 13 bytes, so count 2 with 13 bytes is refused while count 1 reads one
    // row.
    struct Case {
        uint32_t count;
        uint32_t extraBytes;
        Status status;
    } cases[] = {
        {0xFFFFFFFFu, 0, kBadRequestCount},
        {2, 13, kBadRequestCount},  // room for one minimal row only
        {1, 13, kOk},
        {0, 0, kOk},
    };
    for (const auto& c : cases) {
        CByteStream in;
        in.PutLong(c.count);
        for (uint32_t i = 0; i < c.extraBytes; ++i) in.PutByte(0);
        HotkeyRows rows;
        EXPECT_EQ(c.status, ReadHotkeyRows(in, rows)) << c.count;
        if (c.status != kOk) EXPECT_TRUE(rows.empty());
    }
}
