// Wire layouts of the system actions, byte for byte through the dispatcher.
#include <gtest/gtest.h>

#include "common/AboutTexts.h"
#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "Medium.h"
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

// The box shows them by position: the rights line first, then the contact text after "邮箱：",
// a summary it does not show, the thanks and the author.
TEST(SystemActions, AboutTextsFitTheirRoles) {
    CByteStream in, out;
    ASSERT_EQ(kOk, DispatchAction(CAlmacore::Instance(), GetAboutTexts, in, out));
    std::string texts[Calendar::kAboutTextCount];
    for (std::string& text : texts) out.GetString(text);
    EXPECT_EQ(out.Size(), out.GetOffset());
    for (int i = 0; i < Calendar::kAboutTextCount; ++i) EXPECT_EQ(Calendar::kAboutTexts[i], texts[i]) << i;
    EXPECT_EQ(0u, texts[Calendar::kAboutRights].find("\xb0\xe6\xc8\xa8"));   // 版权
    EXPECT_NE(std::string::npos, texts[Calendar::kAboutContact].find('@'));     // an address, no version
    EXPECT_EQ(std::string::npos, texts[Calendar::kAboutContact].find("\xb0\xe6\xb1\xbe"));  // 版本
    EXPECT_EQ(0u, texts[Calendar::kAboutThanks].find("\xb8\xd0\xd0\xbb"));   // 感谢
    EXPECT_EQ(0u, texts[Calendar::kAboutAuthor].find("\xd7\xf7\xd5\xdf"));   // 作者
    for (const std::string& text : texts) EXPECT_FALSE(text.empty());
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

// The writer refuses what the reader would: a payload whose file passes the size limit of every
// load fails (1003) before anything is written, and the old file stays readable.
TEST(SystemActions, APayloadTheReaderWouldRefuseIsNotWritten) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "Big.dat";
    auto request = [&](size_t payload) {
        CByteStream in;
        in.PutString(path);
        ByteArray& bytes = in.Bytes();
        bytes.resize(bytes.size() + payload, 0x5A);
        return in;
    };
    auto write = [&](size_t payload) {
        CByteStream in = request(payload), out;
        return DispatchAction(CAlmacore::Instance(), WriteBytesToFile, in, out);
    };
    auto readSize = [&](size_t& size) {
        CByteStream in, out;
        in.PutString(path);
        Status status = DispatchAction(CAlmacore::Instance(), ReadBytesFromFile, in, out);
        size = out.Size();
        return status;
    };
    ASSERT_EQ(kOk, write(4));
    const size_t overhead = TestSupport::ReadFileBytes(path).size() - 4;  // header, count, trailer
    const size_t largest = kMaxStoredFileBytes - overhead;                // whole words: no padding

    // One byte more than fills a file of exactly the limit (which loads, see BoundedLoads).
    size_t size = 0;
    ASSERT_EQ(kOk, write(3));
    for (size_t payload : {largest + 1, largest + 4, size_t(kMaxStoredFileBytes) + 1}) {
        EXPECT_EQ(kPersistSaveFailed, write(payload)) << payload;
        ASSERT_EQ(kOk, readSize(size)) << payload;
        EXPECT_EQ(3u, size) << payload;
    }
}
