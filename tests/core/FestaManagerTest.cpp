#include <gtest/gtest.h>

#include <algorithm>

#include "CFestaManager.h"
#include "CLunarTable.h"
#include "common/Statuses.h"
#include "FilePersistence.h"
#include "LunarTestSupport.h"
#include "TestSupport.h"

using namespace Calendar;
using TestSupport::ReadFileBytes;

namespace {

const std::string kNewYear = "\xD4\xAA\xB5\xA9";       // 元旦
const std::string kSpring = "\xB4\xBA\xBD\xDA";        // 春节
const std::string kNurses = "\xBB\xA4\xCA\xBF\xBD\xDA";  // 护士节
const std::string kMothers = "\xC4\xB8\xC7\xD7\xBD\xDA";  // 母亲节
const std::string kEve = "\xB3\xFD\xCF\xA6";           // 除夕

std::string SourceFile(const std::string& relative) {
    std::string path = LunarTestSupport::ShippedProgramFolder() + relative;
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

void CopyFile(const std::string& from, const std::string& to) {
    std::vector<unsigned char> bytes = ReadFileBytes(from);
    ASSERT_FALSE(bytes.empty()) << from;
    TestSupport::WriteFileText(to, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string> Names(const DayFestaRows& rows) {
    std::vector<std::string> names;
    for (const DayFestaRow& row : rows) names.push_back(row.name);
    return names;
}

// A program folder of its own: the lunar tables, and whichever festival sources a test gives it.
struct FestaStore : ::testing::Test {
    enum Sources { kDatFiles = 1, kXmlForms = 2 };

    void Prepare(int sources) {
        std::string data = folder / "Data";
        std::string user = folder / "User";
        ASSERT_TRUE(Platform::MakeDirectory(data));
        for (const char* table : {"LunarTable.dat", "SolarTerms.dat"})
            CopyFile(SourceFile(std::string("Data/") + table), data + "/" + table);
        for (const char* list : {"Festivals", "RelayFestivals"}) {
            if (sources & kDatFiles) CopyFile(SourceFile(std::string("Data/") + list + ".dat"), data + "/" + list + ".dat");
            if (sources & kXmlForms)
                CopyFile(SourceFile(std::string("festivals/") + list + ".xml"), data + "/" + list + ".xml");
        }
        ASSERT_EQ(kOk, LunarTestSupport::UseProgramFolder(folder.path()));
        CFestaManager::Instance().ResetForTesting();
        previousLog = CoreLogPath();
        SetCoreLogPath(folder / "AlmCore.log");
    }
    void Start(int sources) {
        Prepare(sources);
        ASSERT_EQ(kOk, store().InitStore(&CAlmacore::Instance()));
    }
    void TearDown() override {
        CFestaManager::Instance().ResetForTesting();
        SetCoreLogPath(previousLog);
        LunarTestSupport::ReleaseProgramFolder();
    }
    CFestaManager& store() { return CFestaManager::Instance(); }
    std::string UserFile(const char* name) { return folder / (std::string("User/") + name); }
    std::string DataFile(const char* name) { return folder / (std::string("Data/") + name); }

    DayFestaRows Solar(uint32_t y, uint8_t m, uint8_t d, Status expected, int32_t* distance = nullptr) {
        DayFestaRows rows;
        int32_t days = -7;
        EXPECT_EQ(expected, store().GetSolarDateFestas(CSolarDate(y, m, d), rows, days)) << y << "-" << int(m) << "-" << int(d);
        if (distance) *distance = days;
        return rows;
    }
    DayFestaRows Lunar(uint32_t y, uint8_t m, uint8_t d, bool leap, Status expected, int32_t* distance = nullptr) {
        DayFestaRows rows;
        int32_t days = -7;
        EXPECT_EQ(expected, store().GetLunarDateFestas(CLunarDate(y, m, d, leap), rows, days)) << y << "-" << int(m) << "-" << int(d);
        if (distance) *distance = days;
        return rows;
    }

    TestSupport::ScratchFolder folder;
    std::string previousLog;
};

}  // namespace

// The shipped lists as the product ships them: sizes, checksums (the checked load), Check, and
// what the lists are said to hold.
TEST(ShippedFestivalLists, AreWhatIsShipped) {
    EXPECT_EQ(7636u, ReadFileBytes(SourceFile("Data/Festivals.dat")).size());
    EXPECT_EQ(1056u, ReadFileBytes(SourceFile("Data/RelayFestivals.dat")).size());
    for (const char* name : {"Data/Festivals.dat", "Data/RelayFestivals.dat"}) {
        std::vector<unsigned char> bytes = ReadFileBytes(SourceFile(name));
        uint64_t sum = 0;
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
            sum += bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
        while (sum >> 32) sum = (sum & 0xFFFFFFFFu) + (sum >> 32);
        EXPECT_EQ(0xFFFFFFFFu, sum) << name;  // one's-complement sum of a valid file
    }

    CFestaInfosSet fixed;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(SourceFile("Data/Festivals.dat"), kMediumCheckedBinary, fixed));
    EXPECT_EQ(kOk, fixed.Check());
    EXPECT_EQ("\xD1\xF4\xC0\xFA\xC5\xA9\xC0\xFA\xBD\xDA\xC8\xD5\xD0\xC5\xCF\xA2", fixed.Comment);  // 阳历农历节日信息
    int festas = 0, withStartYear = 0, disabled = 0, noDetail = 0, lunar = 0;
    for (const auto& entry : fixed.FestaInfosMap) {
        for (const CFestaInfo& festa : entry.second) {
            ++festas;
            withStartYear += festa.StartYear != 0;
            disabled += festa.IfEnable == 0;
            noDetail += festa.FestaDetail.empty();
            if (entry.first.IsLunar()) {
                ++lunar;
                EXPECT_EQ(0u, festa.StartYear);
                EXPECT_EQ(1, festa.IfEnable);
            }
        }
    }
    EXPECT_EQ(100u, fixed.FestaInfosMap.size());
    EXPECT_EQ(109, festas);
    EXPECT_EQ(86, withStartYear);
    EXPECT_EQ(27, disabled);
    EXPECT_EQ(5, noDetail);
    EXPECT_EQ(13, lunar);
    const CFestaInfo& newYear = fixed.FestaInfosMap[CFestaKey(1, 1, "+")].front();
    EXPECT_EQ(kNewYear, newYear.FestaName);
    EXPECT_EQ(0u, newYear.StartYear);
    EXPECT_EQ(1, newYear.IfEnable);
    EXPECT_EQ(1912u, fixed.FestaInfosMap[CFestaKey(5, 12, "+")].front().StartYear);
    EXPECT_EQ(kEve, fixed.FestaInfosMap[CFestaKey(12, 255, "-")].front().FestaName);

    CRelayFestaInfosSet relay;
    ASSERT_EQ(kOk, CFilePersistence::Instance().Load(SourceFile("Data/RelayFestivals.dat"), kMediumCheckedBinary, relay));
    EXPECT_EQ(kOk, relay.Check());
    EXPECT_EQ(14u, relay.FestaInfosMap.size());
    const FestaInfoList& mothers = relay.FestaInfosMap[CRelayFestaKey(5, 2, 0)];
    ASSERT_EQ(1u, mothers.size());
    EXPECT_EQ(kMothers, mothers[0].FestaName);
    EXPECT_EQ(1908u, mothers[0].StartYear);
    EXPECT_EQ(2u, relay.FestaInfosMap[CRelayFestaKey(10, 1, 1)].size());
}

TEST_F(FestaStore, InitStoreFromTheShippedDatFiles) {
    Prepare(kDatFiles);
    EXPECT_EQ(kStoreNotInitialized, store().FlushCache());
    ASSERT_EQ(kOk, store().InitStore(&CAlmacore::Instance()));
    EXPECT_EQ(ReadFileBytes(DataFile("Festivals.dat")), ReadFileBytes(UserFile("Festivals.dat")));
    EXPECT_EQ(ReadFileBytes(DataFile("RelayFestivals.dat")), ReadFileBytes(UserFile("RelayFestivals.dat")));
    EXPECT_EQ(kStoreInitialized, store().InitStore(&CAlmacore::Instance()));
}

// Without the .dat files the XML forms give both the shipped and the user file, byte for byte
// what the build produced from the same forms.
TEST_F(FestaStore, InitStoreFromTheXmlForms) {
    Start(kXmlForms);
    for (const char* name : {"Festivals.dat", "RelayFestivals.dat"}) {
        std::vector<unsigned char> shipped = ReadFileBytes(SourceFile(std::string("Data/") + name));
        EXPECT_EQ(shipped, ReadFileBytes(DataFile(name))) << name;
        EXPECT_EQ(shipped, ReadFileBytes(UserFile(name))) << name;
    }
}

TEST_F(FestaStore, WithoutAnySourceTheStoreStaysUninitialised) {
    Prepare(0);
    EXPECT_NE(kOk, store().InitStore(&CAlmacore::Instance()));
    FestaRows rows;
    EXPECT_EQ(kStoreNotInitialized, store().GetFestaRows(0, rows));
}

// A damaged user file is kept as .bad and made again, at start and while running.
TEST_F(FestaStore, DamagedUserFileRecovers) {
    Start(kDatFiles);
    std::string user = UserFile("Festivals.dat");
    std::string damaged = TestSupport::ReadFileText(user);
    damaged[100] ^= 0x20;
    TestSupport::WriteFileText(user, damaged);

    ASSERT_EQ(kOk, store().FlushCache());
    EXPECT_EQ(std::vector<std::string>{kNewYear}, Names(Solar(2024, 1, 1, kOk)));
    EXPECT_EQ(damaged, TestSupport::ReadFileText(user + ".bad"));
    EXPECT_EQ(ReadFileBytes(DataFile("Festivals.dat")), ReadFileBytes(user));
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("ERR:User festival file unreadable,errCode:1006"));

    // Truncated before the start: InitStore repairs it too.
    TestSupport::WriteFileText(UserFile("RelayFestivals.dat"), "\x01\x02");
    store().ResetForTesting();
    ASSERT_EQ(kOk, store().InitStore(&CAlmacore::Instance()));
    EXPECT_EQ(ReadFileBytes(DataFile("RelayFestivals.dat")), ReadFileBytes(UserFile("RelayFestivals.dat")));
}

// Each damage keeps its own copy: the user's list moved aside first is never replaced by the
// remade list damaged later.
TEST_F(FestaStore, ASecondDamageKeepsTheFirstCopy) {
    Start(kDatFiles);
    std::string user = UserFile("Festivals.dat");
    std::string intact = TestSupport::ReadFileText(user);
    std::vector<std::string> damaged;
    for (int i = 0; i < 3; ++i) {
        std::string bytes = intact;
        bytes[100 + i] ^= 0x20;
        TestSupport::WriteFileText(user, bytes);
        damaged.push_back(bytes);
        ASSERT_EQ(kOk, store().FlushCache());
        EXPECT_EQ(std::vector<std::string>{kNewYear}, Names(Solar(2024, 1, 1, kOk))) << i;
    }
    EXPECT_EQ(damaged[0], TestSupport::ReadFileText(user + ".bad"));
    EXPECT_EQ(damaged[1], TestSupport::ReadFileText(user + ".bad1"));
    EXPECT_EQ(damaged[2], TestSupport::ReadFileText(user + ".bad2"));
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("Festivals.dat.bad2;made again"));
}

