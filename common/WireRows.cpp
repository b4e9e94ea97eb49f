/*
 * Carries lists of rows through a byte stream as a count followed by each row's fields. The
 * readers share ReadRows, which lets ReadListCount judge the count, sizes the vector and has a
 * lambda fill each row in place. Fixed-date and weekday-relative festivals differ only in their
 * three leading bytes, so one pair of helpers handles the rest. Nothing in the stream names a
 * field, so reader and writer must keep the same order.
 */
#include "common/WireRows.h"

namespace Calendar {

namespace {
// 13 bytes: an empty text still takes one. A field added to a row must be added to its minimum
// too.
const uint32_t kHotkeyRowMinimumBytes = 4 + 4 + 4 + 1;  // three L and an empty S
const uint32_t kFestaRowMinimumBytes = 3 + 1 + 1 + 4 + 1;  // three B, two empty S, L, B

// Clearing first means that a refused count leaves the caller an empty list, not the old rows.
template <class Row, class ReadRow>
Status ReadRows(CByteStream& in, uint32_t minimumRowBytes, std::vector<Row>& rows, ReadRow readRow) {
    rows.clear();
    uint32_t count = 0;
    Status status = ReadListCount(in, minimumRowBytes, count);
    if (status != kOk) return status;
    rows.resize(count);
    for (Row& row : rows) readRow(row);
    return kOk;
}

// The half that fixed-date and weekday-relative rows share, after their three key bytes.
template <class Row>
void ReadFestaHalf(CByteStream& in, Row& row) {
    in.GetString(row.name).GetString(row.detail).GetLong(row.startYear).GetByte(row.enabled);
    row.enabled = row.enabled ? 1 : 0;
}

template <class Row>
void WriteFestaHalf(CByteStream& out, const Row& row) {
    out.PutString(row.name).PutString(row.detail).PutLong(row.startYear).PutByte(row.enabled);
}
}  // namespace

Status ReadListCount(CByteStream& in, uint32_t minimumRowBytes, uint32_t& count) {
    count = 0;
    in.GetLong(count);
    // Dividing avoids the overflow that count * minimumRowBytes could have. With 135 bytes left
    // and 13 per row, 135 / 13 = 10, so 10 rows pass and 11 are refused. A minimum of 0 switches
    // the check off.
    if (minimumRowBytes && count > in.Remaining() / minimumRowBytes) {
        count = 0;
        return kBadRequestCount;
    }
    return kOk;
}

Status ReadHotkeyRows(CByteStream& in, HotkeyRows& rows) {
    return ReadRows(in, kHotkeyRowMinimumBytes, rows, [&in](HotkeyRow& row) {
        in.GetLong(row.virtualKey).GetLong(row.modifiers).GetLong(row.action).GetString(row.parameters);
    });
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
        // The status follows the complete hotkey row, so the part before it has the same layout as
        // in a plain hotkey list.
        out.PutLong(failed.status);
    }
}

Status ReadFestaRows(CByteStream& in, FestaRows& rows) {
    return ReadRows(in, kFestaRowMinimumBytes, rows, [&in](FestaRow& row) {
        in.GetByte(row.month).GetByte(row.day).GetByte(row.kind);
        ReadFestaHalf(in, row);
    });
}

Status ReadRelayFestaRows(CByteStream& in, RelayFestaRows& rows) {
    // The fixed-date minimum serves here as well: three key bytes and the same shared half, 10
    // bytes in all.
    return ReadRows(in, kFestaRowMinimumBytes, rows, [&in](RelayFestaRow& row) {
        in.GetByte(row.month).GetByte(row.sequence).GetByte(row.weekday);
        ReadFestaHalf(in, row);
    });
}

void WriteFestaRows(CByteStream& out, const FestaRows& rows) {
    out.PutLong(static_cast<uint32_t>(rows.size()));
    for (const FestaRow& row : rows) {
        out.PutByte(row.month).PutByte(row.day).PutByte(row.kind);
        WriteFestaHalf(out, row);
    }
}

void WriteRelayFestaRows(CByteStream& out, const RelayFestaRows& rows) {
    out.PutLong(static_cast<uint32_t>(rows.size()));
    for (const RelayFestaRow& row : rows) {
        out.PutByte(row.month).PutByte(row.sequence).PutByte(row.weekday);
        WriteFestaHalf(out, row);
    }
}

}  // namespace Calendar
