/*
 * Answers lunar calendar and solar term queries from two files of fixed-size yearly records, and
 * builds a missing file from its XML form at start-up. Initialize fixes the data folder and must
 * succeed before the Get methods work. Each year lookup goes through ReadRecord, which finds a
 * record by its distance from the first year, so the writer accepts only consecutive years. The
 * Get methods then decode the record's packed parts into items for the caller. Start-up checks the
 * shape of both files but only logs what it finds.
 */
#include "CLunarTable.h"

#include "CAlmacore.h"
#include "FilePersistence.h"
#include "Log.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {
// Closes the table file on every path out of a lookup.
class ScopedFile {
public:
    explicit ScopedFile(const std::string& path) : m_file(Platform::OpenFileForReading(path)) {}
    ~ScopedFile() { Platform::CloseFile(m_file); }
    // Copying is barred because two owners would close the same handle twice.
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    bool IsOpen() const { return m_file != Platform::kNoFile; }
    bool ReadAt(uint64_t offset, uint8_t* buffer, uint32_t count) const {
        return Platform::ReadFileAt(m_file, offset, buffer, count);
    }
    bool Size(uint64_t& size) const { return Platform::FileSizeOf(m_file, size); }

private:
    Platform::FileHandle m_file;
};

// What tells the two tables apart in the shared record lookup.
struct TableCodes {
    // The order of these members matters: the two constants below fill them by position.
    Status cannotOpen, unreachable, mismatch;
};
const TableCodes kLunarCodes = {kCannotOpenLunarTable, kLunarRecordUnreachable, kLunarRecordMismatch};
const TableCodes kTermsCodes = {kCannotOpenTermsTable, kTermsRecordUnreachable, kTermsRecordMismatch};

// The one record of `year` in a file of fixed-size records of consecutive years. The first
// record gives the base year; the record of `year` lies at (year - base) * size.
template <typename Record, typename Bin>
Status ReadRecord(const std::string& path, uint32_t year, const TableCodes& codes, Record& record) {
    // The record argument is also used to decode the first record, so after a failure it can hold
    // the base year's data. Use it only when the status is kOk.
    if (year == 0) return kYearZero;
    ScopedFile file(path);
    if (!file.IsOpen()) return codes.cannotOpen;
    Bin bin;
    if (!file.ReadAt(0, bin.bytes, Bin::kSize)) return codes.unreachable;
    Status status = record.DecodeBin(bin);
    if (status != kOk) return status;
    const uint32_t base = record.m_dwSolarYear;
    // The first record is already decoded at this point, so its own year needs no second read.
    if (year == base) return kOk;
    if (year < base) return codes.unreachable;
    // With a base year of 1900, year 1903 lies 3 record sizes into the file. Widening before the
    // multiplication keeps a far-off year from wrapping to a small offset that would read a wrong
    // record; past the end of the file the read fails instead.
    const uint64_t offset = static_cast<uint64_t>(year - base) * Bin::kSize;
    if (!file.ReadAt(offset, bin.bytes, Bin::kSize)) return codes.unreachable;
    if ((status = record.DecodeBin(bin)) != kOk) return status;
    // The offset is right only if no year is missing or out of place, so the record's own year has
    // the last word.
    return record.m_dwSolarYear == year ? kOk : codes.mismatch;
}

// The whole-file shape a lookup relies on: whole records, the first and last of which decode
// and lie as many years apart as there are records.
template <typename Record, typename Bin>
Status CheckTableFile(const std::string& path, const TableCodes& codes) {
    ScopedFile file(path);
    if (!file.IsOpen()) return codes.cannotOpen;
    uint64_t size = 0;
    // The minimum size is tested separately because an empty file would pass the remainder test: 0
    // is a multiple of any record size.
    if (!file.Size(size) || size < Bin::kSize || size % Bin::kSize != 0) return codes.unreachable;
    Bin bin;
    Record first, last;
    if (!file.ReadAt(0, bin.bytes, Bin::kSize)) return codes.unreachable;
    Status status = first.DecodeBin(bin);
    if (status != kOk) return status;
    if (!file.ReadAt(size - Bin::kSize, bin.bytes, Bin::kSize)) return codes.unreachable;
    if ((status = last.DecodeBin(bin)) != kOk) return status;
    // Three records running from 1900 to 1902 give 2 on both sides. A gap that another error evens
    // out between the ends is not seen here; ReadRecord's year comparison catches it at lookup.
    return last.m_dwSolarYear - first.m_dwSolarYear == size / Bin::kSize - 1 ? kOk : codes.mismatch;
}
}  // namespace

