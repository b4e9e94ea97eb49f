// Start-up, shut-down and system actions.
#include "Actions.h"
#include "AppConfig.h"
#include "BottomWindowHook.h"
#include "CAlmacore.h"
#include "CDisplayStatus.h"
#include "DisplayStatusStore.h"
#include "CFestaManager.h"
#include "CLunarTable.h"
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
    Status status = BottomWindowHook().BindHost(core.GetHostWindow());
    if (status != kOk && status != kHookAlreadyBound) return status;
    status = ApplyStoredAppConfig(core);
    if (status != kOk) return status;
    status = ApplyStoredDisplayStatus(core);
    if (status != kOk) return status;
    status = CLunarTable::Instance().Initialize(&core);
    if (status != kOk && status != kTableAlreadyInitialized) return status;
    status = CFestaManager::Instance().InitStore(&core);
    if (status != kOk && status != kStoreInitialized) return status;
    status = StartDateChangeTask(core);
    if (status != kOk) return status;
    Platform::TrimWorkingSet();
    return kOk;
}

Status OnSysFinalize(CAlmacore& core, CByteStream&, CByteStream&) {
    StopDateChangeTask(core);
    CLogManager::Instance().FlushAll();
    return kOk;
}

Status OnTestTrigger(CAlmacore&, CByteStream&, CByteStream&) { return kOk; }

Status OnGetPathFileName(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string path, name;
    uint8_t parentIfEmpty = 0;
    in.GetString(path).GetByte(parentIfEmpty);
    Status status = CStrUtil::Instance().FileNameOf(path, name, parentIfEmpty);
    if (status == kOk) out.PutString(name);
    return status;
}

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
    Status status = core.GetOSVersion(major, minor);
    if (status != kOk) return status;
    // Vista and later keep the value per user; older systems under the machine's Run key.
    return core.SetAutoRun(enable != 0, major >= 6 ? 1 : 0);
}

Status OnSplitLongWords(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t value = 0;
    in.GetLong(value);
    out.PutLong(value >> 16).PutLong(value & 0xFFFF);
    return kOk;
}

Status OnGetAboutTexts(CAlmacore&, CByteStream&, CByteStream& out) {
    static const char* const kTexts[] = {
        "\xcb\xc9\xd1\xd2\xd4\xc2\xbc\xe3",  // 松岩月笺
        "\xb0\xe6\xb1\xbe\x20\x31\x2e\x30",  // 版本 1.0
        // 农历桌面日历：农历、干支、节气、节日与三伏九九梅雨
        "\xc5\xa9\xc0\xfa\xd7\xc0\xc3\xe6\xc8\xd5\xc0\xfa\xa3\xba\xc5\xa9\xc0\xfa\xa1\xa2\xb8\xc9\xd6\xa7\xa1\xa2"
        "\xbd\xda\xc6\xf8\xa1\xa2\xbd\xda\xc8\xd5\xd3\xeb\xc8\xfd\xb7\xfc\xbe\xc5\xbe\xc5\xc3\xb7\xd3\xea",
        // 适用年份：公元 1584 年至 2135 年
        "\xca\xca\xd3\xc3\xc4\xea\xb7\xdd\xa3\xba\xb9\xab\xd4\xaa\x20\x31\x35\x38\x34\x20\xc4\xea\xd6\xc1\x20"
        "\x32\x31\x33\x35\x20\xc4\xea",
        // 版权所有 (C) 2026 松岩月笺开发组
        "\xb0\xe6\xc8\xa8\xcb\xf9\xd3\xd0\x20\x28\x43\x29\x20\x32\x30\x32\x36\x20\xcb\xc9\xd1\xd2\xd4\xc2\xbc\xe3"
        "\xbf\xaa\xb7\xa2\xd7\xe9",
    };
    for (const char* text : kTexts) out.PutString(text);
    return kOk;
}

Status OnGetDefaultDisplayWidth(CAlmacore&, CByteStream&, CByteStream& out) {
    out.PutLong(CDisplayStatus::kDefaultDisplayWidth);
    return kOk;
}

Status OnShowHelp(CAlmacore& core, CByteStream& in, CByteStream& out) {
    std::string path;
    in.GetString(path);
    Platform::WindowHandle window = 0;
    Status status = core.OpenHelpFile(path, &window);
    if (status == kOk) out.PutLong(static_cast<uint32_t>(window));
    return status;
}

}  // namespace Calendar
