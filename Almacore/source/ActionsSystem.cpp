// Start-up, shut-down and system actions.
#include "Actions.h"
#include "AppConfig.h"
#include "BottomWindowHook.h"
#include "CAlmacore.h"
#include "CDisplayStatus.h"
#include "DisplayStatusStore.h"
#include "CFestaManager.h"
#include "CLunarTable.h"
#include "common/AboutTexts.h"
#include "common/Statuses.h"
#include "Log.h"
#include "LooperTasks.h"
#include "StrUtil.h"

namespace Calendar {

Status OnTrimWorkingSet(CAlmacore&, CByteStream&, CByteStream&) {
    Platform::TrimWorkingSet();
    return kOk;
}

// Start-up, in this order; the first failure that is not "already done" ends it, and
// Initialize undoes what came before.
Status OnSysInitialize(CAlmacore& core, CByteStream&, CByteStream&) {
    // An already bound hook counts as done, as do an initialized table and store below, so a
    // repeated start-up passes these steps.
    Status status = BottomWindowHook().BindHost(core.GetHostWindow());
    if (status != kOk && status != kHookAlreadyBound) return status;
    status = ApplyStoredAppConfig(core);
    if (status != kOk) return status;
    // Both stored configurations are applied before the lunar table and the festival store are set
    // up; a failure in either ends start-up with no tolerated status.
    status = ApplyStoredDisplayStatus(core);
    if (status != kOk) return status;
    status = CLunarTable::Instance().Initialize(&core);
    if (status != kOk && status != kTableAlreadyInitialized) return status;
    status = CFestaManager::Instance().InitStore(&core);
    if (status != kOk && status != kStoreInitialized) return status;
    // Starts only after the table and the store are ready, so the task does not run ahead of them.
    status = StartDateChangeTask(core);
    if (status != kOk) return status;
    // Comes last so that memory touched by the steps above is trimmed as well.
    Platform::TrimWorkingSet();
    return kOk;
}

// The task is stopped before the flush, so any lines logged up to then still reach the log.
Status OnSysFinalize(CAlmacore& core, CByteStream&, CByteStream&) {
    StopDateChangeTask(core);
    CLogManager::Instance().FlushAll();
    return kOk;
}

// Reads and writes nothing, so kOk shows just that the request reached its handler.
Status OnTestTrigger(CAlmacore&, CByteStream&, CByteStream&) { return kOk; }

Status OnGetPathFileName(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string path, name;
    uint8_t parentIfEmpty = 0;
    in.GetString(path).GetByte(parentIfEmpty);
    Status status = CStrUtil::Instance().FileNameOf(path, name, parentIfEmpty);
    if (status == kOk) out.PutString(name);
    return status;
}

// The folder is written only on success; a path that DirectoryOf refuses gives its status and an
// empty answer.
Status OnGetPathFolder(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string path, folder;
    in.GetString(path);
    Status status = CStrUtil::Instance().DirectoryOf(path, folder);
    if (status == kOk) out.PutString(folder);
    return status;
}

Status OnSetAutoStart(CAlmacore& core, CByteStream& in, CByteStream&) {
    uint8_t enable = 0;
    in.GetByte(enable);
    uint32_t major = 0, minor = 0;
    // Only the major number is used: XP reports 5, which gives 0 below, and Vista 6, which gives
    // 1. Without a version nothing is registered.
    Status status = core.GetOSVersion(major, minor);
    if (status != kOk) return status;
    // Vista and later keep the value per user; older systems under the machine's Run key.
    return core.SetAutoRun(enable != 0, major >= 6 ? 1 : 0);
}

Status OnSplitLongWords(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t value = 0;
    in.GetLong(value);
    // The high word goes first: 0x00120034 answers 0x12 and then 0x34, each widened to a long.
    out.PutLong(value >> 16).PutLong(value & 0xFFFF);
    return kOk;
}

// Each text in the place of its role in the about box (rights, contact, summary, thanks, author).
Status OnGetAboutTexts(CAlmacore&, CByteStream&, CByteStream& out) {
    // No count is sent, so the position alone identifies a text; reordering the table would change
    // their roles.
    for (const char* text : Calendar::kAboutTexts) out.PutString(text);
    return kOk;
}

Status OnGetDefaultDisplayWidth(CAlmacore&, CByteStream&, CByteStream& out) {
    out.PutLong(CDisplayStatus::kDefaultDisplayWidth);
    return kOk;
}

// The window handle is answered only when the help file was opened.
Status OnShowHelp(CAlmacore& core, CByteStream& in, CByteStream& out) {
    std::string path;
    in.GetString(path);
    Platform::WindowHandle window = 0;
    Status status = core.OpenHelpFile(path, &window);
    if (status == kOk) out.PutLong(static_cast<uint32_t>(window));
    return status;
}

}  // namespace Calendar
