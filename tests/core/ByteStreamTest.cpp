/*
 * Sets out the byte layouts and read rules of two packers. CByteStream keeps its own read offset
 * and ends strings with a NUL, whereas CByteCodec works on a plain byte array with a position held
 * by the caller and puts a length before the text. They also differ when bytes run out: the stream
 * moves to its end and lets chained calls go on, while the codec returns a failure and leaves
 * target and position as they were.
 */
#include <gtest/gtest.h>

#include "common/ByteStream.h"

using namespace Calendar;

TEST(ByteStream, ReadsFieldsInOrderAndLeavesMissingOnesUnchanged) {
    CByteStream s;
    s.PutLong(1).PutByte(2);
    uint32_t l = 0;
    uint8_t b1 = 0, b2 = 77;
    // The stream holds 4 + 1 bytes, so the third read finds nothing and b2 keeps its 77.
    s.GetLong(l).GetByte(b1).GetByte(b2);
    EXPECT_EQ(1u, l);
    EXPECT_EQ(2, b1);
    EXPECT_EQ(77, b2);
    EXPECT_EQ(s.Size(), s.GetOffset());
}

TEST(ByteStream, LongWireEncodingIsLittleEndian) {
    CByteStream s;
    s.PutLong(0x01020304u).PutString("ab").PutByte(0xFE);
    EXPECT_EQ((ByteArray{4, 3, 2, 1, 'a', 'b', 0, 0xFE}), s.Bytes());
}

// One stream too short for a 32-bit read at startOffset; what names the case in a failure message.
struct ShortReadCase {
    ByteArray bytes;
    uint32_t startOffset;
    const char* what;
};

TEST(ByteStream, LongWithFewerThanFourBytesLeftSkipsToTheEnd) {
    const ShortReadCase cases[] = {
        {{1, 2}, 0, "two bytes"},
        {{9, 9, 9, 9, 1, 2, 3}, 4, "three left"},
        {{}, 0, "empty"},
    };
    for (const auto& c : cases) {
        CByteStream s;
        s.Bytes() = c.bytes;
        s.SetOffset(c.startOffset);
        uint32_t value = 0xABCD;
        uint8_t byte = 5;
        // The failed read uses up the leftover bytes, so GetByte finds none and byte stays 5. Had
        // the offset stayed put, the first case would have read 1 here.
        s.GetLong(value).GetByte(byte);
        EXPECT_EQ(0xABCDu, value) << c.what;
        EXPECT_EQ(5, byte) << c.what;
        EXPECT_EQ(s.Size(), s.GetOffset()) << c.what;
    }
}

TEST(ByteStream, StringReads) {
    struct Case {
        ByteArray bytes;
        std::string expected;
        uint32_t offsetAfter;
    } cases[] = {
        {{'a', 'b'}, "", 2},             // no NUL: empty, offset at the end
        {{0}, "", 1},                    // a lone NUL: empty, one byte consumed
        {{'x', 0, 'y', 0}, "x", 2},      // stops after the first NUL
        {{0xCB, 0xC9, 0}, "\xCB\xC9", 3},  // GBK bytes pass through
        {{}, "", 0},
    };
    for (const auto& c : cases) {
        CByteStream s;
        s.Bytes() = c.bytes;
        // Unlike the numeric reads, a string read that finds no NUL does change its target: the
        // old text is replaced by an empty one.
        std::string text = "stale";
        s.GetString(text);
        EXPECT_EQ(c.expected, text);
        EXPECT_EQ(c.offsetAfter, s.GetOffset());
    }
}

TEST(ByteStream, OffsetClearAndEmpty) {
    CByteStream s;
    EXPECT_EQ(1, s.Empty());
    s.PutLong(7).PutLong(8);
    s.SetOffset(100);
    // An offset past the end is cut back to the size, here from 100 to 8.
    EXPECT_EQ(8u, s.GetOffset());
    s.Reserve(256);
    s.Clear();
    EXPECT_EQ(0u, s.GetOffset());
    EXPECT_EQ(1, s.Empty());
    // Clear drops the contents and the offset but keeps the reserved memory for reuse.
    EXPECT_GE(s.Bytes().capacity(), 256u);
}

