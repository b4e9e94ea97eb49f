// Start-up, settings and system actions: not built yet.
#include "Actions.h"
#include "CAlmacore.h"
#include "LooperTasks.h"

namespace Calendar {

Status OnTestTrigger(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetAppConfig(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetAppConfig(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetDisplayStatus(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetDisplayStatus(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetPathFileName(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetPathFolder(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSetAutoStart(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetEmbedParent(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSplitLongWords(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnIsActiveDesktopOn(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetAboutTexts(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnTrimWorkingSet(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetDefaultDisplayWidth(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnShowHelp(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnWriteBytesToFile(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnReadBytesFromFile(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnRefreshDesktopWindow(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSaveDisplayStatus(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }

}  // namespace Calendar

namespace Calendar {
// Start-up and shut-down run the steps built so far; the others succeed until they exist.
Status OnSysInitialize(CAlmacore& core, CByteStream&, CByteStream&) {
    Status status = StartDateChangeTask(core);
    if (status != kOk) return status;
    Platform::TrimWorkingSet();
    return kOk;
}
Status OnSysFinalize(CAlmacore& core, CByteStream&, CByteStream&) {
    StopDateChangeTask(core);
    return kOk;
}
}  // namespace Calendar
