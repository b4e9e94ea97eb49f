// Festival and hotkey actions.
#include "Actions.h"
#include "CAlmacore.h"
#include "WireRows.h"

namespace Calendar {

Status OnGetFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetRelayFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetRelayFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetSolarDateFestas(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetLunarDateFestas(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnFlushFestaCache(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnBuildFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnRemoveFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSearchFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnClearFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnCompareFestaKeys(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnCompareRelayFestaKeys(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnExportFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnImportFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }

}  // namespace Calendar

namespace Calendar {

Status OnUnregisterAllHotkeys(CAlmacore& core, CByteStream&, CByteStream&) { return core.UnregisterHotkeySet(); }

// The failed hotkeys are answered whatever the status: the main program reads them on failure.
Status OnReapplyHotkeys(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint8_t mode = 0;
    in.GetByte(mode);
    HotkeyFailRows failed;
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

Status OnIsHotkeyRegistered(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint32_t key = 0, modifiers = 0;
    in.GetLong(key).GetLong(modifiers);
    int registered = 0;
    Status status = core.QueryHotkey(key, modifiers, registered);
    if (status == kOk) out.PutByte(registered ? 1 : 0);
    return status;
}

}  // namespace Calendar
