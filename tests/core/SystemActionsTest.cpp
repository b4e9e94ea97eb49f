// Wire layouts of the system actions, byte for byte through the dispatcher.
#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "TestSupport.h"

using namespace Calendar;

namespace {
struct WireCase {
    int32_t code;
    ByteArray request;
    Status status;
    ByteArray answer;
    const char* what;
};

ByteArray Text(const std::string& text) {
    ByteArray bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

ByteArray Join(ByteArray a, const ByteArray& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST(SystemActions, WireLayouts) {
    const WireCase cases[] = {
        {TestTrigger, {}, kOk, {}, "test trigger does nothing"},
        {SplitLongWords, {1, 0, 1, 0}, kOk, {1, 0, 0, 0, 1, 0, 0, 0}, "65537 -> 1, 1"},
        {SplitLongWords, {0xFF, 0xFF, 0xFF, 0xFF}, kOk, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}, "-1 -> 65535, 65535"},
        {SplitLongWords, {}, kOk, {0, 0, 0, 0, 0, 0, 0, 0}, "a missing value reads as 0"},
        {GetDefaultDisplayWidth, {}, kOk, {0xA0, 0x0F, 0, 0}, "4000 twips"},
        {GetPathFolder, Text("C:\\prog\\Velmora.exe"), kOk, Text("C:\\prog\\"), "folder"},
        {GetPathFolder, Text("Velmora.exe"), kNoFolderInPath, {}, "no separator: no answer"},
        {GetPathFileName, Join(Text("C:\\prog\\"), {1}), kOk, Text("\\prog\\"), "parent when empty"},
        {GetPathFileName, Text("C:\\prog\\"), kNoFileName, {}, "missing flag reads as 0"},
        {ShowHelp, Text(""), kEmptyHelpPath, {}, "empty help path"},
    };
    for (const auto& c : cases) {
        CByteStream in, out;
        in.Bytes() = c.request;
        EXPECT_EQ(c.status, DispatchAction(CAlmacore::Instance(), c.code, in, out)) << c.what;
        EXPECT_EQ(c.answer, out.Bytes()) << c.what;
    }
}

TEST(SystemActions, AboutTextsAreFiveGbkTexts) {
    CByteStream in, out;
    ASSERT_EQ(kOk, DispatchAction(CAlmacore::Instance(), GetAboutTexts, in, out));
    std::string first;
    out.GetString(first);
    EXPECT_EQ("\xcb\xc9\xd1\xd2\xd4\xc2\xbc\xe3", first);  // the product name
    for (int i = 1; i < 5; ++i) {
        std::string text;
        out.GetString(text);
        EXPECT_FALSE(text.empty()) << i;
    }
    EXPECT_EQ(out.Size(), out.GetOffset());
}

TEST(SystemActions, BytesFilesRoundTripAndRefuseDamage) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "SetFlags.dat";
    auto write = [&](const ByteArray& content) {
        CByteStream in, out;
        in.PutString(path);
        for (uint8_t byte : content) in.PutByte(byte);
        Status status = DispatchAction(CAlmacore::Instance(), WriteBytesToFile, in, out);
        EXPECT_EQ(1, out.Empty());
        return status;
    };
    auto read = [&](ByteArray& answer) {
        CByteStream in, out;
        in.PutString(path);
        Status status = DispatchAction(CAlmacore::Instance(), ReadBytesFromFile, in, out);
        answer = out.Bytes();
        return status;
    };
    ByteArray answer{9};
    EXPECT_EQ(kPersistLoadFailed, read(answer)) << "missing file";
    EXPECT_TRUE(answer.empty());

    for (const ByteArray& content : {ByteArray{1, 0, 0xFF, 7, 0}, ByteArray{}}) {
        ASSERT_EQ(kOk, write(content));
        ASSERT_EQ(kOk, read(answer));
        EXPECT_EQ(content, answer);  // exactly the bytes after the path, no count
    }

    ASSERT_EQ(kOk, write({1, 2, 3}));
    std::vector<unsigned char> file = TestSupport::ReadFileBytes(path);
    file[8] ^= 0x40;
    TestSupport::WriteFileText(path, std::string(file.begin(), file.end()));
    EXPECT_EQ(kPersistBadChecksum, read(answer));
    EXPECT_TRUE(answer.empty());
}
