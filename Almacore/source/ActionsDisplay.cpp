// The display status actions and the desktop questions of the main program.
#include "ActiveDesktop.h"
#include "Actions.h"
#include "CAlmacore.h"
#include "DesktopPlacement.h"
#include "DesktopWindows.h"
#include "DisplayStatusStore.h"

namespace Calendar {

// A nonzero byte skips the stored record altogether, so the defaults can be had without reading
// it.
Status OnGetDisplayStatus(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint8_t defaults = 0;
    in.GetByte(defaults);
    CDisplayStatus record(core);
    if (defaults)
        record.SetDefaults();
    else
        LoadDisplayStatusOrDefaults(record);
    record.PutWire(out);
    return kOk;
}

Status OnSetDisplayStatus(CAlmacore& core, CByteStream& in, CByteStream&) {
    // The position saved is where the window stands now, never a requested one.
    CDisplayStatus record(core);
    // Runs before the request is read: when the window's place cannot be had, nothing is applied
    // or saved.
    Status status = core.GetHostWindowRect(&record.m_iPosX, &record.m_iPosY, nullptr, nullptr);
    if (status != kOk) return status;
    uint8_t preview = 0;
    in.GetByte(preview);
    // Fills the record from what follows the preview byte; the position set above stays, as this
    // form carries none.
    record.GetWireWithoutPosition(in);
    if (preview) return record.SaveOrApply(kConfigApplyPreview);
    return StoreDisplayStatusIfChanged(record, kConfigApplyAndSave);
}

// Unlike OnSetDisplayStatus, this takes the position from the request, ahead of the other fields,
// and asks for saving only.
Status OnSaveDisplayStatus(CAlmacore& core, CByteStream& in, CByteStream&) {
    CDisplayStatus record(core);
    in.GetLong(record.m_iPosX).GetLong(record.m_iPosY);
    record.GetWireWithoutPosition(in);
    return StoreDisplayStatusIfChanged(record, kConfigSaveOnly);
}

Status OnGetEmbedParent(CAlmacore& core, CByteStream& in, CByteStream& out) {
    // The action has no arguments, so a request with leftover bytes is refused before any window
    // is looked up.
    if (!in.Empty()) return kRequestNotEmpty;
    CDisplayStatus record(core);
    LoadDisplayStatusOrDefaults(record);
    Platform::WindowHandle window = 0;
    uint8_t desktopMode = 0;
    // Only the desktop z-order needs the search for the list window, which can fail; any other
    // order answers the plain desktop window with mode 0.
    if (record.m_byZOrder == kZOrderDesktop) {
        Status status = CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0);
        if (status != kOk) return status;
        desktopMode = 1;
    } else {
        window = DesktopWindows().DesktopWindow();
    }
    // Window handles carry 32 significant bits even in 64-bit Windows, so the narrowing loses
    // nothing.
    out.PutLong(static_cast<uint32_t>(window)).PutByte(desktopMode);
    return kOk;
}

Status OnIsActiveDesktopOn(CAlmacore&, CByteStream&, CByteStream& out) {
    int on = 0;
    Status status = QueryActiveDesktopOn(on);
    if (status == kOk) out.PutByte(on ? 1 : 0);
    return status;
}

// The handle found is dropped; the call differs from the one in OnGetEmbedParent by its last
// argument, 1 instead of 0.
Status OnRefreshDesktopWindow(CAlmacore& core, CByteStream&, CByteStream&) {
    Platform::WindowHandle window = 0;
    return CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 1);
}

}  // namespace Calendar
