// Damaged, hostile or huge files and failing saves: nothing crashes, nothing is lost.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <functional>

#include "FilePersistence.h"
#include "PersistTestRecords.h"
#include "TestSupport.h"
#include "XmlNestingGuard.h"

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace Calendar;
using namespace PersistTest;

namespace {
const MediumType kAllTypes[] = {kMediumLenientXml, kMediumStrictXml, kMediumBinary, kMediumCheckedBinary};

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// `levels` elements nested inside root, each opened with `open` and closed with `close`.
std::string Nested(int levels, const std::string& open = "<a>", const std::string& close = "</a>") {
    return "<root>" + Repeat(open, levels) + Repeat(close, levels) + "</root>";
}

int ParsedDepth(const TiXmlNode* node) {
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        deepest = std::max(deepest, ParsedDepth(child));
    return (node->ToElement() ? 1 : 0) + deepest;
}

// A record whose second member cannot be written: the encoding fails half-way.
struct CFailingRecord : CAttributeSet {
    uint8_t m_byValue = 1;
    const AttrNodes& GetAttrNodes() const override {
        static CSimpleAttrNode<uint8_t> broken("m_byBroken", 0, [](CAttributeSet*, int32_t) -> uint8_t* { return nullptr; });
        static const CAttrNodeList list = CAttrNodeList().Add("m_byValue", &CFailingRecord::m_byValue).Then({&broken});
        return list.Nodes();
    }
};
}  // namespace

TEST(XmlNesting, RefusesDocumentsDeeperThanTheLimit) {
    TestSupport::ScratchFolder folder;
    struct Case {
        int levels;
        Status status;
    } cases[] = {{kMaxXmlNesting - 1, kOk}, {kMaxXmlNesting, kPersistBeginFailed}, {200000, kPersistBeginFailed}};
    for (const Case& c : cases) {
        TestSupport::WriteFileText(folder / "deep.xml", Nested(c.levels));
        CEmptyRecord record;
        EXPECT_EQ(c.status, CFilePersistence::Instance().Load(folder / "deep.xml", kMediumLenientXml, record)) << c.levels;
    }
    // Unclosed, as a fuzzer would write it.
    TestSupport::WriteFileText(folder / "deep.xml", "<root>" + Repeat("<a>", 300000));
    CEmptyRecord record;
    EXPECT_EQ(kPersistBeginFailed, CFilePersistence::Instance().Load(folder / "deep.xml", kMediumLenientXml, record));
}

// The guard must count exactly what TinyXML nests, whatever hides a '<' from the parser.
TEST(XmlNesting, GuardCountsWhatTheParserNests) {
    struct Case {
        const char* open;
        const char* close;
    } cases[] = {
        {"<a>", "</a>"},
        {"<a><!-- </a> -->", "</a>"},
        {"<a b=\"</a>\" c='>'>", "</a >"},
        {"<a><![CDATA[</a>]]>", "</a>"},
        {"<a><?xml version=\"</a>\" ?>", "</a>"},
        {"<a><!DOCTYPE x>text &amp; &#x3C; more<b/><c d=e/>", "</a>"},
        {"<a>\xB3\xCC<\xD0\xF2/>", "</a>"},
        {"<_x-1.y:z\t>", "</_x-1.y:z>"},
        // A numeric entity runs to the next ';', past the closing quote or a '<'.
        {"<a b=\"&#x\" ! x0;\">", "</a>"},
        {"<a b='&#' ! #0;'>", "</a>"},
        {"<a>&#x<!-- x0;", "</a>"},
        {"<a>&#<![CDATA[ #12;", "</a>"},
    };
    for (const Case& c : cases) {
        const int levels = 10;
        std::string text = Nested(levels, c.open, c.close);
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        ASSERT_FALSE(document.Error()) << text << ": " << document.ErrorDesc();
        int depth = ParsedDepth(&document);
        EXPECT_LE(levels + 1, depth) << text;
        EXPECT_TRUE(XmlNestingWithin(text, depth)) << text;
        EXPECT_FALSE(XmlNestingWithin(text, depth - 1)) << text;
    }
}

// A start that hides 20,000 elements from a walk that trusts quotes: refused, not parsed.
TEST(XmlNesting, EntitiesRunningPastQuotesCannotHideNesting) {
    TestSupport::ScratchFolder folder;
    const std::string deep = Repeat("<c>", 20000);
    const std::string texts[] = {
        "<a b=\"&#x\" ! x0;\">" + deep,
        "<a b=\"&#\" ! #0;\">" + deep,
        "<root>&#x<!-- x0;" + deep + "--></root>",
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(XmlNestingWithin(text, kMaxXmlNesting)) << text.substr(0, 40);
        TestSupport::WriteFileText(folder / "hostile.xml", text);
        CEmptyRecord record;
        EXPECT_EQ(kPersistBeginFailed, CFilePersistence::Instance().Load(folder / "hostile.xml", kMediumLenientXml, record));
    }
}

