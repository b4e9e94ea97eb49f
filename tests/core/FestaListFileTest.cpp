// The festival list file: what goes out comes back in key order, a damaged or forged file is
// refused without touching the caller's lists, and the lists are checked before anything is
// written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "BinStreamMedium.h"
#include "CFestaListFile.h"
#include "FestaRowConvert.h"
#include "FestaStatus.h"
#include "FilePersistence.h"
#include "PersistTestRecords.h"
#include "TestSupport.h"

using namespace Calendar;
using PersistTest::Decode;
using PersistTest::Encode;
using PersistTest::Sealed;

namespace {

const char kSpringFestival[] = "\xB4\xBA\xBD\xDA";    // 春节
const char kLanternFestival[] = "\xD4\xAA\xCF\xFC";  // 元宵
const char kMothersDay[] = "\xC4\xB8\xC7\xD7\xBD\xDA";  // 母亲节

FestaRow Fixed(uint8_t month, uint8_t day, uint8_t kind, const std::string& name, uint32_t startYear = 0,
               uint8_t enabled = 1, const std::string& detail = "") {
    FestaRow row;
    row.month = month;
    row.day = day;
    row.kind = kind;
    row.name = name;
    row.detail = detail;
    row.startYear = startYear;
    row.enabled = enabled;
    return row;
}

RelayFestaRow Relay(uint8_t month, uint8_t sequence, uint8_t weekday, const std::string& name, uint32_t startYear = 0,
                    uint8_t enabled = 1) {
    RelayFestaRow row;
    row.month = month;
    row.sequence = sequence;
    row.weekday = weekday;
    row.name = name;
    row.startYear = startYear;
    row.enabled = enabled;
    return row;
}

std::string Text(const FestaRows& rows) {
    std::ostringstream out;
    for (const FestaRow& r : rows)
        out << int(r.month) << "/" << int(r.day) << (r.kind == 1 ? "+" : "-") << " " << r.name << "|" << r.detail << "|"
            << r.startYear << "|" << int(r.enabled) << "\n";
    return out.str();
}

std::string Text(const RelayFestaRows& rows) {
    std::ostringstream out;
    for (const RelayFestaRow& r : rows)
        out << int(r.month) << "/" << int(r.sequence) << "/" << int(r.weekday) << " " << r.name << "|" << r.detail << "|"
            << r.startYear << "|" << int(r.enabled) << "\n";
    return out.str();
}

// The file's set data without its trailer.
ByteArray SetData(const ByteArray& file) {
    uint32_t length = 0;
    uint32_t at = static_cast<uint32_t>(file.size() - 4);
    CByteCodec::Instance().ReadInt32(file, length, &at);
    return ByteArray(file.begin(), file.begin() + length);
}

void PutInt32(ByteArray& bytes, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

// What an import must leave alone when it fails.
struct CallerLists {
    FestaRows fixed = {Fixed(9, 9, 0, "before")};
    RelayFestaRows relay = {Relay(9, 1, 1, "before")};
    std::string Before() const { return "9/9- before||0|1\n9/1/1 before||0|1\n"; }
    std::string Now() const { return Text(fixed) + Text(relay); }
};

const FestaRows kSampleFixed = {
    Fixed(5, 5, 0, "b", 0, 1, "second of 5/5-"), Fixed(1, 1, 1, "new year", 1912), Fixed(1, 15, 0, kLanternFestival),
    Fixed(1, 1, 0, kSpringFestival, 0, 0), Fixed(5, 5, 5, "a"),  // kind 5 is lunar too: lands after "b"
    Fixed(12, 255, 0, "last day")};
const RelayFestaRows kSampleRelay = {Relay(11, 4, 4, "thanks", 1863), Relay(5, 2, 0, kMothersDay),
                                     Relay(5, 2, 0, "also", 0, 0), Relay(1, 255, 6, "last full week")};

std::string ShippedFile(const char* name) { return std::string(ALM_SOURCE_DIR) + "/data/Data/" + name; }

template <class Set, class Rows>
Rows ShippedRows(const char* name) {
    Set set;
    EXPECT_EQ(kOk, CFilePersistence::Instance().Load(ShippedFile(name), kMediumCheckedBinary, set));
    Rows rows;
    AppendRowsOfMap(set.FestaInfosMap, rows);
    return rows;
}

}  // namespace

TEST(FestaListFile, RoundTripKeepsKeyOrderAndOrderWithinAKey) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "lists.fst";
    ASSERT_EQ(kOk, CFestaListFile::Instance().Export(path, kSampleFixed, kSampleRelay));
    FestaRows fixed;
    RelayFestaRows relay;
    ASSERT_EQ(kOk, CFestaListFile::Instance().Import(path, fixed, relay));
    EXPECT_EQ("1/1+ new year||1912|1\n"
              "1/1- \xB4\xBA\xBD\xDA||0|0\n"
              "1/15- \xD4\xAA\xCF\xFC||0|1\n"
              "5/5- b|second of 5/5-|0|1\n"
              "5/5- a||0|1\n"
              "12/255- last day||0|1\n",
              Text(fixed));
    EXPECT_EQ("1/255/6 last full week||0|1\n"
              "5/2/0 \xC4\xB8\xC7\xD7\xBD\xDA||0|1\n"
              "5/2/0 also||0|0\n"
              "11/4/4 thanks||1863|1\n",
              Text(relay));

