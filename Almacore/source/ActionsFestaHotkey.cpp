// Festival and hotkey actions.
#include "Actions.h"
#include "CAlmacore.h"
#include "CFestaDick.h"
#include "CFestaListFile.h"
#include "CFestaManager.h"
#include "CoreWireRows.h"

namespace Calendar {

namespace {
// Answers the rows of a day; a day without festivals (kNoActiveFesta) answers n = 0 with its distance.
Status AnswerDayFestas(Status status, int32_t distance, const DayFestaRows& rows, CByteStream& out) {
    // kNoActiveFesta is an ordinary result here and becomes kOk below; any other failure returns
    // with the answer still empty.
    if (status != kOk && status != kNoActiveFesta) return status;
    out.PutByte(DaysToNextByte(distance));
    WriteDayFestaRows(out, rows);
    return kOk;
}

// 1 means "+" (Gregorian), 0 "-" (lunar); anything else has no kind text.
Status ReadFestaKey(CByteStream& in, CFestaKey& key) {
    // The kind is checked before the key is assigned, so on kBadFestaType the key keeps its old
    // value although its three bytes are already consumed.
    uint8_t month = 0, day = 0, kind = 0;
    in.GetByte(month).GetByte(day).GetByte(kind);
    if (kind > 1) return kBadFestaType;
    key = CFestaKey(month, day, kind == 1 ? kSolarFestaType : kLunarFestaType);
    return kOk;
}

// No byte is checked, so there is no status to return; two keys in a row are read by calling this
// twice, in request order.
CRelayFestaKey ReadRelayFestaKey(CByteStream& in) {
    uint8_t month = 0, sequence = 0, weekday = 0;
    in.GetByte(month).GetByte(sequence).GetByte(weekday);
    return CRelayFestaKey(month, sequence, weekday);
}
}  // namespace

// Any nonzero byte counts as 1, so the manager sees only 0 or 1. The rows are written only on
// success.
Status OnGetFestaList(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint8_t fromData = 0;
    in.GetByte(fromData);
    FestaRows rows;
    Status status = CFestaManager::Instance().GetFestaRows(fromData ? 1 : 0, rows);
    if (status == kOk) WriteFestaRows(out, rows);
    return status;
}

Status OnGetRelayFestaList(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint8_t fromData = 0;
    in.GetByte(fromData);
    RelayFestaRows rows;
    Status status = CFestaManager::Instance().GetRelayFestaRows(fromData ? 1 : 0, rows);
    if (status == kOk) WriteRelayFestaRows(out, rows);
    return status;
}

// The rows are read whole first: a list that cannot be read returns its own status, and the
// manager is not called.
Status OnSetFestaList(CAlmacore&, CByteStream& in, CByteStream&) {
    FestaRows rows;
    Status status = ReadFestaRows(in, rows);
    return status == kOk ? CFestaManager::Instance().SetFestaRows(rows) : status;
}

Status OnSetRelayFestaList(CAlmacore&, CByteStream& in, CByteStream&) {
    RelayFestaRows rows;
    Status status = ReadRelayFestaRows(in, rows);
    return status == kOk ? CFestaManager::Instance().SetRelayFestaRows(rows) : status;
}

Status OnGetSolarDateFestas(CAlmacore&, CByteStream& in, CByteStream& out) {
    CSolarDate date = ReadSolarDate(in);
    DayFestaRows rows;
    // Preset to -1, so the value is defined even if the manager sets no distance.
    int32_t distance = -1;
    Status status = CFestaManager::Instance().GetSolarDateFestas(date, rows, distance);
    return AnswerDayFestas(status, distance, rows, out);
}

// The request has the leap flag before the day, as OnSolarToLunar answers it, while the
// constructor takes the day first. Swapping the two here would still compile, since both are
// bytes.
Status OnGetLunarDateFestas(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t year = 0;
    uint8_t month = 0, leap = 0, day = 0;
    in.GetLong(year).GetByte(month).GetByte(leap).GetByte(day);
    DayFestaRows rows;
    int32_t distance = -1;
    Status status =
        CFestaManager::Instance().GetLunarDateFestas(CLunarDate(year, month, day, leap != 0), rows, distance);
    return AnswerDayFestas(status, distance, rows, out);
}

Status OnFlushFestaCache(CAlmacore&, CByteStream&, CByteStream&) { return CFestaManager::Instance().FlushCache(); }

// The name comes before its number in the request; a different order would misread both.
Status OnBuildFestaIndex(CAlmacore&, CByteStream& in, CByteStream&) {
    std::string name;
    uint32_t index = 0;
    in.GetString(name).GetLong(index);
    return CFestaDick::Instance().BuildIndex(name, index);
}

Status OnRemoveFestaIndex(CAlmacore&, CByteStream& in, CByteStream&) {
    std::string name;
    in.GetString(name);
    return CFestaDick::Instance().RemoveIndex(name);
}

// A search that succeeds without a hit answers a count of 0, which the caller can tell from a
// failure by the status.
Status OnSearchFestaIndex(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string text;
    in.GetString(text);
    std::vector<uint32_t> numbers;
    Status status = CFestaDick::Instance().SearchIndex(text, numbers);
    if (status != kOk) return status;
    out.PutLong(static_cast<uint32_t>(numbers.size()));
    for (uint32_t number : numbers) out.PutLong(number);
    return kOk;
}

Status OnClearFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return CFestaDick::Instance().ClearIndex(); }

