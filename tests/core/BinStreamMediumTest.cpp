/*
 * Fixes the binary stream format byte by byte, then checks that files hold the same data. Encode
 * and Decode run a record through a CBinStreamMedium, where the last argument turns the checksum
 * trailer on (1) or off (0). Numbers are little-endian, and records and vectors start with a
 * header of depth and count that must match on loading. The later tests go through
 * CFilePersistence, which picks the medium by type and reports bad types, empty paths and missing
 * files with separate statuses.
 */
#include <gtest/gtest.h>

#include "BinStreamMedium.h"
#include "FilePersistence.h"
#include "PersistTestRecords.h"
#include "TestSupport.h"

using namespace Calendar;
using namespace PersistTest;

namespace {
CByteAndText OneAndAb() {
    CByteAndText r;
    r.m_byValue = 1;
    r.m_strText = "ab";
    return r;
}

// Depth 0, count 2, the byte 1, the text length 2 and the two characters: 4 + 4 + 1 + 4 + 2 = 15
// bytes.
const ByteArray kOneAndAb = {0, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 'b'};
// The same set with its trailer: one padding byte, the checksum, the length 15.
const ByteArray kOneAndAbChecked = {0, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 'b', 0,
                                    0xED, 0x9C, 0x9D, 0xFF, 0x0F, 0, 0, 0};
}  // namespace

TEST(BinStreamMedium, EncodesTheByteAndTextExampleWithAndWithoutTrailer) {
    EXPECT_EQ(kOneAndAb, Encode(OneAndAb(), 0));
    EXPECT_EQ(kOneAndAbChecked, Encode(OneAndAb(), 1));
    // Taken as little-endian 32-bit words, the stream adds up to 0xFFFFFFFF: 0 + 2 + 0x201 +
    // 0x626100 + 0xFF9D9CED + 15. The checksum of a complete stream, trailer included, is
    // therefore 0.
    EXPECT_EQ(0u, CBinStreamMedium::Checksum(kOneAndAbChecked));

    for (int checksum : {0, 1}) {
        CByteAndText back;
        ASSERT_EQ(kOk, Decode(checksum ? kOneAndAbChecked : kOneAndAb, back, checksum));
        EXPECT_EQ(1, back.m_byValue);
        EXPECT_EQ("ab", back.m_strText);
    }
}

TEST(BinStreamMedium, RecordWithoutDescriptorsIsItsHeaderAndTrailer) {
    // Eight bytes are already whole words, so no padding is added. The checksum 0xFFFFFFF7 and the
    // length 8 again add up to 0xFFFFFFFF.
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 0, 0, 0, 0, 0xF7, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0}), Encode(CEmptyRecord(), 1));
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 0, 0, 0, 0}), Encode(CEmptyRecord(), 0));
}

TEST(BinStreamMedium, ChangingAnyByteOfACheckedStreamFailsTheChecksum) {
    // The loop also covers the padding byte, the checksum itself and the stored length, so damage
    // to the trailer is noticed just like damage to the data.
    for (size_t i = 0; i < kOneAndAbChecked.size(); ++i) {
        ByteArray damaged = kOneAndAbChecked;
        damaged[i] ^= 0xFF;
        CByteAndText back;
        EXPECT_EQ(kPersistBadChecksum, Decode(damaged, back, 1)) << "byte " << i;
        EXPECT_EQ(0, back.m_byValue) << "nothing is decoded before the check";
    }
}

TEST(BinStreamMedium, ChecksumNeedsWholeWordsAndAtLeastEightBytes) {
    // The three inputs fail for different reasons: 15 bytes are not whole words, 4 bytes are a
    // whole word but too short for a trailer, and the last has no bytes at all.
    const ByteArray ragged = kOneAndAb;  // 15 bytes
    const ByteArray shortOne = {0, 0, 0, 0};
    CByteAndText back;
    EXPECT_EQ(kPersistBadChecksum, Decode(ragged, back, 1));
    EXPECT_EQ(kPersistBadChecksum, Decode(shortOne, back, 1));
    EXPECT_EQ(kPersistBadChecksum, Decode(ByteArray(), back, 1));
    // Without the trailer the same bytes decode, and trailing bytes are ignored.
    EXPECT_EQ(kOk, Decode(ragged, back, 0));
    // Decoding stops after the 15 bytes the record needs; the 9 bytes of padding and trailer are
    // left unread.
    EXPECT_EQ(kOk, Decode(kOneAndAbChecked, back, 0));
}