// Where the walk meets what the parser stops on, it can no longer vouch for the rest.
TEST(XmlNesting, TextTheWalkCannotFollowIsRefused) {
    const char* texts[] = {
        "<root><a b=",
        "<root>text",
        "<root><a b=\"&#xZ;\"/></root>",
        "<root><a b=\"&#x\"></root>",
        "<root><a></b></root>",
        "<root/><x",
    };
    for (const char* text : texts) EXPECT_FALSE(XmlNestingWithin(text, kMaxXmlNesting)) << text;
    EXPECT_TRUE(XmlNestingWithin("<?xml version=\"1.0\" ?><root a=\"&#x41;&amp;\">&#65;<b/></root>trailing", kMaxXmlNesting));
}

TEST(BoundedLoads, FilesLargerThanTheLimitAreRefusedUnread) {
    TestSupport::ScratchFolder folder;
    std::string path = folder / "huge";
    // An empty record's header followed by zeros: acceptable up to the limit, not one byte more.
    TestSupport::WriteFileText(path, "");
    std::filesystem::resize_file(path, kMaxStoredFileBytes);
    CEmptyRecord record;
    EXPECT_EQ(kOk, CFilePersistence::Instance().Load(path, kMediumBinary, record));
    std::filesystem::resize_file(path, kMaxStoredFileBytes + 1);
    EXPECT_EQ(kPersistLoadFailed, CFilePersistence::Instance().Load(path, kMediumBinary, record));
    EXPECT_EQ(kPersistLoadFailed, CFilePersistence::Instance().Load(path, kMediumCheckedBinary, record));
    EXPECT_EQ(kPersistBeginFailed, CFilePersistence::Instance().Load(path, kMediumLenientXml, record));
}

TEST(BoundedLoads, CountsAndLengthsBeyondTheBytesLeftFailBeforeAllocating) {
    const CByteCodec& c = CByteCodec::Instance();
    auto header = [&](ByteArray& b, uint32_t depth, uint32_t count) {
        c.AppendInt32(depth, b);
        c.AppendInt32(count, b);
    };
    ByteArray vectorBytes;
    header(vectorBytes, 0, 1);
    header(vectorBytes, 1, 0x7FFFFFFF);
    vectorBytes.push_back(1);
    CBlobRecord blob;
    EXPECT_EQ(kPersistLoadFailed, Decode(vectorBytes, blob, 0));
    EXPECT_TRUE(blob.m_vctBytes.empty());

    ByteArray exact;  // a count equal to the bytes left is fine
    header(exact, 0, 1);
    header(exact, 1, 2);
    exact.push_back(7), exact.push_back(8);
    EXPECT_EQ(kOk, Decode(exact, blob, 0));
    EXPECT_EQ(2u, blob.m_vctBytes.size());

    ByteArray mapBytes;
    header(mapBytes, 0, 1);
    header(mapBytes, 1, 0xFFFFFFF0u);  // negative as a signed count
    CHotkeySetLike set;
    EXPECT_EQ(kPersistLoadFailed, Decode(mapBytes, set, 0));

    ByteArray textBytes;
    header(textBytes, 0, 2);
    textBytes.push_back(1);
    c.AppendInt32(0xFFFFFFFFu, textBytes);
    textBytes.push_back('a');
    CByteAndText text;
    EXPECT_EQ(kPersistLoadFailed, Decode(textBytes, text, 0));
    EXPECT_TRUE(text.m_strText.empty());
}

// Without the reset, the entry missing its key would take the previous entry's key and
// overwrite that entry.
TEST(LenientMap, EntryWithoutAKeyDoesNotInheritThePreviousOne) {
    TestSupport::ScratchFolder folder;
    TestSupport::WriteFileText(folder / "hk.xml",
                               "<root><m_mapHotkeyInfos>"
                               "<map><first><m_dwKey>90</m_dwKey><m_dwShift>1</m_dwShift></first>"
                               "<second><m_dwActionCode>1000</m_dwActionCode></second></map>"
                               "<map><second><m_dwActionCode>1001</m_dwActionCode></second></map>"
                               "</m_mapHotkeyInfos></root>");
    CHotkeySetLike set;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(folder / "hk.xml", kMediumLenientXml, set));
    ASSERT_EQ(2u, set.m_mapHotkeyInfos.size());
    EXPECT_EQ(1000u, set.m_mapHotkeyInfos[CKeyLike(90, 1)].m_dwActionCode);
    EXPECT_EQ(1001u, set.m_mapHotkeyInfos[CKeyLike(0, 0)].m_dwActionCode);
    EXPECT_EQ(kPersistLoadFailed, CFilePersistence::Instance().Load(folder / "hk.xml", kMediumStrictXml, set));
}