    // What came in goes out to the same bytes: nothing is lost or reordered on a second trip.
    const std::string again = folder / "again.fst";
    ASSERT_EQ(kOk, CFestaListFile::Instance().Export(again, fixed, relay));
    EXPECT_EQ(TestSupport::ReadFileBytes(path), TestSupport::ReadFileBytes(again));
}

TEST(FestaListFile, TwoEmptyListsMakeAValidFile) {
    ByteArray bytes;
    ASSERT_EQ(kOk, CFestaListFile::Instance().ExportBytes({}, {}, bytes));
    // Outer header, then each byte list: header (1, 16) and an empty set: depth 0, 2 members,
    // an empty Comment, a map of no entries at depth 1.
    ByteArray set = {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ByteArray expected = {0, 0, 0, 0, 2, 0, 0, 0};
    for (int list = 0; list < 2; ++list) {
        ByteArray header = {1, 0, 0, 0, 20, 0, 0, 0};
        expected.insert(expected.end(), header.begin(), header.end());
        expected.insert(expected.end(), set.begin(), set.end());
    }
    EXPECT_EQ(Sealed(expected), bytes);

    CallerLists lists;
    ASSERT_EQ(kOk, CFestaListFile::Instance().ImportBytes(bytes, lists.fixed, lists.relay));
    EXPECT_TRUE(lists.fixed.empty());
    EXPECT_TRUE(lists.relay.empty());
}

// The shipped lists exported are the seed corpus of the import's fuzz target; each inner list
// is the shipped file's set data with its Comment emptied. ALM_WRITE_FST_SEEDS=1 rewrites them.
TEST(FestaListFile, ShippedListsExportToTheSeedFiles) {
    const FestaRows fixed = ShippedRows<CFestaInfosSet, FestaRows>("Festivals.dat");
    const RelayFestaRows relay = ShippedRows<CRelayFestaInfosSet, RelayFestaRows>("RelayFestivals.dat");
    struct Seed {
        const char* name;
        FestaRows fixed;
        RelayFestaRows relay;
    } seeds[] = {{"shipped.fst", fixed, relay}, {"empty.fst", {}, {}}, {"sample.fst", kSampleFixed, kSampleRelay}};
    const std::string corpus = std::string(ALM_SOURCE_DIR) + "/tests/fuzz/corpus/fst/";
    const bool rewrite = std::getenv("ALM_WRITE_FST_SEEDS") != nullptr;
    for (const Seed& seed : seeds) {
        ByteArray bytes;
        ASSERT_EQ(kOk, CFestaListFile::Instance().ExportBytes(seed.fixed, seed.relay, bytes)) << seed.name;
        if (rewrite) {
            std::filesystem::create_directories(corpus);
            ASSERT_EQ(kOk, CFestaListFile::Instance().Export(corpus + seed.name, seed.fixed, seed.relay));
        }
        EXPECT_EQ(TestSupport::ReadFileBytes(corpus + seed.name), bytes) << seed.name;
    }

    ByteArray bytes;
    ASSERT_EQ(kOk, CFestaListFile::Instance().ExportBytes(fixed, relay, bytes));
    CFestaListInfo info;
    ASSERT_EQ(kOk, Decode(bytes, info, 1));
    struct Inner {
        const char* file;
        const ByteArray& blob;
    } inners[] = {{"Festivals.dat", info.m_vctFestasBin}, {"RelayFestivals.dat", info.m_vctRelayFestasBin}};
    for (const Inner& inner : inners) {
        ByteArray shipped = SetData(TestSupport::ReadFileBytes(ShippedFile(inner.file)));
        uint32_t commentLength = 0, at = 8;
        CByteCodec::Instance().ReadInt32(shipped, commentLength, &at);
        ByteArray expected(shipped.begin(), shipped.begin() + 8);
        expected.insert(expected.end(), 4, 0);
        expected.insert(expected.end(), shipped.begin() + 12 + commentLength, shipped.end());
        EXPECT_EQ(expected, inner.blob) << inner.file;
    }
}

TEST(FestaListFile, ExportChecksBothListsBeforeWriting) {
    const std::string longName(kMaxFestaNameBytes + 1, 'n'), longDetail(kMaxFestaDetailBytes + 1, 'd');
    const std::string nul("a\0b", 3);
    struct Case {
        const char* what;
        FestaRows fixed;
        RelayFestaRows relay;
        Status status;
    } cases[] = {
        {"equal names once blanks are gone", {Fixed(3, 8, 1, "women"), Fixed(3, 8, 1, " wo men")}, {}, kDuplicateFesta},
        {"blank name", {Fixed(3, 8, 1, " \t")}, {}, kEmptyFestaName},
        {"bad Gregorian day", {Fixed(2, 32, 1, "x")}, {}, kBadDay},
        {"bad week sequence", {}, {Relay(5, 7, 0, "x")}, kBadWeekDaySeq},
        {"NUL in a name", {Fixed(1, 1, 1, nul)}, {}, kFestaTextHasNul},
        {"NUL in a detail", {}, {Relay(5, 2, 0, "x")}, kOk},  // detail set below
        {"name past the limit", {Fixed(1, 1, 1, longName)}, {}, kFestaTextTooLong},
        {"detail past the limit", {Fixed(1, 1, 1, "x", 0, 1, longDetail)}, {}, kFestaTextTooLong},
        {"name and detail at the limit",
         {Fixed(1, 1, 1, std::string(kMaxFestaNameBytes, 'n'), 0, 1, std::string(kMaxFestaDetailBytes, 'd'))},
         {},
         kOk},
    };
    cases[5].relay[0].detail = nul;
    cases[5].status = kFestaTextHasNul;
    for (const Case& c : cases) {
        TestSupport::ScratchFolder folder;
        const std::string path = folder / "lists.fst";
        EXPECT_EQ(c.status, CFestaListFile::Instance().Export(path, c.fixed, c.relay)) << c.what;
        EXPECT_EQ(c.status == kOk, std::filesystem::exists(path)) << c.what;
        // A list fault wins over an empty path: nothing is even looked at before the lists pass.
        EXPECT_EQ(c.status == kOk ? Status(kEmptyFestaListPath) : c.status,
                  CFestaListFile::Instance().Export("", c.fixed, c.relay))
            << c.what;
    }
}

TEST(FestaListFile, ImportFaultsLeaveTheCallersListsAlone) {
    TestSupport::ScratchFolder folder;
    CallerLists lists;
    EXPECT_EQ(kEmptyFestaListPath, CFestaListFile::Instance().Import("", lists.fixed, lists.relay));
    EXPECT_EQ(kPersistLoadFailed, CFestaListFile::Instance().Import(folder / "missing.fst", lists.fixed, lists.relay));
    EXPECT_EQ(lists.Before(), lists.Now());

    // Any one changed byte of a file (set data, padding, checksum or length) fails the checksum.
    ByteArray good;
    ASSERT_EQ(kOk, CFestaListFile::Instance().ExportBytes(kSampleFixed, kSampleRelay, good));
    for (size_t i = 0; i < good.size(); ++i) {
        ByteArray bad = good;
        bad[i] ^= 0x01;
        ASSERT_EQ(kPersistBadChecksum, CFestaListFile::Instance().ImportBytes(bad, lists.fixed, lists.relay)) << i;
    }
    EXPECT_EQ(lists.Before(), lists.Now());

    // The same through a real file.
    ByteArray bad = good;
    bad[40] ^= 0x80;
    TestSupport::WriteFileText(folder / "bad.fst", std::string(bad.begin(), bad.end()));
    EXPECT_EQ(kPersistBadChecksum, CFestaListFile::Instance().Import(folder / "bad.fst", lists.fixed, lists.relay));
    EXPECT_EQ(lists.Before(), lists.Now());
}

// Files that pass the checksum but lie: huge counts and lengths are refused against the bytes
// actually left (before a single element is made), cut-off files and bad lists answer their
// code, and a good fixed list is not handed out when the relay list behind it fails.
TEST(FestaListFile, ForgedFilesAreRefusedWithoutChangingAnything) {
    ByteArray good;
    ASSERT_EQ(kOk, CFestaListFile::Instance().ExportBytes(kSampleFixed, kSampleRelay, good));
    const ByteArray data = SetData(good);
    CFestaListInfo info;
    ASSERT_EQ(kOk, Decode(good, info, 1));
    const size_t fixedBlobAt = 16;  // outer header, byte list header
    const size_t relayCountAt = fixedBlobAt + info.m_vctFestasBin.size() + 4;
    // Inside the fixed list: its header, the Comment's length, the map's header, then the first
    // entry's header, its key (header, month, day, "+") and the headers of its list and festival.
    const size_t commentLengthAt = fixedBlobAt + 8, mapCountAt = fixedBlobAt + 16;
    const size_t firstNameLengthAt = fixedBlobAt + 20 + 8 + 8 + 2 + 5 + 8 + 8;

    auto withInt = [&](size_t at, uint32_t value) {
        ByteArray forged = data;
        PutInt32(forged, at, value);
        return Sealed(forged);
    };
    auto withTail = [](ByteArray bytes) {
        bytes.push_back(0);
        return bytes;
    };
    // A file whose trailer adds up but states another length.
    auto withLength = [](ByteArray file, uint32_t length) {
        PutInt32(file, file.size() - 4, length);
        PutInt32(file, file.size() - 8, 0);
        PutInt32(file, file.size() - 8, CBinStreamMedium::Checksum(file));
        return file;
    };
    // A sound file whose fixed byte list is replaced.
    auto withFixedBlob = [&](const ByteArray& blob) {
        CFestaListInfo forged = info;
        forged.m_vctFestasBin.assign(blob.begin(), blob.end());
        return Encode(forged, 1);
    };
    // A festival named "x\0y": only Check can tell.
    CFestaInfosSet nulSet;
    CFestaInfo nulFesta;
    nulFesta.FestaName = std::string("x\0y", 3);
    nulSet.FestaInfosMap[CFestaKey(1, 1, "+")].push_back(nulFesta);
    const ByteArray nulBlob = Encode(nulSet, 0);
    CRelayFestaInfosSet badRelay;
    badRelay.FestaInfosMap[CRelayFestaKey(5, 9, 0)].push_back(nulFesta);
    CFestaListInfo relayForged = info;
    const ByteArray badRelayBlob = Encode(badRelay, 0);
    relayForged.m_vctRelayFestasBin.assign(badRelayBlob.begin(), badRelayBlob.end());
    const ByteArray badRelayFile = Encode(relayForged, 1);

    struct Case {
        const char* what;
        ByteArray file;
        Status status;
    } cases[] = {
        {"fixed byte list count 0x7FFFFFFF", withInt(12, 0x7FFFFFFF), kPersistLoadFailed},
        {"fixed byte list count negative", withInt(12, 0x80000000), kPersistLoadFailed},
        {"relay byte list count past the end", withInt(relayCountAt, static_cast<uint32_t>(data.size())),
         kPersistLoadFailed},
        {"outer record count 3", withInt(4, 3), kPersistLoadFailed},
        {"inner Comment length 0x7FFFFFF0", withInt(commentLengthAt, 0x7FFFFFF0), kPersistLoadFailed},
        {"inner map count 0x7FFFFFFF", withInt(mapCountAt, 0x7FFFFFFF), kPersistLoadFailed},
        {"inner name length 0xFFFFFFFF", withInt(firstNameLengthAt, 0xFFFFFFFF), kPersistLoadFailed},
        {"cut inside the relay list", Sealed(ByteArray(data.begin(), data.end() - 9)), kPersistLoadFailed},
        {"cut to its outer header", Sealed(ByteArray(data.begin(), data.begin() + 8)), kPersistLoadFailed},
        {"shorter than a trailer", ByteArray(good.begin(), good.begin() + 4), kPersistBadChecksum},
        {"cut without a new trailer", ByteArray(good.begin(), good.end() - 4), kPersistBadChecksum},
        {"fixed list with a NUL in a name", withFixedBlob(nulBlob), kFestaTextHasNul},
        {"bytes after an inner list", withFixedBlob(withTail(info.m_vctFestasBin)), kPersistLoadFailed},
        {"bytes after the outer record", Sealed(withTail(data)), kPersistLoadFailed},
        {"trailer length short of the set data", withLength(good, static_cast<uint32_t>(data.size() - 4)),
         kPersistBadChecksum},
        {"trailer length past the set data", withLength(good, static_cast<uint32_t>(good.size())), kPersistBadChecksum},
        {"fixed list without set data", withFixedBlob({}), kPersistLoadFailed},
        {"good fixed list, bad relay list", badRelayFile, kFestaTextHasNul},
    };
    uint32_t at = static_cast<uint32_t>(firstNameLengthAt), firstNameLength = 0;
    CByteCodec::Instance().ReadInt32(data, firstNameLength, &at);
    ASSERT_EQ(8u, firstNameLength);  // "new year": the offsets above point where they say
    for (const Case& c : cases) {
        CallerLists lists;
        EXPECT_EQ(c.status, CFestaListFile::Instance().ImportBytes(c.file, lists.fixed, lists.relay)) << c.what;
        EXPECT_EQ(lists.Before(), lists.Now()) << c.what;
    }
}