// The byte is the result of a strict less-than: 1 means that the first key sorts before the
// second. A 0 covers both equal and greater, so a caller that must tell these apart asks again
// with the keys swapped.
Status OnCompareFestaKeys(CAlmacore&, CByteStream& in, CByteStream& out) {
    CFestaKey first, second;
    Status status = ReadFestaKey(in, first);
    // The second key lies directly behind the first and is read only when the first was accepted;
    // either bad kind ends the action without an answer.
    if (status == kOk) status = ReadFestaKey(in, second);
    if (status == kOk) out.PutByte(first < second ? 1 : 0);
    return status;
}

// Same strict order as for the fixed festivals, but with no refusal, because ReadRelayFestaKey
// accepts any byte values.
Status OnCompareRelayFestaKeys(CAlmacore&, CByteStream& in, CByteStream& out) {
    CRelayFestaKey first = ReadRelayFestaKey(in);
    CRelayFestaKey second = ReadRelayFestaKey(in);
    out.PutByte(first < second ? 1 : 0);
    return kOk;
}

// Both lists are read whole before the file is touched.
Status OnExportFestaList(CAlmacore&, CByteStream& in, CByteStream&) {
    std::string path;
    in.GetString(path);
    FestaRows fixed;
    RelayFestaRows relay;
    Status status = ReadFestaRows(in, fixed);
    // The relay rows follow the fixed ones in the same stream, so they can be found only after the
    // first list was read successfully.
    if (status == kOk) status = ReadRelayFestaRows(in, relay);
    return status == kOk ? CFestaListFile::Instance().Export(path, fixed, relay) : status;
}

// Answers only once the whole file was read.
Status OnImportFestaList(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string path;
    in.GetString(path);
    FestaRows fixed;
    RelayFestaRows relay;
    Status status = CFestaListFile::Instance().Import(path, fixed, relay);
    if (status != kOk) return status;
    // Fixed rows first, then relay rows: the order in which OnExportFestaList reads them.
    WriteFestaRows(out, fixed);
    WriteRelayFestaRows(out, relay);
    return kOk;
}

}  // namespace Calendar

namespace Calendar {

Status OnUnregisterAllHotkeys(CAlmacore& core, CByteStream&, CByteStream&) { return core.UnregisterHotkeySet(); }

// The failed hotkeys are answered whatever the status: the main program reads them on failure.
Status OnReapplyHotkeys(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint8_t mode = 0;
    in.GetByte(mode);
    HotkeyFailRows failed;
    // The mode is reduced to 0 or 1 before it reaches the core.
    Status status = core.ReapplyHotkeySet(failed, mode ? 1 : 0);
    WriteHotkeyFailRows(out, failed);
    return status;
}

Status OnGetHotkeyList(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint8_t defaults = 0;
    in.GetByte(defaults);
    HotkeyRows rows;
    Status status = core.GetHotkeyRows(rows, defaults ? 1 : 0);
    if (status == kOk) WriteHotkeyRows(out, rows);
    return status;
}

// The failed rows are written on every path. When the request itself cannot be read, the core is
// not called and the list goes out empty, so an empty list alone does not mean success; the status
// decides.
Status OnSetHotkeyList(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint8_t mode = 0;
    in.GetByte(mode);
    HotkeyRows rows;
    HotkeyFailRows failed;
    Status status = ReadHotkeyRows(in, rows);
    if (status == kOk) status = core.SetHotkeyRows(rows, failed, mode ? 1 : 0);
    WriteHotkeyFailRows(out, failed);
    return status;
}

// Being unregistered is a normal answer, kOk with 0; a failing status means that the question
// could not be answered.
Status OnIsHotkeyRegistered(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint32_t key = 0, modifiers = 0;
    in.GetLong(key).GetLong(modifiers);
    int registered = 0;
    Status status = core.QueryHotkey(key, modifiers, registered);
    if (status == kOk) out.PutByte(registered ? 1 : 0);
    return status;
}

}  // namespace Calendar
