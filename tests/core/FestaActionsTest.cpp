// Wire layouts of the festival actions, byte for byte through the dispatcher, on a program
// folder of their own whose festival lists the tests set themselves.
#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "CFestaDick.h"
#include "CFestaManager.h"
#include "LunarTestSupport.h"
#include "TestSupport.h"

using namespace Calendar;

namespace {

// The literal holds GBK bytes, two per character (D4AA, B5A9), so comparing it with an answer does
// not depend on how this source file is encoded.
const std::string kNewYear = "\xD4\xAA\xB5\xA9";  // 元旦, as shipped

ByteArray Bytes(const CByteStream& stream) { return stream.Bytes(); }

struct Answer {
    Status status;
    ByteArray bytes;
};

// Sends one action the way a client would: reading consumes a stream, so the request is copied
// first and the caller's stays as it was. The output starts empty, so any bytes in the answer were
// written by the action, which lets tests check that a refusal writes none.
Answer Ask(int32_t code, const CByteStream& request) {
    CByteStream in = request, out;
    Status status = DispatchAction(CAlmacore::Instance(), code, in, out);
    return {status, out.Bytes()};
}

// Lays out one row in wire order. Strings end in a zero byte and the start year takes four bytes,
// low byte first, so a row named "Mid" without detail is 3 + 4 + 1 + 4 + 1 = 13 bytes. Relay rows
// have the same shape: the day slot then carries the week sequence and the kind slot the weekday.
CByteStream FestaRowBytes(uint8_t month, uint8_t day, uint8_t kind, const std::string& name, const std::string& detail,
                          uint32_t startYear, uint8_t enabled) {
    CByteStream row;
    row.PutByte(month).PutByte(day).PutByte(kind).PutString(name).PutString(detail).PutLong(startYear).PutByte(enabled);
    return row;
}

// The manager and the index are singletons that outlive a test, so they are reset at both ends.
// The scratch folder is a member: it exists before SetUp runs and is deleted only after TearDown
// has let go of it.
struct FestaActions : ::testing::Test {
    void SetUp() override {
        TestSupport::InstallShippedData(folder.path());
        ASSERT_EQ(kOk, LunarTestSupport::UseProgramFolder(folder.path()));
        // Kept so TearDown can point the log back; otherwise later tests would log into a folder
        // that has been deleted.
        previousLog = CoreLogPath();
        SetCoreLogPath(folder / "AlmCore.log");
        CFestaManager::Instance().ResetForTesting();
        ASSERT_EQ(kOk, CFestaManager::Instance().InitStore(&CAlmacore::Instance()));
        CFestaDick::Instance().ClearIndex();
    }
    void TearDown() override {
        CFestaManager::Instance().ResetForTesting();
        CFestaDick::Instance().ClearIndex();
        SetCoreLogPath(previousLog);
        LunarTestSupport::ReleaseProgramFolder();
    }

    // The user's lists become: 1/1 Gregorian (blanks inside and at the end), 1/1 lunar and
    // 1/20 Gregorian; no weekday-relative festivals.
    void StoreOwnLists() {
        CByteStream fixed;
        fixed.PutLong(3);
        // The rows go in against key order, the last one first, so a list that comes back sorted
        // was sorted by the store.
        fixed.Concat(FestaRowBytes(1, 20, 1, "Mid", "", 0, 1), 1);
        fixed.Concat(FestaRowBytes(1, 1, 0, "Spring", "lunar", 0, 1), 1);
        fixed.Concat(FestaRowBytes(1, 1, 1, "New Year ", "first\tday\r\n", 2000, 5), 1);
        ASSERT_EQ(kOk, Ask(SetFestaList, fixed).status);
        CByteStream relay;
        // A count of zero empties the relay list, so later day answers can come only from the
        // three fixed rows.
        relay.PutLong(0);
        ASSERT_EQ(kOk, Ask(SetRelayFestaList, relay).status);
    }

    TestSupport::ScratchFolder folder;
    std::string previousLog;
};

CByteStream SolarDay(uint32_t year, uint8_t month, uint8_t day) {
    CByteStream s;
    s.PutLong(year).PutByte(month).PutByte(day);
    return s;
}

// The leap flag sits between month and day, making this request one byte longer than the Gregorian
// one. (2023, 2, 1, 1) is the first day of the leap second month of 2023.
CByteStream LunarDay(uint32_t year, uint8_t month, uint8_t leap, uint8_t day) {
    CByteStream s;
    s.PutLong(year).PutByte(month).PutByte(leap).PutByte(day);
    return s;
}

}  // namespace