#ifndef _WIN32
// A list another process holds open is not damaged: a short hold is waited out, a long one
// fails the load with its code, and in neither case is the file moved aside or remade.
TEST_F(FestaStore, AFileHeldOpenIsRetriedAndNeverMovedAside) {
    Start(kDatFiles);
    std::string user = UserFile("Festivals.dat");
    std::vector<unsigned char> intact = ReadFileBytes(user);

    Platform::HoldFileOpenForTesting(user, 3);  // let go within the retries
    ASSERT_EQ(kOk, store().FlushCache());
    EXPECT_EQ(std::vector<std::string>{kNewYear}, Names(Solar(2024, 1, 1, kOk)));

    Platform::HoldFileOpenForTesting(user, -1);
    ASSERT_EQ(kOk, store().FlushCache());
    Solar(2024, 1, 1, kPersistLoadFailed);
    EXPECT_EQ(kPersistLoadFailed, store().SetFestaRows({{3, 1, 1, "x", "", 0, 1}}));
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("ERR:User festival file cannot be opened,errCode:1002;sysErr:32"));

    // Held while the core starts: the start fails instead of remaking the list.
    store().ResetForTesting();
    EXPECT_EQ(kPersistLoadFailed, store().InitStore(&CAlmacore::Instance()));
    Platform::HoldFileOpenForTesting(user, 0);
    EXPECT_EQ(intact, ReadFileBytes(user));
    EXPECT_FALSE(Platform::PathExists(user + ".bad"));
    ASSERT_EQ(kOk, store().InitStore(&CAlmacore::Instance()));
    EXPECT_EQ(std::vector<std::string>{kNewYear}, Names(Solar(2024, 1, 1, kOk)));
}
#endif

