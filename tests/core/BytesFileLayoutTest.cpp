#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "TestSupport.h"

using namespace Calendar;

namespace {
// The main program's own flags file as it lies on disk: a byte vector at depth 0 with its
// element count, the bytes, one zero of padding, the checksum and the unpadded length 11.
const ByteArray kThreeBytesFile = {0, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3, 0, 0xF0, 0xFD, 0xFC, 0xFF, 11, 0, 0, 0};
}  // namespace

TEST(BytesFileLayout, WrittenAndReadAsAChecksummedByteVector) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "SetFlags.dat";

    CByteStream in, out;
    in.PutString(path).PutByte(1).PutByte(2).PutByte(3);
    ASSERT_EQ(kOk, DispatchAction(CAlmacore::Instance(), WriteBytesToFile, in, out));
    std::vector<unsigned char> file = TestSupport::ReadFileBytes(path);
    EXPECT_EQ(kThreeBytesFile, ByteArray(file.begin(), file.end()));

    // A file made elsewhere with the same layout reads back as its bytes.
    TestSupport::WriteFileText(path, std::string(kThreeBytesFile.begin(), kThreeBytesFile.end()));
    CByteStream request, answer;
    request.PutString(path);
    ASSERT_EQ(kOk, DispatchAction(CAlmacore::Instance(), ReadBytesFromFile, request, answer));
    EXPECT_EQ((ByteArray{1, 2, 3}), answer.Bytes());
}
