#include "ConfigData.h"

#include "AutoLock.h"
#include "FilePersistence.h"

namespace Calendar {

namespace {
const MediumType kNoMediumType = static_cast<MediumType>(4);

CCritSection& SettingsFileLock() {
    static CCritSection* lock = new CCritSection;  // lives as long as the library
    return *lock;
}
}  // namespace

Status CConfigData::LoadFromStorage() {
    CAutoLock hold(SettingsFileLock());
    std::string path;
    MediumType type = kNoMediumType;
    GetStorageInfo(path, type);
    return CFilePersistence::Instance().Load(path, type, *this);
}

Status CConfigData::SaveOrApply(uint8_t mode) {
    CAutoLock hold(SettingsFileLock());
    Status status = kOk;
    switch (mode) {
    case kApplyOnSaveAndWrite:
        status = ApplyOnSave();
        if (status != kOk) return status;
        break;
    case kApplyAtStartup:
        return ApplyAtStartup();
    case kApplyPreview:
        return ApplyPreview();
    case kWriteOnly:
        break;
    default:
        return kBadConfigSaveMode;
    }
    std::string path;
    MediumType type = kNoMediumType;
    GetStorageInfo(path, type);
    return CFilePersistence::Instance().Save(path, type, *this);
}

}  // namespace Calendar