TEST_F(FestaStore, RowsOutAndIn) {
    Start(kDatFiles);
    Solar(2024, 1, 1, kOk);  // the day answers now hold the list
    FestaRows rows;
    ASSERT_EQ(kOk, store().GetFestaRows(0, rows));
    ASSERT_EQ(109u, rows.size());
    EXPECT_EQ(kNewYear, rows[0].name);
    EXPECT_EQ(1, rows[0].kind);
    EXPECT_EQ(0, rows[1].kind);  // 1/1 lunar after 1/1 Gregorian
    RelayFestaRows relayRows;
    ASSERT_EQ(kOk, store().GetRelayFestaRows(0, relayRows));
    ASSERT_EQ(15u, relayRows.size());

    std::vector<unsigned char> before = ReadFileBytes(UserFile("Festivals.dat"));
    struct Case {
        const char* what;
        FestaRows rows;
        Status expected;
    } refused[] = {
        {"equal names once blanks go", {{3, 1, 1, "a b", "", 0, 1}, {3, 1, 1, "ab ", "", 0, 1}}, kDuplicateFesta},
        {"Gregorian month 13", {{13, 1, 1, "x", "", 0, 1}}, kBadMonth},
        {"Gregorian day 32", {{1, 32, 1, "x", "", 0, 1}}, kBadDay},
        {"lunar day 31", {{1, 31, 0, "x", "", 0, 1}}, kBadMonthLength},
        {"blank name", {{1, 1, 1, " \t", "", 0, 1}}, kEmptyFestaName},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(c.expected, store().SetFestaRows(c.rows)) << c.what;
        EXPECT_EQ(before, ReadFileBytes(UserFile("Festivals.dat"))) << c.what;
    }
    RelayFestaRows badRelay = {{5, 7, 0, "x", "", 0, 1}};
    EXPECT_EQ(kBadWeekDaySeq, store().SetRelayFestaRows(badRelay));
    badRelay = {{5, 2, 9, "x", "", 0, 1}};
    EXPECT_EQ(kBadRelayWeekday, store().SetRelayFestaRows(badRelay));

    // Kind 7 stores a lunar key; a non-zero enabled byte is stored as 1.
    ASSERT_EQ(kOk, store().SetFestaRows({{2, 2, 7, "mine", "detail", 2000, 5}, {2, 2, 1, "second", "", 0, 0}}));
    FestaRows back;
    ASSERT_EQ(kOk, store().GetFestaRows(0, back));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(1, back[0].kind);  // Gregorian first in key order
    EXPECT_EQ("second", back[0].name);
    EXPECT_EQ(0, back[1].kind);
    EXPECT_EQ(1, back[1].enabled);
    EXPECT_EQ(2000u, back[1].startYear);

    ASSERT_EQ(kOk, store().GetFestaRows(1, back));  // the shipped list is untouched
    EXPECT_EQ(109u, back.size());

    // The day answers keep the old list until the cache is flushed.
    EXPECT_EQ(std::vector<std::string>{kNewYear}, Names(Solar(2024, 1, 1, kOk)));
    ASSERT_EQ(kOk, store().FlushCache());
    Solar(2024, 1, 1, kNoActiveFesta);
}