TEST(SafeSaves, EncodingFailureHalfWayLeavesThePreviousFile) {
    TestSupport::ScratchFolder folder;
    for (MediumType type : kAllTypes) {
        std::string path = folder / ("f" + std::to_string(type));
        TestSupport::WriteFileText(path, "previous");
        EXPECT_EQ(type <= kMediumStrictXml ? kGenericFailure : kPersistSaveFailed,
                  CFilePersistence::Instance().Save(path, type, CFailingRecord()))
            << int(type);
        EXPECT_EQ("previous", TestSupport::ReadFileText(path)) << int(type);
    }
}

TEST(SafeSaves, WriteFailureLeavesThePreviousFile) {
    TestSupport::ScratchFolder folder;
    for (MediumType type : kAllTypes) {
        std::string path = folder / ("g" + std::to_string(type));
        TestSupport::WriteFileText(path, "previous");
        // The temporary file beside the target cannot be made.
        std::filesystem::create_directory(path + ".~tmp");
        EXPECT_EQ(kPersistSaveFailed, CFilePersistence::Instance().Save(path, type, CByteAndText())) << int(type);
        EXPECT_EQ("previous", TestSupport::ReadFileText(path)) << int(type);
        std::filesystem::remove(path + ".~tmp");
        EXPECT_EQ(kOk, CFilePersistence::Instance().Save(path, type, CByteAndText())) << int(type);
    }
}

#ifndef _WIN32
// A full disk: the writes themselves fail part-way, which a plain fwrite or TinyXML's SaveFile
// would report as success.
TEST(SafeSaves, FullDiskIsAFailureAndLeavesThePreviousFile) {
    TestSupport::ScratchFolder folder;
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (MediumType type : kAllTypes) {
        std::string path = folder / ("h" + std::to_string(type));
        TestSupport::WriteFileText(path, "previous");
        std::filesystem::create_symlink("/dev/full", path + ".~tmp");
        EXPECT_EQ(kPersistSaveFailed, CFilePersistence::Instance().Save(path, type, CByteAndText())) << int(type);
        EXPECT_EQ("previous", TestSupport::ReadFileText(path)) << int(type);
        std::error_code ignored;
        std::filesystem::remove(path + ".~tmp", ignored);
    }
}
#endif

// A checksummed stream's values end where its trailer begins: a file cut short and sealed again
// must not lend its checksum to the set as the missing value.
TEST(CheckedStreams, ValuesNeverReachIntoTheTrailer) {
    CBlobRecord blob;
    blob.m_vctBytes.assign({1, 2, 3, 4, 5, 6, 7, 8});
    const ByteArray whole = Encode(blob, 0);
    struct Case {
        ByteArray file;
        Status status;
        const char* what;
    } cases[] = {
        {Sealed(whole), kOk, "sealed as written"},
        {Sealed(ByteArray(whole.begin(), whole.end() - 4)), kPersistLoadFailed, "cut by four bytes and resealed"},
        {Sealed(ByteArray(whole.begin(), whole.end() - 1)), kPersistLoadFailed, "cut by one byte and resealed"},
    };
    for (const auto& c : cases) {
        ByteArray file = c.file;
        CBlobRecord back;
        EXPECT_EQ(c.status, Decode(file, back, 1)) << c.what;
    }
    // A stored length that does not match the file's size is damage too, even with a good sum.
    ByteArray shorter = Sealed(whole);
    const size_t at = shorter.size() - 8;
    shorter[at + 4] = static_cast<uint8_t>(shorter[at + 4] - 4);
    for (int k = 0; k < 4; ++k) shorter[at + k] = 0;
    const uint32_t checksum = CBinStreamMedium::Checksum(shorter);
    for (int k = 0; k < 4; ++k) shorter[at + k] = static_cast<uint8_t>(checksum >> (8 * k));
    CBlobRecord back;
    EXPECT_EQ(kPersistBadChecksum, Decode(shorter, back, 1));
}
