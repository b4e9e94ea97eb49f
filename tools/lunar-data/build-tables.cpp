// Turns the text forms written by generate.js into Data\LunarTable.dat and Data\SolarTerms.dat
// with the core's own record encoders and table writers, then reads every record back with the
// core's decoders and checks that it gives the source line again.
//   lunar_table_build TEXT_FOLDER DATA_FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CLunarTable.h"
#include "LunarRecords.h"
#include "StrUtil.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
// Appends one vector of tab-separated fields per non-blank line to rows. It returns false just
// when the file cannot be opened, so an empty file gives true and adds no rows.
bool ReadLines(const std::string& path, std::vector<std::vector<std::string>>& rows) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the CR of a CRLF ending in the line. Left there, it would end up in
        // the last field and keep a blank line from counting as empty.
        CStrUtil::Instance().StripChars(line, 1, kStripCR | kStripLF);
        if (line.empty()) continue;
        std::vector<std::string> fields;
        CStrUtil::Instance().Split(line, "\t", fields, 0);
        rows.push_back(fields);
    }
    return true;
}

uint32_t Number(const std::string& text) {
    int error = 0;
    return CStrUtil::Instance().StringToUInt(text, error);
}

// Returns the exit code 1, so that main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "lunar_table_build: %s\n", message.c_str());
    return 1;
}

// Bin supplies kSize and the raw bytes array, Record the DecodeBin that reads them. The file has
// to be a plain run of such records: with a kSize of 8, 24 bytes would give records at 0, 8 and
// 16, while 25 bytes are refused. An empty file returns true with no records, which is why main
// also compares the counts.
template <typename Record, typename Bin>
bool ReadBack(const std::string& path, std::vector<Record>& records) {
    Platform::Bytes bytes;
    if (!Platform::ReadWholeFile(path, bytes, 1u << 20) || bytes.size() % Bin::kSize != 0) return false;
    for (size_t at = 0; at < bytes.size(); at += Bin::kSize) {
        Bin bin;
        std::copy(bytes.begin() + at, bytes.begin() + at + Bin::kSize, bin.bytes);
        Record record;
        if (record.DecodeBin(bin) != kOk) return false;
        records.push_back(record);
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: lunar_table_build TEXT_FOLDER DATA_FOLDER");
    const std::string text = std::string(argv[1]) + "/", data = std::string(argv[2]) + "/";

    std::vector<std::vector<std::string>> lunarRows, termRows;
    if (!ReadLines(text + "LunarTable.txt", lunarRows) || !ReadLines(text + "SolarTerms.txt", termRows))
        return Fail("cannot read the text forms in " + text);

    std::vector<CLunarInfo> years;
    for (const auto& row : lunarRows) {
        // Exactly six, because fields 0 to 5 are read by position below: year, new year month and
        // day, the months string, leap month and its day.
        if (row.size() != 6) return Fail("a lunar line without six fields");
        CLunarInfo info;
        info.m_dwSolarYear = Number(row[0]);
        info.m_byNewYearMonth = static_cast<uint8_t>(Number(row[1]));
        info.m_byNewYearDay = static_cast<uint8_t>(Number(row[2]));
        info.m_strLunarMonths = row[3];
        info.m_byLeapMonth = static_cast<uint8_t>(Number(row[4]));
        info.m_byLeapMonthDay = static_cast<uint8_t>(Number(row[5]));
        years.push_back(info);
    }
    std::vector<CSolarTerms> termYears;
    for (const auto& row : termRows) {
        if (row.size() != 2) return Fail("a solar-term line without two fields");
        CSolarTerms terms;
        terms.m_dwSolarYear = Number(row[0]);
        terms.m_strSolarTerms24 = row[1];
        termYears.push_back(terms);
    }

    const std::string lunarDat = data + "LunarTable.dat", termsDat = data + "SolarTerms.dat";
    // Both files are written before either is read back. A failure further down returns 1 but
    // leaves on disk what was already written.
    Status status = WriteLunarTableFile(years, "LunarTable.txt", lunarDat);
    if (status != kOk) return Fail("LunarTable.dat not written, status " + std::to_string(status));
    if ((status = WriteSolarTermsFile(termYears, "SolarTerms.txt", termsDat)) != kOk)
        return Fail("SolarTerms.dat not written, status " + std::to_string(status));

    std::vector<CLunarInfo> lunarBack;
    std::vector<CSolarTerms> termsBack;
    // The equal count also keeps lunarBack[i] within bounds in the comparison further down.
    if (!ReadBack<CLunarInfo, LunarInfoBin>(lunarDat, lunarBack) || lunarBack.size() != years.size())
        return Fail("LunarTable.dat does not decode");
    if (!ReadBack<CSolarTerms, SolarTermsBin>(termsDat, termsBack) || termsBack.size() != termYears.size())
        return Fail("SolarTerms.dat does not decode");
    // Records are matched by position, not looked up by year, so a table that came back in another
    // order would be reported as different. The comparison is with the parsed fields, not with the
    // text of the line.
    for (size_t i = 0; i < years.size(); ++i) {
        const CLunarInfo &a = years[i], &b = lunarBack[i];
        if (a.m_dwSolarYear != b.m_dwSolarYear || a.m_byNewYearMonth != b.m_byNewYearMonth ||
            a.m_byNewYearDay != b.m_byNewYearDay || a.m_strLunarMonths != b.m_strLunarMonths ||
            a.m_byLeapMonth != b.m_byLeapMonth || a.m_byLeapMonthDay != b.m_byLeapMonthDay)
            return Fail("lunar year " + std::to_string(a.m_dwSolarYear) + " reads back differently");
    }
    for (size_t i = 0; i < termYears.size(); ++i) {
        if (termYears[i].m_dwSolarYear != termsBack[i].m_dwSolarYear ||
            termYears[i].m_strSolarTerms24 != termsBack[i].m_strSolarTerms24)
            return Fail("solar terms of " + std::to_string(termYears[i].m_dwSolarYear) + " read back differently");
    }
    // The byte counts are computed, not measured. They equal the file sizes because ReadBack
    // accepted just whole records and their number matched.
    std::printf("wrote %zu lunar years (%zu bytes) and %zu years of solar terms (%zu bytes) to %s\n", years.size(),
                years.size() * LunarInfoBin::kSize, termYears.size(), termYears.size() * SolarTermsBin::kSize,
                data.c_str());
    return 0;
}