TEST(BinStreamMedium, HeaderMismatchesFailTheLoad) {
    // Offset 0 is the low byte of the depth and offset 4 the low byte of the member count, so one
    // changed byte gives a different small number.
    struct Case {
        size_t at;
        uint8_t value;
        const char* what;
    } cases[] = {
        {4, 3, "count one more"},
        {4, 1, "count one less"},
        {4, 0xFF, "negative count"},
        {0, 1, "depth 1 at the top"},
    };
    for (const Case& c : cases) {
        ByteArray bytes = kOneAndAb;
        bytes[c.at] = c.value;
        // A single 0xFF would make the count 255; filling the other three bytes as well turns it
        // into -1.
        if (c.value == 0xFF) bytes[c.at + 1] = bytes[c.at + 2] = bytes[c.at + 3] = 0xFF;
        CByteAndText back;
        EXPECT_EQ(kPersistLoadFailed, Decode(bytes, back, 0)) << c.what;
    }
}

TEST(BinStreamMedium, TextsAndRunningOutOfBytes) {
    CByteAndText empty;
    empty.m_byValue = 7;
    ByteArray bytes = Encode(empty, 0);
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 0}), bytes);
    CByteAndText back;
    // The old text shows that a stored length of 0 overwrites the member instead of skipping it.
    back.m_strText = "old";
    ASSERT_EQ(kOk, Decode(bytes, back, 0));
    EXPECT_EQ("", back.m_strText);

    ByteArray overlong = kOneAndAb;
    overlong[9] = 3;  // the text claims one byte more than there is
    EXPECT_EQ(kPersistLoadFailed, Decode(overlong, back, 0));
    // Tries the prefixes of 0 to 14 bytes, which end inside the header, before the byte, inside
    // the length or inside the text. A fresh record for each cut keeps earlier results out of the
    // next one.
    for (size_t cut = 0; cut < kOneAndAb.size(); ++cut) {
        CByteAndText partial;
        EXPECT_EQ(kPersistLoadFailed, Decode(ByteArray(kOneAndAb.begin(), kOneAndAb.begin() + cut), partial, 0)) << cut;
    }
}

TEST(BinStreamMedium, VectorsNestOneLevelPerElement) {
    CBlobRecord blob;
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), Encode(blob, 0)) << "empty vector: its header only";
    blob.m_vctBytes = {0xAA, 0xBB, 0xCC};
    // Plain bytes follow the vector's header (1, 3) directly, without headers of their own, unlike
    // the records in the list below.
    ByteArray bytes = Encode(blob, 0);
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}), bytes);
    CBlobRecord back;
    back.m_vctBytes = {1, 2};
    ASSERT_EQ(kOk, Decode(bytes, back, 0));
    EXPECT_EQ(blob.m_vctBytes, back.m_vctBytes) << "a vector is emptied before it is read";
    EXPECT_EQ(0u, back.m_vctBytes.GetCount()) << "no descriptors outside a pass";

    CListRecord list;
    list.m_vctItems.resize(2);
    list.m_vctItems[1].m_byValue = 9;
    list.m_vctItems[1].m_strText = "x";
    // The elements take 13 and 14 bytes after 16 bytes of headers, 43 in total, so the stream is
    // padded to 44 before its trailer. The comparison covers the first 24 bytes, up to the end of
    // the first element's header.
    bytes = Encode(list, 1);
    // record (0,1), vector (1,2), each element (2,2)
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}),
              ByteArray(bytes.begin(), bytes.begin() + 24));
    CListRecord listBack;
    ASSERT_EQ(kOk, Decode(bytes, listBack, 1));
    ASSERT_EQ(2u, listBack.m_vctItems.size());
    EXPECT_EQ(9, listBack.m_vctItems[1].m_byValue);
    EXPECT_EQ("x", listBack.m_vctItems[1].m_strText);
}

TEST(BinStreamMedium, DerivedRecordWritesItsOwnMembersFirst) {
    CDerivedRecord r;
    r.m_dwExtra = 0x01020304;
    r.m_byValue = 5;
    // The count 3 covers the record's own member and the two inherited ones under a single header;
    // the base part gets no header of its own.
    EXPECT_EQ((ByteArray{0, 0, 0, 0, 3, 0, 0, 0, 4, 3, 2, 1, 5, 0, 0, 0, 0}), Encode(r, 0));
}

