/*
 * Reads the date group of a request and writes a day's festivals as a row count followed by name,
 * detail and years per row.
 */
#include "CoreWireRows.h"

#include "StrUtil.h"

namespace Calendar {

CSolarDate ReadSolarDate(CByteStream& in) {
    uint32_t year = 0;
    uint8_t month = 0, day = 0;
    in.GetLong(year).GetByte(month).GetByte(day);
    return CSolarDate(year, month, day);
}

void WriteDayFestaRows(CByteStream& out, const DayFestaRows& rows) {
    out.PutLong(static_cast<uint32_t>(rows.size()));
    for (const DayFestaRow& row : rows) {
        // Stripping edits in place, so it works on copies and the caller's rows keep their text.
        std::string name = row.name, detail = row.detail;
        CStrUtil::Instance().StripChars(name, 0, kStripAll);
        CStrUtil::Instance().StripChars(detail, 0, kStripAll);
        out.PutString(name).PutString(detail).PutLong(row.years);
    }
}

}  // namespace Calendar
