/*
 * Saves records as XML through the file persistence and loads them back, checking both the text on
 * disk and the members read. Small helpers build the expected documents, and the fixture writes
 * hand-made ones into a scratch folder before loading them. Records are often given odd values
 * before a load, so that it shows whether a member was overwritten, cleared or kept. The strict
 * and lenient media are told apart by how they treat a missing element.
 */
#include <gtest/gtest.h>

#include "FilePersistence.h"
#include "PersistTestRecords.h"
#include "TestSupport.h"
#include "TinyXmlMedium.h"

using namespace Calendar;
using namespace PersistTest;

namespace {
// Every line ends in CRLF, the last one too. The results are compared with whole files, so line
// ends and indentation count.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>";

// Only the shortest week varies, and it is passed as text so that tests can put malformed numbers
// there.
std::string AppConfigDocument(const char* shortestWeek) {
    std::string week = std::string("    <m_byShortestWeek>") + shortestWeek + "</m_byShortestWeek>";
    return Lines({kDeclaration, "<root>", "    <m_blMinMemUse>1</m_blMinMemUse>", "    <m_blShowLockTip>1</m_blShowLockTip>",
                  "    <m_blEnableEdgeArrow>0</m_blEnableEdgeArrow>", "    <m_byFirstWeekday>0</m_byFirstWeekday>",
                  week.c_str(), "    <m_blShowSysTrayIcon>1</m_blShowSysTrayIcon>",
                  "    <m_blFlatTrayIconUse>0</m_blFlatTrayIconUse>", "    <m_blFlatStyleUse>0</m_blFlatStyleUse>",
                  "</root>"});
}

// Members not set here keep the values of the constructor. AppConfigDocument spells those out, so
// a changed default breaks the comparison of the saved file.
CAppConfigLike SampleConfig() {
    CAppConfigLike c;
    c.m_blMinMemUse = 1;
    c.m_blEnableEdgeArrow = 0;
    c.m_byShortestWeek = 4;
    return c;
}

// The empty parameter text is expected as an opening and a closing tag, unlike an empty map, which
// is written as one self-closing element.
std::string HotkeyEntry(const char* key, const char* code) {
    return Lines({"        <map>", "            <first>"}) + "                <m_dwKey>" + key + "</m_dwKey>\r\n" +
           Lines({"                <m_dwShift>1</m_dwShift>", "            </first>", "            <second>"}) +
           "                <m_dwActionCode>" + code + "</m_dwActionCode>\r\n" +
           Lines({"                <m_strParams></m_strParams>", "            </second>", "        </map>"});
}

// The test framework builds a new fixture for each test, so no test sees the files of another.
class TinyXmlMediumTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        std::string path = m_folder / name;
        TestSupport::WriteFileText(path, content);
        return path;
    }
    // Overwrites the same in.xml on each call and loads into the caller's record, which keeps
    // whatever the load does not touch.
    Status Load(const std::string& content, CAttributeSet& set, MediumType type) {
        return CFilePersistence::Instance().Load(Write("in.xml", content), type, set);
    }
    TestSupport::ScratchFolder m_folder;
};
}  // namespace

TEST_F(TinyXmlMediumTest, WritesARecordAsOneElementPerMember) {
    std::string path = m_folder / "AppData.xml";
    ASSERT_EQ(kOk, CFilePersistence::Instance().Save(path, kMediumStrictXml, SampleConfig()));
    EXPECT_EQ(AppConfigDocument("4"), TestSupport::ReadFileText(path));
    CAppConfigLike back;
    // The file holds 1 here, so only a real load can turn this back.
    back.m_blShowLockTip = 0;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(path, kMediumStrictXml, back));
    EXPECT_EQ(1, back.m_blMinMemUse);
    EXPECT_EQ(1, back.m_blShowLockTip);
    EXPECT_EQ(0, back.m_blEnableEdgeArrow);
    EXPECT_EQ(4, back.m_byShortestWeek);
}

