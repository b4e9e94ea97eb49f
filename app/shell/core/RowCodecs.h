// The records and lists of the action protocol in wire order, on the client's side of the
// streams. Lists travel as a count and rows 1..n; a read list is 0..n with an empty row 0.
#pragma once
#include <cstdint>
#include <vector>

#include "ActionStructs.h"
#include "CoreWire.h"

namespace CoreClient {

void ReadAppConfig(Answer& a, AppConfig& config);
void WriteAppConfig(Request& r, const AppConfig& config);

// The display status from m_blLocked on: what SetDisplayStatus and SaveDisplayStatus send
// after their own first fields, and GetDisplayStatus answers after the position.
void ReadDisplayStatusAfterPosition(Answer& a, DisplayStatus& status);
void WriteDisplayStatusAfterPosition(Request& r, const DisplayStatus& status);

// Fixed-date rows: one count for both lists, the Gregorian rows with kind 1, then the lunar
// rows with kind 0; received rows go to the list their kind byte names (non-zero: Gregorian).
void WriteFixedFestaRows(Request& r, const std::vector<FestaRow>& solar, const std::vector<FestaRow>& lunar);
void ReadFixedFestaRows(Answer& a, std::vector<FestaRow>& solar, std::vector<FestaRow>& lunar);
void WriteRelayFestaRows(Request& r, const std::vector<RelayFestaRow>& relay);
void ReadRelayFestaRows(Answer& a, std::vector<RelayFestaRow>& relay);

// `count` rows (the count itself already read).
void ReadDayFestaRows(Answer& a, int32_t count, std::vector<DayFestaRow>& rows);

void WriteHotkeyRows(Request& r, const std::vector<HotkeyRow>& rows);
void ReadHotkeyRows(Answer& a, std::vector<HotkeyRow>& rows);
void ReadHotkeyFailRows(Answer& a, std::vector<HotkeyFailRow>& rows);

void ReadLongList(Answer& a, std::vector<int32_t>& values);
void ReadByteList(Answer& a, std::vector<uint8_t>& values);

}  // namespace CoreClient