TEST_F(FestaStore, DayQueriesWithTheShippedLists) {
    Start(kDatFiles);
    for (uint32_t year : {1901u, 2024u, 2100u}) {
        DayFestaRows rows = Solar(year, 1, 1, kOk);
        ASSERT_EQ(std::vector<std::string>{kNewYear}, Names(rows));
        EXPECT_EQ(0u, rows[0].years);
        EXPECT_EQ(std::vector<std::string>{kSpring}, Names(Lunar(year, 1, 1, false, kOk)));
    }

    int32_t distance = 0;
    DayFestaRows rows = Solar(2024, 5, 12, kOk, &distance);
    ASSERT_EQ((std::vector<std::string>{kNurses, kMothers}), Names(rows));
    EXPECT_EQ(112u, rows[0].years);
    EXPECT_EQ(116u, rows[1].years);
    EXPECT_EQ(5, distance);  // 家庭日 on the 15th is disabled, 电信日 on the 17th is not
    store().SetRelayFestivalFirst(true);
    EXPECT_EQ((std::vector<std::string>{kMothers, kNurses}), Names(Solar(2024, 5, 12, kOk)));
    store().SetRelayFestivalFirst(false);

    // The last active festival of December: 圣诞节 on the 25th; nothing active after it.
    Solar(2024, 12, 25, kOk, &distance);
    EXPECT_EQ(-1, distance);
    Solar(2024, 12, 26, kNoActiveFesta, &distance);
    EXPECT_EQ(-1, distance);
    EXPECT_EQ(kBadDay, store().GetSolarDateFestas(CSolarDate(2023, 2, 29), rows, distance));

    // A year whose twelfth lunar month has 29 days: 除夕 on its 29th, one day after the 28th.
    uint32_t year = 0;
    for (uint32_t y = 2000; y < 2100 && !year; ++y) {
        uint8_t days = 0;
        if (CLunarTable::Instance().GetLunarMonthDays(y, 12, false, days) == kOk && days == 29) year = y;
    }
    ASSERT_NE(0u, year);
    EXPECT_EQ(std::vector<std::string>{kEve}, Names(Lunar(year, 12, 29, false, kOk, &distance)));
    EXPECT_EQ(-1, distance);
    Lunar(year, 12, 28, false, kNoActiveFesta, &distance);
    EXPECT_EQ(1, distance);

    // A leap month: no rows, no next day.
    std::vector<LunarMonthItem> months;
    ASSERT_EQ(kOk, CLunarTable::Instance().GetLunarMonths(2023, months));
    auto leap = std::find_if(months.begin(), months.end(), [](const LunarMonthItem& m) { return m.leap; });
    ASSERT_NE(months.end(), leap);
    Lunar(2023, leap->month, 1, true, kNoActiveFesta, &distance);
    EXPECT_EQ(-1, distance);
}

