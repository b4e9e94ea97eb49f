// The single access point to the two yearly tables, Data\LunarTable.dat and Data\SolarTerms.dat.
//
// Nothing is held in memory: each lookup opens the file, reads the first record to learn the
// base year, reads the one record it needs at its computed offset and closes the file again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Dates.h"
#include "LunarRecords.h"

namespace Calendar {

class IAlmacore;

class CLunarTable {
public:
    static CLunarTable& Instance();

    // Builds a missing .dat from its XML form, then keeps the core (for the program folder).
    // kTableAlreadyInitialized when already initialised.
    Status Initialize(IAlmacore* core);
    bool IsInitialized() const { return m_initialized; }

    Status GetNewYearDay(uint32_t year, uint8_t& month, uint8_t& day);
    // 12 or 13 months in calendar order, the leap month right after its ordinary month.
    Status GetLunarMonths(uint32_t year, std::vector<LunarMonthItem>& months);
    Status GetLunarMonthDays(uint32_t year, uint8_t month, bool leap, uint8_t& days);
    // The 24 terms of a Gregorian year, 小寒 first.
    Status GetSolarTerms(uint32_t year, std::vector<SolarTermItem>& terms);
    // The years a Gregorian date can be converted in: from the second record to the last.
    Status GetYearRange(uint32_t& first, uint32_t& last);

    Status ReadLunarInfo(uint32_t year, CLunarInfo& info);
    Status ReadSolarTerms(uint32_t year, CSolarTerms& terms);

    // Build a .dat from its XML form (lenient reading): kEmptyLunarXmlPath/kEmptyTermsXmlPath
    // for an empty XML path, kEmptyLunarDatPath/kEmptyTermsDatPath for an empty .dat path; no
    // .dat is left behind on any failure.
    Status BuildLunarTableFile(const std::string& xmlPath, const std::string& datPath);
    Status BuildSolarTermsFile(const std::string& xmlPath, const std::string& datPath);

    // Paths of the four files below the program folder.
    std::string LunarDatPath() const;
    std::string LunarXmlPath() const;
    std::string SolarTermsDatPath() const;
    std::string SolarTermsXmlPath() const;

    // Tests start every case from an uninitialised table.
    void ResetForTesting();

private:
    CLunarTable() {}
    std::string DataFolder() const;

    bool m_initialized = false;
    IAlmacore* m_core = nullptr;
};

// Writes a table file from its records: the bytes are built in memory and go to disk through a
// temporary file that replaces `datPath` only when every record encoded and the write
// succeeded, so a failed or empty build never leaves a table behind that a later start would
// trust. `sourceName` names the source in the log lines.
Status WriteLunarTableFile(const std::vector<CLunarInfo>& records, const std::string& sourceName,
                           const std::string& datPath);
Status WriteSolarTermsFile(const std::vector<CSolarTerms>& records, const std::string& sourceName,
                           const std::string& datPath);

}  // namespace Calendar
