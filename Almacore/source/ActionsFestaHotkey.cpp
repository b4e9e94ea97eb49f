// Festival and hotkey actions: not built yet.
#include "Actions.h"
#include "CAlmacore.h"

namespace Calendar {

Status OnGetFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetRelayFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetRelayFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetSolarDateFestas(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetLunarDateFestas(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnFlushFestaCache(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnUnregisterAllHotkeys(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnReapplyHotkeys(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetHotkeyList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetHotkeyList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnIsHotkeyRegistered(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnBuildFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnRemoveFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSearchFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnClearFestaIndex(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnCompareFestaKeys(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnCompareRelayFestaKeys(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnExportFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnImportFestaList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }

}  // namespace Calendar
