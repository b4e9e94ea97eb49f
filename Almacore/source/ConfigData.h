// The base of the two settings records: one way to be loaded and one way to be saved and
// applied, both under the process-wide settings-file lock.
#pragma once
#include <cstdint>
#include <string>

#include "AttributeSet.h"
#include "Medium.h"
#include "common/Statuses.h"

namespace Calendar {

enum ConfigSaveMode : uint8_t {
    kConfigApplyAndSave = 0,  // apply as on save; write the file when that succeeded
    kConfigApplyAtStartup = 1,
    kConfigApplyPreview = 2,
    kConfigSaveOnly = 3,  // write the file, apply nothing
};

class CConfigData : public CAttributeSet {
public:
    // 0, or the status of loading the record's file (kPersistBeginFailed missing or no "root",
    // kPersistLoadFailed an element missing, kPersistOutOfRange a byte above 255).
    Status LoadFromStorage();
    Status SaveOrApply(uint8_t mode);

    // Where and how the record is stored.
    virtual void GetStorageInfo(std::string& path, MediumType& type) const = 0;
    virtual Status ApplyOnSave() { return kOk; }
    virtual Status ApplyAtStartup() { return kOk; }
    virtual Status ApplyPreview() { return kOk; }

private:
    Status SaveToStorage();
};

}  // namespace Calendar