TEST_F(FestaActions, ListsComeBackInKeyOrderWithTheirTextsUnchanged) {
    StoreOwnLists();
    CByteStream userList;
    // This byte selects the list: 0 asks for the user's rows, 1 for the shipped ones.
    userList.PutByte(0);
    Answer answer = Ask(GetFestaList, userList);
    ASSERT_EQ(kOk, answer.status);
    CByteStream expected;
    expected.PutLong(3);
    expected.Concat(FestaRowBytes(1, 1, 1, "New Year ", "first\tday\r\n", 2000, 1), 1);  // enabled 5 stored as 1
    expected.Concat(FestaRowBytes(1, 1, 0, "Spring", "lunar", 0, 1), 1);  // "+" orders before "-"
    expected.Concat(FestaRowBytes(1, 20, 1, "Mid", "", 0, 1), 1);
    EXPECT_EQ(Bytes(expected), answer.bytes);

    CByteStream relayList;
    relayList.PutByte(0);
    answer = Ask(GetRelayFestaList, relayList);
    EXPECT_EQ(kOk, answer.status);
    // An empty list is still a successful answer: its four-byte count of zero and nothing more.
    EXPECT_EQ((ByteArray{0, 0, 0, 0}), answer.bytes);

    // The shipped lists are still there to reset to.
    CByteStream shipped;
    shipped.PutByte(1);
    answer = Ask(GetFestaList, shipped);
    ASSERT_EQ(kOk, answer.status);
    CByteStream rows;
    rows.Bytes() = answer.bytes;
    uint32_t count = 0;
    uint8_t month = 0, day = 0, kind = 0;
    std::string name;
    // Fields have to be read in wire order, so the three key bytes are taken out just to reach the
    // first row's name.
    rows.GetLong(count).GetByte(month).GetByte(day).GetByte(kind).GetString(name);
    // This number is tied to the shipped data; adding or removing a shipped festival means
    // changing it here too.
    EXPECT_EQ(109u, count);
    EXPECT_EQ(kNewYear, name);

    CByteStream relayShipped;
    relayShipped.PutByte(1);
    answer = Ask(GetRelayFestaList, relayShipped);
    EXPECT_EQ(kOk, answer.status);
    EXPECT_GT(answer.bytes.size(), 4u);
}

TEST_F(FestaActions, DayAnswersStripBlanksAndWaitForTheCacheFlush) {
    // This query must run before StoreOwnLists, because the check after it needs the old list to
    // be in the cache already.
    ASSERT_EQ(kOk, Ask(GetSolarDateFestas, SolarDay(2026, 1, 1)).status);  // the shipped list is cached
    StoreOwnLists();
    // The day answers keep the list they had until the cache is flushed.
    Answer before = Ask(GetSolarDateFestas, SolarDay(2026, 1, 1));
    ASSERT_EQ(kOk, before.status);
    CByteStream old;
    old.Bytes() = before.bytes;
    uint8_t distance = 0;
    uint32_t count = 0;
    std::string name;
    // A day answer is a distance byte, a four-byte count, then name, detail and years for each
    // festival. Reading stops at the first name, which is enough to tell the old list from the new
    // one.
    old.GetByte(distance).GetLong(count).GetString(name);
    EXPECT_EQ(kNewYear, name);

    ASSERT_EQ(kOk, Ask(FlushFestaCache, CByteStream()).status);
    CByteStream expected;
    // The distance looks past the day itself to the next festival of the month: from 1 January to
    // "Mid" on the 20th is 20 - 1 = 19. The years are 2026 - 2000 = 26. "Spring" is also keyed 1/1
    // but is lunar, so the count stays 1.
    expected.PutByte(19).PutLong(1).PutString("NewYear").PutString("firstday").PutLong(26);
    struct Case {
        CByteStream request;
        int32_t code;
        // In the lunar new year row, the five zeros after "lunar" are the text's end and a
        // four-byte year number. That number is 0 because "Spring" has start year 0, which means
        // no years are counted rather than 2026 of them.
        ByteArray answer;
        const char* what;
    } cases[] = {
        {SolarDay(2026, 1, 1), GetSolarDateFestas, Bytes(expected), "blanks removed everywhere, years since 2000"},
        {SolarDay(2026, 1, 2), GetSolarDateFestas, {18, 0, 0, 0, 0}, "no festival: distance and n = 0"},
        {SolarDay(2026, 1, 21), GetSolarDateFestas, {0, 0, 0, 0, 0}, "none later this month travels as 0"},
        {LunarDay(2026, 1, 0, 1), GetLunarDateFestas, {0, 1, 0, 0, 0, 'S', 'p', 'r', 'i', 'n', 'g', 0, 'l', 'u', 'n', 'a',
                                                       'r', 0, 0, 0, 0, 0},
         "lunar new year"},
        {LunarDay(2023, 2, 1, 1), GetLunarDateFestas, {0, 0, 0, 0, 0}, "a leap-month date has none"},
    };
    for (const auto& c : cases) {
        Answer answer = Ask(c.code, c.request);
        EXPECT_EQ(kOk, answer.status) << c.what;
        EXPECT_EQ(c.answer, answer.bytes) << c.what;
    }
    // A date the reckoning refuses is its status, with no answer.
    Answer bad = Ask(GetSolarDateFestas, SolarDay(2026, 13, 1));
    EXPECT_NE(kOk, bad.status);
    EXPECT_TRUE(bad.bytes.empty());
}