TEST_F(TinyXmlMediumTest, WritesTheShippedHotkeysByteForByte) {
    CHotkeySetLike set;
    // Entered as 189, 90, 187 but expected in the file as 90, 187, 189: the output follows the key
    // order, not the order of insertion.
    set.m_mapHotkeyInfos[CKeyLike(189, 1)] = CActionLike(1001, "");
    set.m_mapHotkeyInfos[CKeyLike(90, 1)] = CActionLike(1000, "");
    set.m_mapHotkeyInfos[CKeyLike(187, 1)] = CActionLike(1002, "");
    std::string path = m_folder / "Hotkeys.xml";
    ASSERT_EQ(kOk, CFilePersistence::Instance().Save(path, kMediumStrictXml, set));
    std::string expected = Lines({kDeclaration, "<root>", "    <m_mapHotkeyInfos>"}) + HotkeyEntry("90", "1000") +
                           HotkeyEntry("187", "1002") + HotkeyEntry("189", "1001") +
                           Lines({"    </m_mapHotkeyInfos>", "</root>"});
    // Guards the expected text itself, apart from the writer: 125 bytes for the frame, 300 for the
    // entry of key 90 and 301 for each of the two with three-digit keys.
    EXPECT_EQ(1027u, expected.size());
    EXPECT_EQ(expected, TestSupport::ReadFileText(path));

    CHotkeySetLike back;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(path, kMediumStrictXml, back));
    // Asserted before the lookup below, because operator[] would add a missing key instead of
    // failing.
    ASSERT_EQ(3u, back.m_mapHotkeyInfos.size());
    EXPECT_EQ(1002u, back.m_mapHotkeyInfos[CKeyLike(187, 1)].m_dwActionCode);
}

TEST_F(TinyXmlMediumTest, EmptyMapAndGbkTexts) {
    CHotkeySetLike empty;
    std::string path = m_folder / "Hotkeys.xml";
    ASSERT_EQ(kOk, CFilePersistence::Instance().Save(path, kMediumStrictXml, empty));
    EXPECT_EQ(Lines({kDeclaration, "<root>", "    <m_mapHotkeyInfos />", "</root>"}), TestSupport::ReadFileText(path));
    CHotkeySetLike back;
    // This entry must vanish: loading replaces the map, it does not merge into it.
    back.m_mapHotkeyInfos[CKeyLike(1, 1)] = CActionLike(1, "");
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(path, kMediumStrictXml, back));
    EXPECT_TRUE(back.m_mapHotkeyInfos.empty());

    CByteAndText text;
    text.m_strText = "C:\\\xB3\xCC\xD0\xF2\\a.exe|-x \"1\"";  // 程序: a trail byte may look like ASCII
    ASSERT_EQ(kOk, CFilePersistence::Instance().Save(path, kMediumLenientXml, text));
    // The double-byte text goes out unchanged; only the quotes are escaped.
    EXPECT_NE(std::string::npos, TestSupport::ReadFileText(path).find("C:\\\xB3\xCC\xD0\xF2\\a.exe|-x &quot;1&quot;"));
    CByteAndText textBack;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(path, kMediumLenientXml, textBack));
    EXPECT_EQ(text.m_strText, textBack.m_strText);
}

// Malformed text is no error: it reads as 0 with kOk. A well-formed number too big for the member,
// such as 256 for a byte, fails the load and also leaves 0.
TEST_F(TinyXmlMediumTest, NumberTexts) {
    struct Case {
        const char* text;
        Status status;
        uint8_t value;
    } cases[] = {
        {"4", kOk, 4},      {"0x4", kOk, 4},    {"0X0F", kOk, 15},  {"255", kOk, 255},
        {"300", kPersistOutOfRange, 0},         {"256", kPersistOutOfRange, 0},
        {"abc", kOk, 0},    {"", kOk, 0},       {"-1", kOk, 0},     {" 4 ", kOk, 4}, {"4 2", kOk, 0},  // the parser trims and condenses blanks
    };
    for (const Case& c : cases) {
        CAppConfigLike back;
        // 99 appears in no row, so each row proves that the member was written, even when the load
        // fails.
        back.m_byShortestWeek = 99;
        EXPECT_EQ(c.status, Load(AppConfigDocument(c.text), back, kMediumStrictXml)) << c.text;
        EXPECT_EQ(c.value, back.m_byShortestWeek) << c.text;
    }
    CDerivedRecord signedRecord;
    // 4294967296 does not fit 32 bits and counts as malformed, so the load succeeds with 0,
    // whereas 256 above is readable and only fails the range of its byte.
    std::string doc = Lines({"<root>", "<m_dwExtra>4294967296</m_dwExtra>", "<m_byValue>0xFF</m_byValue>", "</root>"});
    EXPECT_EQ(kOk, Load(doc, signedRecord, kMediumLenientXml));
    EXPECT_EQ(0u, signedRecord.m_dwExtra) << "too long for 32 bits reads as malformed";
    EXPECT_EQ(255, signedRecord.m_byValue);

    CAppConfigLike negative;
    // Holds just three members, so it can only be loaded with the lenient medium.
    std::string negativeDoc = Lines({"<root>", "<m_blMinMemUse>-2147483648</m_blMinMemUse>",
                                     "<m_blShowLockTip>+7</m_blShowLockTip>", "<m_blFlatStyleUse>0x1</m_blFlatStyleUse>", "</root>"});
    EXPECT_EQ(kOk, Load(negativeDoc, negative, kMediumLenientXml));
    EXPECT_EQ(INT32_MIN, negative.m_blMinMemUse);
    EXPECT_EQ(7, negative.m_blShowLockTip);
    EXPECT_EQ(0, negative.m_blFlatStyleUse) << "no hex for signed members";
}