CLunarTable& CLunarTable::Instance() {
    static CLunarTable table;
    return table;
}

void CLunarTable::ResetForTesting() {
    m_initialized = false;
    m_dataFolder.clear();
}

// m_dataFolder is joined without a separator, so it has to end in one; Initialize appends it with
// the folder name.
std::string CLunarTable::LunarDatPath() const { return m_dataFolder + "LunarTable.dat"; }
std::string CLunarTable::LunarXmlPath() const { return m_dataFolder + "LunarTable.xml"; }
std::string CLunarTable::SolarTermsDatPath() const { return m_dataFolder + "SolarTerms.dat"; }
std::string CLunarTable::SolarTermsXmlPath() const { return m_dataFolder + "SolarTerms.xml"; }

// Unlike the Get methods this does not test m_initialized, so a direct caller must have
// initialised the table first for the path to point into the data folder.
Status CLunarTable::ReadLunarInfo(uint32_t year, CLunarInfo& info) {
    return ReadRecord<CLunarInfo, LunarInfoBin>(LunarDatPath(), year, kLunarCodes, info);
}

Status CLunarTable::ReadSolarTerms(uint32_t year, CSolarTerms& terms) {
    return ReadRecord<CSolarTerms, SolarTermsBin>(SolarTermsDatPath(), year, kTermsCodes, terms);
}

Status CLunarTable::GetNewYearDay(uint32_t year, uint8_t& month, uint8_t& day) {
    if (!m_initialized) return kTableNotInitialized;
    CLunarInfo info;
    Status status = ReadLunarInfo(year, info);
    if (status != kOk) return status;
    month = info.m_byNewYearMonth;
    day = info.m_byNewYearDay;
    return kOk;
}

// Reads the whole lunar year and drops the new year date. A caller that needs both should use
// GetLunarYear, which gets them from one read.
Status CLunarTable::GetLunarMonths(uint32_t year, std::vector<LunarMonthItem>& months) {
    uint8_t newYearMonth = 0, newYearDay = 0;
    return GetLunarYear(year, newYearMonth, newYearDay, months);
}

// The month list is emptied at the start and filled only after all checks, so it is empty on
// failure; the new year outputs are then left unchanged.
Status CLunarTable::GetLunarYear(uint32_t year, uint8_t& newYearMonth, uint8_t& newYearDay,
                                 std::vector<LunarMonthItem>& months) {
    months.clear();
    if (!m_initialized) return kTableNotInitialized;
    CLunarInfo info;
    std::vector<uint8_t> lengths;
    Status status = ReadLunarInfo(year, info);
    if (status == kOk) status = info.ParseMonthLengths(lengths);
    if (status != kOk) return status;
    if (lengths.size() != 12) return kBadLunarMonth;
    for (uint8_t m = 1; m <= 12; ++m) {
        months.push_back(LunarMonthItem{false, m, lengths[m - 1]});
        // The leap month repeats the number of the month before it and has its own length field.
        // With m_byLeapMonth at 4 the list runs 1, 2, 3, 4, leap 4, 5 and so on, 13 items in all.
        // A value outside 1 to 12 matches no month and leaves 12 items.
        if (m == info.m_byLeapMonth) months.push_back(LunarMonthItem{true, m, info.m_byLeapMonthDay});
    }
    newYearMonth = info.m_byNewYearMonth;
    newYearDay = info.m_byNewYearDay;
    return kOk;
}