TEST_F(FestaActions, ImpossibleCountsAndBadRowsAreStatusesThatChangeNothing) {
    StoreOwnLists();
    CByteStream huge;
    // No row follows the count, so the request must be refused on its size alone.
    huge.PutLong(0xFFFFFFFFu);
    EXPECT_EQ(kBadRequestCount, Ask(SetFestaList, huge).status);
    CByteStream twoClaimedOneSent;
    twoClaimedOneSent.PutLong(2);
    // Even two rows with empty texts would need 20 bytes, and only 11 follow this count.
    twoClaimedOneSent.Concat(FestaRowBytes(2, 2, 1, "x", "", 0, 1), 1);
    EXPECT_EQ(kBadRequestCount, Ask(SetRelayFestaList, twoClaimedOneSent).status);
    CByteStream blankName;
    blankName.PutLong(1);
    // The name is not empty on the wire, but nothing is left of it once blanks are removed. The
    // rest of the row is valid, so the status can only be about the name.
    blankName.Concat(FestaRowBytes(2, 2, 1, " \t", "", 0, 1), 1);
    EXPECT_EQ(kEmptyFestaName, Ask(SetFestaList, blankName).status);

    CByteStream userList;
    userList.PutByte(0);
    Answer answer = Ask(GetFestaList, userList);
    ASSERT_EQ(kOk, answer.status);
    // The first byte is the low byte of the count: the three stored rows are still there after the
    // refusals.
    EXPECT_EQ(3u, answer.bytes[0]);
}

TEST_F(FestaActions, StoreNotStartedAnswersItsStatusAndNothingElse) {
    // Undoes the InitStore done in SetUp.
    CFestaManager::Instance().ResetForTesting();
    for (int32_t code : {GetFestaList, GetRelayFestaList, GetSolarDateFestas, GetLunarDateFestas, FlushFestaCache}) {
        // All five codes get the same six bytes although their requests differ; the lunar query,
        // for one, needs seven. The missing store has to be reported ahead of any complaint about
        // the request.
        Answer answer = Ask(code, SolarDay(2026, 1, 1));
        EXPECT_EQ(kStoreNotInitialized, answer.status) << code;
        EXPECT_TRUE(answer.bytes.empty()) << code;
    }
}

// The answer is 1 only if the first key sorts strictly before the second, so equal keys give 0.
// Kinds compare as the texts "+" and "-", which puts kind 1 before kind 0, the reverse of their
// numbers. Both keys travel in the request, so no store or fixture is needed.
TEST(FestaKeyActions, CompareByMonthDayAndKindText) {
    struct Case {
        int32_t code;
        ByteArray request;
        Status status;
        ByteArray answer;
        const char* what;
    } cases[] = {
        {CompareFestaKeys, {5, 5, 1, 5, 5, 0}, kOk, {1}, "5/5 + before 5/5 -"},
        {CompareFestaKeys, {5, 5, 0, 5, 5, 1}, kOk, {0}, "5/5 - after 5/5 +"},
        {CompareFestaKeys, {5, 5, 1, 5, 5, 1}, kOk, {0}, "equal keys"},
        {CompareFestaKeys, {4, 30, 0, 5, 1, 1}, kOk, {1}, "month first"},
        {CompareFestaKeys, {5, 5, 2, 5, 5, 1}, kBadFestaType, {}, "first kind 2"},
        {CompareFestaKeys, {5, 5, 1, 5, 5, 2}, kBadFestaType, {}, "second kind 2"},
        {CompareRelayFestaKeys, {5, 2, 0, 5, 2, 1}, kOk, {1}, "weekday last"},
        {CompareRelayFestaKeys, {5, 255, 0, 5, 254, 6}, kOk, {0}, "week sequence before weekday"},
        {CompareRelayFestaKeys, {13, 9, 9, 13, 9, 9}, kOk, {0}, "values are not validated"},
    };
    for (const auto& c : cases) {
        CByteStream in, out;
        in.Bytes() = c.request;
        EXPECT_EQ(c.status, DispatchAction(CAlmacore::Instance(), c.code, in, out)) << c.what;
        EXPECT_EQ(c.answer, out.Bytes()) << c.what;
    }
}

