// The pieces of the wire rows that only the core reads or writes: they need the core's date
// reckoning and text stripping, which no client links.
#pragma once
#include "Dates.h"
#include "common/ByteStream.h"
#include "common/FestaRows.h"
#include "common/WireRows.h"

namespace Calendar {

// The date group of a request: L year, B month, B day (validated by the service that uses it).
CSolarDate ReadSolarDate(CByteStream& in);

// A day's festivals as the month view shows them: every line break, blank, NUL and TAB is
// taken out of name and detail, not only at the ends.
void WriteDayFestaRows(CByteStream& out, const DayFestaRows& rows);

}  // namespace Calendar
