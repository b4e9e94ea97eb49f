// Rows of the action protocol that more than one service hands around.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "common/FestaRows.h"
#include "common/Statuses.h"

namespace Calendar {

struct HotkeyRow {
    uint32_t virtualKey = 0;
    uint32_t modifiers = 0;  // 1 Alt, 2 Ctrl, 4 Shift
    uint32_t action = 0;     // HotkeyActionCode
    std::string parameters;
};

struct HotkeyFailRow {
    HotkeyRow row;
    uint32_t status = 0;
};

typedef std::vector<HotkeyRow> HotkeyRows;
typedef std::vector<HotkeyFailRow> HotkeyFailRows;

// A list travels as L count and its rows. A count is checked against the bytes left before
// anything is allocated: each row needs at least `minimumRowBytes`.
// Days to the next change within the month travel as one byte; "none this month" (-1) as 0.
inline uint8_t DaysToNextByte(int32_t days) { return days < 0 ? 0 : static_cast<uint8_t>(days); }

Status ReadListCount(CByteStream& in, uint32_t minimumRowBytes, uint32_t& count);

Status ReadHotkeyRows(CByteStream& in, HotkeyRows& rows);
void WriteHotkeyRow(CByteStream& out, const HotkeyRow& row);
void WriteHotkeyRows(CByteStream& out, const HotkeyRows& rows);
void WriteHotkeyFailRows(CByteStream& out, const HotkeyFailRows& rows);

// The festival lists: L count, then the rows. A received enabled byte is stored as 0 or 1.
Status ReadFestaRows(CByteStream& in, FestaRows& rows);
Status ReadRelayFestaRows(CByteStream& in, RelayFestaRows& rows);
void WriteFestaRows(CByteStream& out, const FestaRows& rows);
void WriteRelayFestaRows(CByteStream& out, const RelayFestaRows& rows);

}  // namespace Calendar