TEST_F(TinyXmlMediumTest, MissingElementIsKeptWhenLenientAndFailsWhenStrict) {
    std::string doc = AppConfigDocument("4");
    // Cuts the whole line with its CRLF. The length comes from a second copy of the line, which
    // must match what AppConfigDocument writes.
    doc.erase(doc.find("    <m_byShortestWeek>"), std::string("    <m_byShortestWeek>4</m_byShortestWeek>\r\n").size());
    CAppConfigLike lenient;
    // Differs from the 4 that was cut out, so a 6 afterwards means the member was left alone.
    lenient.m_byShortestWeek = 6;
    EXPECT_EQ(kOk, Load(doc, lenient, kMediumLenientXml));
    EXPECT_EQ(6, lenient.m_byShortestWeek);
    EXPECT_EQ(1, lenient.m_blMinMemUse);
    CAppConfigLike strict;
    EXPECT_EQ(kPersistLoadFailed, Load(doc, strict, kMediumStrictXml));
}

// Strict asks only that each member is present: the unknown element is skipped, and the order in
// the file does not matter.
TEST_F(TinyXmlMediumTest, ElementsAreFoundByNameInAnyOrder) {
    CByteAndText back;
    std::string doc = Lines({kDeclaration, "<root>", "  <other>1</other>", "  <m_strText>hi</m_strText>",
                             "  <m_byValue>3</m_byValue>", "</root>"});
    ASSERT_EQ(kOk, Load(doc, back, kMediumStrictXml));
    EXPECT_EQ(3, back.m_byValue);
    EXPECT_EQ("hi", back.m_strText);
}

// Even the lenient medium needs a complete document with a <root> element. These fail with their
// own status, before any member is looked up.
TEST_F(TinyXmlMediumTest, DocumentsWithoutRootOrUnparsableFailToBegin) {
    const char* documents[] = {
        "",
        "<?xml version=\"1.0\" ?>\r\n<settings><m_byValue>1</m_byValue></settings>\r\n",
        "<root><m_byValue>1</m_byValue>",
        "not xml at all",
    };
    for (const char* doc : documents) {
        CByteAndText back;
        EXPECT_EQ(kPersistBeginFailed, Load(doc, back, kMediumLenientXml)) << doc;
    }
}

TEST_F(TinyXmlMediumTest, VectorChildren) {
    CBlobRecord blob;
    blob.m_vctBytes = {1, 200};
    std::string path = m_folder / "blob.xml";
    ASSERT_EQ(kOk, CFilePersistence::Instance().Save(path, kMediumLenientXml, blob));
    EXPECT_EQ(Lines({kDeclaration, "<root>", "    <m_vctBytes>", "        <value>1</value>", "        <value>200</value>",
                     "    </m_vctBytes>", "</root>"}),
              TestSupport::ReadFileText(path));

    // Inside a vector a child with a foreign name fails the load, even when lenient, while an
    // unknown element directly under the root is skipped.
    CBlobRecord back;
    EXPECT_EQ(kPersistLoadFailed, Load("<root><m_vctBytes><value>1</value><item>2</item></m_vctBytes></root>", back,
                                       kMediumLenientXml));
    // An element that is present but empty satisfies the strict medium and empties the vector.
    back.m_vctBytes = {9};
    EXPECT_EQ(kOk, Load("<root><m_vctBytes></m_vctBytes></root>", back, kMediumStrictXml));
    EXPECT_TRUE(back.m_vctBytes.empty());
}