// Over every lunar month of the shipped table, the distance to the next festival day of the
// month, against the festival days the list gives: the 15th, the 30th where the month has one
// (passed over in a 29-day month), and the last day of the twelfth month. A Gregorian entry on
// the 20th must not count.
TEST_F(FestaStore, LunarDistancesOverTheWholeTable) {
    Start(kDatFiles);
    const uint8_t kLunar = 0, kGregorian = 1, kLastDay = 255;
    FestaRows list;
    for (uint8_t m = 1; m <= 12; ++m) {
        const std::string month = std::to_string(m);
        list.push_back({m, 15, kLunar, "L" + month + "-15", "", 0, 1});
        list.push_back({m, 30, kLunar, "L" + month + "-30", "", 0, 1});
        list.push_back({m, 20, kGregorian, "G" + month + "-20", "", 0, 1});
    }
    list.push_back({12, kLastDay, kLunar, "eve", "", 0, 1});
    ASSERT_EQ(kOk, store().SetFestaRows(list));
    ASSERT_EQ(kOk, store().FlushCache());

    size_t failures = 0, checked = 0;
    const uint32_t kFirstLunarYear = 1583, kLastLunarYear = 2135;  // the records of the shipped table
    for (uint32_t y = kFirstLunarYear; y <= kLastLunarYear; ++y) {
        std::vector<LunarMonthItem> months;
        ASSERT_EQ(kOk, CLunarTable::Instance().GetLunarMonths(y, months)) << y;
        for (const LunarMonthItem& item : months) {
            std::vector<uint8_t> festivalDays;
            if (!item.leap) {
                festivalDays.push_back(15);
                if (item.days == 30 || item.month == 12) festivalDays.push_back(item.days);
            }
            for (uint8_t d : {1, 15, 16, 29, 30}) {
                if (d > item.days) continue;
                int32_t expected = -1;
                for (uint8_t f : festivalDays)
                    if (f > d) {
                        expected = f - d;
                        break;
                    }
                const bool festive =
                    std::find(festivalDays.begin(), festivalDays.end(), d) != festivalDays.end();
                DayFestaRows rows;
                int32_t distance = -7;
                Status status = store().GetLunarDateFestas(CLunarDate(y, item.month, d, item.leap), rows, distance);
                ++checked;
                if ((status == kOk) != festive || (!festive && status != kNoActiveFesta) || distance != expected) {
                    if (++failures <= 5)
                        ADD_FAILURE() << y << "-" << (item.leap ? "leap " : "") << int(item.month) << "-" << int(d)
                                      << " (" << int(item.days) << " days): status " << status << ", distance "
                                      << distance << ", expected " << expected;
                }
            }
        }
    }
    EXPECT_EQ(0u, failures);
    EXPECT_GT(checked, 30000u);
}