TEST(ByteStream, ConcatHonoursTheOtherStreamsOffset) {
    CByteStream other;
    other.PutLong(1).PutLong(2);
    uint32_t ignored;
    other.GetLong(ignored);

    CByteStream rest, all;
    // With 0 the copy starts at the other stream's read offset, 4 here, which gives just the
    // second number; with 1 it takes the 8 bytes from the start. The source's offset does not move
    // in either case.
    rest.Concat(other, 0);
    all.Concat(other, 1);
    EXPECT_EQ((ByteArray{2, 0, 0, 0}), rest.Bytes());
    EXPECT_EQ(8u, all.Size());
    EXPECT_EQ(4u, other.GetOffset());
}

TEST(ByteStream, ConcatWithItselfAppendsACopyOfItsOwnBytes) {
    CByteStream s;
    s.PutByte(1).PutByte(2).PutByte(3);
    uint8_t b;
    s.GetByte(b);
    // Source and target are the same, so the range to copy must be settled before the stream
    // grows. At offset 1 the first call adds 2, 3; the second doubles the five bytes to ten.
    s.Concat(s, 0);
    EXPECT_EQ((ByteArray{1, 2, 3, 2, 3}), s.Bytes());
    s.Concat(s, 1);
    EXPECT_EQ((ByteArray{1, 2, 3, 2, 3, 1, 2, 3, 2, 3}), s.Bytes());
    EXPECT_EQ(1u, s.GetOffset());
}

TEST(ByteCodec, AppendsLittleEndianValuesAndLengthPrefixedText) {
    const CByteCodec& codec = CByteCodec::Instance();
    ByteArray bytes;
    codec.AppendInt16(0x12345u, bytes);  // only the low 16 bits, low byte first
    codec.AppendInt32(0xA1B2C3D4u, bytes);
    codec.AppendString("hi", bytes);
    EXPECT_EQ((ByteArray{0x45, 0x23, 0xD4, 0xC3, 0xB2, 0xA1, 2, 0, 0, 0, 'h', 'i'}), bytes);
}

TEST(ByteCodec, ReadsFailWithoutTouchingTargetOrPosition) {
    const CByteCodec& codec = CByteCodec::Instance();
    // In the second case the length 5 itself reads well and only then proves too large for the two
    // bytes left, so the position may not move until the whole text is known to fit. In the third,
    // 4 + 0xFFFFFFFF would wrap to 3 in 32 bits and pass a careless bounds check.
    struct Case {
        ByteArray bytes;
        uint32_t position;
        const char* what;
    } cases[] = {
        {{1, 2, 3}, 0, "three bytes"},
        {{5, 0, 0, 0, 'a', 'b'}, 0, "length beyond the end"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 'a'}, 0, "length with the top bit set"},
        {{0, 0, 0, 0}, 2, "position near the end"},
    };
    for (const auto& c : cases) {
        uint32_t position = c.position;
        std::string text = "keep";
        EXPECT_EQ(kGenericFailure, codec.ReadString(c.bytes, text, &position)) << c.what;
        EXPECT_EQ("keep", text) << c.what;
        EXPECT_EQ(c.position, position) << c.what;
    }
    uint16_t small = 9;
    uint32_t position = 1;
    EXPECT_EQ(kGenericFailure, codec.ReadInt16(ByteArray{1, 2}, small, &position));
    EXPECT_EQ(9, small);
}

TEST(ByteCodec, ReadsAdvanceThePosition) {
    const CByteCodec& codec = CByteCodec::Instance();
    ByteArray bytes{0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0x34, 0x12};
    // The position goes from 0 to 4 past the empty text, to 11 past the length and "abc", and to
    // 13 past the 16-bit value.
    uint32_t position = 0;
    std::string empty, abc;
    ASSERT_EQ(kOk, codec.ReadString(bytes, empty, &position));
    EXPECT_EQ("", empty);
    EXPECT_EQ(4u, position);
    ASSERT_EQ(kOk, codec.ReadString(bytes, abc, &position));
    EXPECT_EQ("abc", abc);
    uint16_t value = 0;
    ASSERT_EQ(kOk, codec.ReadInt16(bytes, value, &position));
    EXPECT_EQ(0x1234, value);
    EXPECT_EQ(bytes.size(), position);

    uint32_t first = 0;
    ASSERT_EQ(kOk, codec.ReadInt32(bytes, first, nullptr));  // no position: reads at 0
    EXPECT_EQ(0u, first);
}