TEST(FestaIndexActions, BuildSearchRemoveAndClear) {
    // The dispatcher works on the shared index, which may still hold texts from an earlier test.
    CFestaDick::Instance().ClearIndex();
    auto build = [](const std::string& name, uint32_t index) {
        CByteStream in;
        in.PutString(name).PutLong(index);
        return Ask(BuildFestaIndex, in).status;
    };
    auto search = [](const std::string& text) {
        CByteStream in;
        in.PutString(text);
        return Ask(SearchFestaIndex, in);
    };
    ASSERT_EQ(kOk, build("Lantern Festival", 5));
    ASSERT_EQ(kOk, build("Spring Festival", 3));
    Answer found = search("Festival");
    EXPECT_EQ(kOk, found.status);
    // A count of 2, then the numbers 3 and 5, four bytes each. They come in ascending order
    // although 5 was indexed first.
    EXPECT_EQ((ByteArray{2, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}), found.bytes);

    Answer none = search("xyz");
    EXPECT_EQ(1511u, none.status);
    EXPECT_TRUE(none.bytes.empty());

    CByteStream remove;
    // The request names only the text, not a number. "Lantern Festival" shares the ending
    // "Festival" but is a different text, so its 5 stays.
    remove.PutString("Spring Festival");
    EXPECT_EQ(kOk, Ask(RemoveFestaIndex, remove).status);
    EXPECT_EQ((ByteArray{1, 0, 0, 0, 5, 0, 0, 0}), search("Festival").bytes);

    EXPECT_EQ(kOk, Ask(ClearFestaIndex, CByteStream()).status);
    EXPECT_EQ(1511u, search("Festival").status);
}

TEST(FestaListFileActions, ExportThenImportAnswersTheRowsByKey) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "lists.fst";
    // The row count for relay festivals is a parameter while exactly one relay row is sent, so a
    // caller can make the count lie.
    auto exportRequest = [](const std::string& target, uint32_t relayCount) {
        CByteStream in;
        in.PutString(target).PutLong(2);
        in.Concat(FestaRowBytes(9, 9, 5, "Double Ninth", "kind 5 is lunar", 0, 1), 1);
        in.Concat(FestaRowBytes(1, 1, 1, "New Year", "", 1912, 0), 1);
        in.PutLong(relayCount);
        in.Concat(FestaRowBytes(5, 2, 0, "Mothers", "second Sunday", 0, 1), 1);
        return in;
    };
    EXPECT_EQ(kOk, Ask(ExportFestaList, exportRequest(path, 1)).status);

    CByteStream import;
    import.PutString(path);
    Answer answer = Ask(ImportFestaList, import);
    ASSERT_EQ(kOk, answer.status);
    CByteStream expected;
    // Both lists come back in one answer, each behind its own count. The fixed rows were sent as
    // 9/9, 1/1 and return in key order, and kind 5 returns as 0.
    expected.PutLong(2);
    expected.Concat(FestaRowBytes(1, 1, 1, "New Year", "", 1912, 0), 1);  // disabled rows travel unchanged
    expected.Concat(FestaRowBytes(9, 9, 0, "Double Ninth", "kind 5 is lunar", 0, 1), 1);
    expected.PutLong(1);
    expected.Concat(FestaRowBytes(5, 2, 0, "Mothers", "second Sunday", 0, 1), 1);
    EXPECT_EQ(Bytes(expected), answer.bytes);

    const std::string other = folder / "other.fst";
    Answer refused = Ask(ExportFestaList, exportRequest(other, 0x10000));
    EXPECT_EQ(kBadRequestCount, refused.status) << "the relay count cannot fit the request";
    // The refusal has to come before the file is created, not after part of it is written.
    EXPECT_FALSE(Platform::FileExists(other));
    EXPECT_EQ(3060u, Ask(ExportFestaList, exportRequest("", 1)).status);

    CByteStream missing;
    // This path was never written, because the export to it was refused above.
    missing.PutString(other);
    Answer none = Ask(ImportFestaList, missing);
    EXPECT_NE(kOk, none.status);
    EXPECT_TRUE(none.bytes.empty());
}