Status CLunarTable::GetLunarMonthDays(uint32_t year, uint8_t month, bool leap, uint8_t& days) {
    if (!m_initialized) return kTableNotInitialized;
    if (month < 1 || month > 12) return kBadLunarMonth;
    CLunarInfo info;
    Status status = ReadLunarInfo(year, info);
    if (status != kOk) return status;
    // The leap length is stored apart from the twelve ordinary ones, so this branch answers
    // without parsing them. Asking for a leap month the year does not have is an error, not a
    // length of 0.
    if (leap) {
        if (month != info.m_byLeapMonth) return kBadLunarMonth;
        days = info.m_byLeapMonthDay;
        return kOk;
    }
    std::vector<uint8_t> lengths;
    if ((status = info.ParseMonthLengths(lengths)) != kOk) return status;
    // Guards the index below: month has been checked against 1 to 12, but that helps only if the
    // list has all twelve lengths.
    if (lengths.size() != 12) return kBadLunarMonth;
    days = lengths[month - 1];
    return kOk;
}

Status CLunarTable::GetSolarTerms(uint32_t year, std::vector<SolarTermItem>& terms) {
    terms.clear();
    if (!m_initialized) return kTableNotInitialized;
    CSolarTerms record;
    std::vector<SolarTermEntry> entries;
    Status status = ReadSolarTerms(year, record);
    if (status == kOk) status = record.ParseTerms(entries);
    if (status != kOk) return status;
    if (entries.size() != CSolarTerms::kTermCount) return kNotTwentyFourTerms;
    // The index comes from the position in the record, 1 to 24, so it is right only while the
    // record keeps its terms in order.
    for (size_t k = 0; k < entries.size(); ++k) {
        SolarTermItem item;
        item.month = entries[k].month;
        item.day = entries[k].day;
        item.index = static_cast<uint8_t>(k + 1);
        item.time = CSolarTerms::FormatTermTime(entries[k]);
        terms.push_back(item);
    }
    return kOk;
}

Status CLunarTable::GetYearRange(uint32_t& first, uint32_t& last) {
    if (!m_initialized) return kTableNotInitialized;
    ScopedFile file(LunarDatPath());
    if (!file.IsOpen()) return kCannotOpenLunarTable;
    uint64_t size = 0;
    LunarInfoBin second, final;
    // The range starts at the second record: January days before the first record's new year
    // belong to a lunar year the table does not have.
    if (!file.Size(size) || size < 2 * LunarInfoBin::kSize || !file.ReadAt(LunarInfoBin::kSize, second.bytes, 8) ||
        !file.ReadAt(size - LunarInfoBin::kSize, final.bytes, 8))
        return kYearRangeUnreadable;
    uint8_t month = 0, day = 0;
    second.GetNewYear(first, month, day);
    final.GetNewYear(last, month, day);
    if (last < first) return kLunarMonthsTooShort;
    return kOk;
}

// ---- start-up: building a missing table file ----------------------------------------------

namespace {
struct BuildCodes {
    Status cannotCreate;
    const char* encodeFailure;  // log line of a record that does not encode
};
const BuildCodes kLunarBuild = {kCannotCreateLunarDat, "ERR:LunarInfoBin Parse Error,CurYear = %u"};
const BuildCodes kTermsBuild = {kCannotCreateTermsDat, "ERR:SolarTermsBin Parse Error,CurYear = %u"};

// Turns records into one block of bytes and writes it in a single step at the end. The input must
// already be sorted by year; it is checked, not reordered. The first bad record ends the build
// before the disk is touched.
template <typename Record, typename Bin>
Status WriteTableFile(const std::vector<Record>& records, const std::string& sourceName, const std::string& datPath,
                      const BuildCodes& codes) {
    if (records.empty()) return kEmptyTableSource;
    Platform::Bytes bytes;
    bytes.reserve(records.size() * Bin::kSize);
    // Zero means that no record has been seen yet. It cannot be mistaken for a real year, because
    // year 0 is refused before the comparison.
    uint32_t previous = 0;
    for (const Record& record : records) {
        const uint32_t year = record.m_dwSolarYear;
        if (year == 0) {
            ALM_LOG("ERR:Invalid Solar Year in %s, PreYear = %u", sourceName.c_str(), previous);
            return kYearZero;
        }
        // A gap such as 1900 followed by 1902 would shift each later record one place from where
        // ReadRecord looks for it.
        if (previous != 0 && year != previous + 1) {
            ALM_LOG("ERR:Solar Year not continuous in %s, CurYear = %u,PreYear = %u", sourceName.c_str(), year,
                    previous);
            return kYearsNotConsecutive;
        }
        Bin bin;
        Status status = record.EncodeBin(bin);
        if (status != kOk) {
            ALM_LOG(codes.encodeFailure, year);
            return status;
        }
        bytes.insert(bytes.end(), bin.bytes, bin.bytes + Bin::kSize);
        previous = year;
    }
    return Platform::WriteFileAtomic(datPath, bytes) ? kOk : codes.cannotCreate;
}
}  // namespace