TEST(BinStreamMedium, WrongModeIsRefusedAndChangesNothing) {
    ByteArray bytes = kOneAndAb;
    CBinStreamMedium writer(bytes, CMedium::kWriting, 0);
    CByteAndText target;
    // Loading from a medium opened for writing is refused before any member is touched, so the
    // value keeps its default 0.
    EXPECT_EQ(kPersistWrongMode, target.Load(&writer, &target));
    EXPECT_EQ(0, target.m_byValue);

    ByteArray source = kOneAndAb;
    CBinStreamMedium reader(source, CMedium::kReading, 0);
    CByteAndText record = OneAndAb();
    EXPECT_EQ(kPersistWrongMode, record.Save(&reader, &record));
    EXPECT_EQ(kOneAndAb, source);
    EXPECT_EQ(kPersistLoadFailed, record.Load(nullptr, &record));
    // The reader is also in the wrong mode for saving, yet the result is the save failure: the
    // null set is noticed before the mode.
    EXPECT_EQ(kPersistSaveFailed, record.Save(&reader, nullptr));
}

// ---- files --------------------------------------------------------------------------------

TEST(FilePersistence, EveryMediumTypeRoundTripsAFile) {
    TestSupport::ScratchFolder folder;
    for (MediumType type : {kMediumLenientXml, kMediumStrictXml, kMediumBinary, kMediumCheckedBinary}) {
        std::string path = folder / ("record" + std::to_string(type));
        CDerivedRecord r;
        // The number lies above the signed 32-bit maximum of 2147483647, so a medium that went
        // through a signed type would show it.
        r.m_dwExtra = 4000000000u;
        r.m_byValue = 200;
        // Mixes bytes above 0x7F with characters that XML has to escape, so the two XML media must
        // encode and restore both kinds.
        r.m_strText = "\xCB\xC9\xD1\xD2 & <x>";
        ASSERT_EQ(kOk, CFilePersistence::Instance().Save(path, type, r)) << int(type);
        CDerivedRecord back;
        ASSERT_EQ(kOk, CFilePersistence::Instance().Load(path, type, back)) << int(type);
        EXPECT_EQ(r.m_dwExtra, back.m_dwExtra);
        EXPECT_EQ(r.m_byValue, back.m_byValue);
        EXPECT_EQ(r.m_strText, back.m_strText);
    }
    EXPECT_EQ(kMediumCheckedBinary, CFilePersistence::Instance().DefaultMediumType());
}

TEST(FilePersistence, CheckedFileOnDiskIsTheEncodedStream) {
    TestSupport::ScratchFolder folder;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Save(folder / "a.dat", kMediumCheckedBinary, OneAndAb()));
    // The file holds the encoded stream and nothing else, with no file header before it, so the
    // constant describes both.
    EXPECT_EQ(kOneAndAbChecked, TestSupport::ReadFileBytes(folder / "a.dat"));
}

TEST(FilePersistence, RefusesBadTypesPathsAndMissingFiles) {
    TestSupport::ScratchFolder folder;
    std::string path = folder / "keep.dat";
    // Existing content shows that a refused save leaves the file alone: the type must be checked
    // before the file is opened for writing.
    TestSupport::WriteFileText(path, "old");
    CByteAndText r = OneAndAb();
    EXPECT_EQ(kPersistBadMediumType, CFilePersistence::Instance().Save(path, static_cast<MediumType>(4), r));
    EXPECT_EQ(kPersistBadMediumType, CFilePersistence::Instance().Load(path, static_cast<MediumType>(4), r));
    EXPECT_EQ("old", TestSupport::ReadFileText(path));
    for (MediumType type : {kMediumLenientXml, kMediumStrictXml, kMediumBinary, kMediumCheckedBinary}) {
        EXPECT_EQ(kPersistEmptyPath, CFilePersistence::Instance().Save("", type, r));
        EXPECT_EQ(kPersistEmptyPath, CFilePersistence::Instance().Load("", type, r));
    }
    EXPECT_EQ(kPersistLoadFailed, CFilePersistence::Instance().Load(folder / "missing.dat", kMediumCheckedBinary, r));
    EXPECT_EQ(kPersistLoadFailed, CFilePersistence::Instance().Load(folder / "missing.dat", kMediumBinary, r));
    // A missing file is reported at a different stage here: the strict XML medium fails when it
    // begins, while the binary ones above fail in the load.
    EXPECT_EQ(kPersistBeginFailed, CFilePersistence::Instance().Load(folder / "missing.xml", kMediumStrictXml, r));
}
