/*
 * Reads and writes lists of hotkey rows as a count followed by the rows, and checks each count
 * read before memory is reserved for it.
 */
#include "WireRows.h"

namespace Calendar {

namespace {
const uint32_t kHotkeyRowMinimumBytes = 4 + 4 + 4 + 1;  // three L and an empty S
}

Status ReadListCount(CByteStream& in, uint32_t minimumRowBytes, uint32_t& count) {
    count = 0;
    in.GetLong(count);
    // Dividing avoids the overflow that count times row size could cause. With 30 bytes left and
    // 13 per row, 2 rows pass and 3 are refused. A row size of 0 skips the check.
    if (minimumRowBytes && count > in.Remaining() / minimumRowBytes) {
        count = 0;
        return kBadRequestCount;
    }
    return kOk;
}

Status ReadHotkeyRows(CByteStream& in, HotkeyRows& rows) {
    rows.clear();
    uint32_t count = 0;
    Status status = ReadListCount(in, kHotkeyRowMinimumBytes, count);
    if (status != kOk) return status;
    // The count is bounded by the bytes left, so a huge number cannot force a huge allocation.
    rows.resize(count);
    for (HotkeyRow& row : rows)
        in.GetLong(row.virtualKey).GetLong(row.modifiers).GetLong(row.action).GetString(row.parameters);
    return kOk;
}

void WriteHotkeyRow(CByteStream& out, const HotkeyRow& row) {
    out.PutLong(row.virtualKey).PutLong(row.modifiers).PutLong(row.action).PutString(row.parameters);
}

void WriteHotkeyRows(CByteStream& out, const HotkeyRows& rows) {
    out.PutLong(static_cast<uint32_t>(rows.size()));
    for (const HotkeyRow& row : rows) WriteHotkeyRow(out, row);
}

void WriteHotkeyFailRows(CByteStream& out, const HotkeyFailRows& rows) {
    out.PutLong(static_cast<uint32_t>(rows.size()));
    for (const HotkeyFailRow& failed : rows) {
        WriteHotkeyRow(out, failed.row);
        out.PutLong(failed.status);
    }
}

}  // namespace Calendar