Status WriteLunarTableFile(const std::vector<CLunarInfo>& records, const std::string& sourceName,
                           const std::string& datPath) {
    return WriteTableFile<CLunarInfo, LunarInfoBin>(records, sourceName, datPath, kLunarBuild);
}

Status WriteSolarTermsFile(const std::vector<CSolarTerms>& records, const std::string& sourceName,
                           const std::string& datPath) {
    return WriteTableFile<CSolarTerms, SolarTermsBin>(records, sourceName, datPath, kTermsBuild);
}

// The program folder does not change while the process runs, so it is asked once here rather
// than at every record read.
Status CLunarTable::Initialize(IAlmacore* core) {
    if (m_initialized) return kTableAlreadyInitialized;
    if (!core) core = &CAlmacore::Instance();
    // Has to be set before the path methods below are called, as they build on it.
    m_dataFolder = core->GetModulePath(0) + "Data\\";
    Status status = kOk;
    if (!core->FileExists(LunarDatPath())) status = BuildLunarTableFile(LunarXmlPath(), LunarDatPath());
    // The second table is tried only when the first is in order. If this build fails, a lunar file
    // made just above stays on disk, and the next Initialize finds it and skips that step.
    if (status == kOk && !core->FileExists(SolarTermsDatPath()))
        status = BuildSolarTermsFile(SolarTermsXmlPath(), SolarTermsDatPath());
    if (status != kOk) {
        m_dataFolder.clear();  // a later Initialize tries again, perhaps from another folder
        return status;
    }
    m_initialized = true;
    // A damaged table still lets the core start (the Gregorian side works), but every lunar
    // query will fail: that is said once, here, rather than by nothing at all.
    Status lunar = CheckTableFile<CLunarInfo, LunarInfoBin>(LunarDatPath(), kLunarCodes);
    if (lunar != kOk) ALM_LOG("ERR:Lunar table file unusable,errCode:%u;strFile=%s", lunar, LunarDatPath().c_str());
    Status terms = CheckTableFile<CSolarTerms, SolarTermsBin>(SolarTermsDatPath(), kTermsCodes);
    if (terms != kOk) ALM_LOG("ERR:Solar terms file unusable,errCode:%u;strFile=%s", terms, SolarTermsDatPath().c_str());
    return kOk;
}

// The XML forms are optional sources, read leniently: a missing element keeps its default.
Status CLunarTable::BuildLunarTableFile(const std::string& xmlPath, const std::string& datPath) {
    if (xmlPath.empty()) return kEmptyLunarXmlPath;
    if (datPath.empty()) return kEmptyLunarDatPath;
    CLunarInfoSet set;
    Status status = CFilePersistence::Instance().Load(xmlPath, kMediumLenientXml, set);
    if (status != kOk) return status;
    return WriteLunarTableFile(set.m_vctLunarInfos, xmlPath, datPath);
}

Status CLunarTable::BuildSolarTermsFile(const std::string& xmlPath, const std::string& datPath) {
    if (xmlPath.empty()) return kEmptyTermsXmlPath;
    if (datPath.empty()) return kEmptyTermsDatPath;
    CSolarTermsSet set;
    Status status = CFilePersistence::Instance().Load(xmlPath, kMediumLenientXml, set);
    if (status != kOk) return status;
    return WriteSolarTermsFile(set.m_vctSolarTerms, xmlPath, datPath);
}

}  // namespace Calendar
