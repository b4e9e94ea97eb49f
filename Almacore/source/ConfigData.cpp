#include "ConfigData.h"

#include "AutoLock.h"
#include "FilePersistence.h"
#include "StrUtil.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {
// Every load and save of a settings file, apply steps included, runs under this one lock.
CCritSection& SettingsFileLock() {
    static CCritSection lock;
    return lock;
}

// A record that names no medium is refused by the file layer (kPersistBadMediumType).
const MediumType kNoMediumType = static_cast<MediumType>(4);
}  // namespace

Status CConfigData::LoadFromStorage() {
    CAutoLock hold(SettingsFileLock());
    std::string path;
    MediumType type = kNoMediumType;
    GetStorageInfo(path, type);
    return CFilePersistence::Instance().Load(path, type, *this);
}

Status CConfigData::SaveToStorage() {
    std::string path;
    MediumType type = kNoMediumType;
    GetStorageInfo(path, type);
    // The first save of a fresh program folder has to make User\ itself.
    std::string folder;
    if (CStrUtil::Instance().DirectoryOf(path, folder) == kOk) Platform::MakeDirectory(folder);
    return CFilePersistence::Instance().Save(path, type, *this);
}

Status CConfigData::SaveOrApply(uint8_t mode) {
    CAutoLock hold(SettingsFileLock());
    switch (mode) {
        case kConfigApplyAndSave: {
            // A record whose apply failed is not written.
            Status status = ApplyOnSave();
            return status == kOk ? SaveToStorage() : status;
        }
        case kConfigApplyAtStartup:
            return ApplyAtStartup();
        case kConfigApplyPreview:
            return ApplyPreview();
        case kConfigSaveOnly:
            return SaveToStorage();
        default:
            return kBadConfigSaveMode;
    }
}

}  // namespace Calendar
