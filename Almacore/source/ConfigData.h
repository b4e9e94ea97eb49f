// The settings records' common base: one way to be loaded and one way to be saved or applied,
// both under one process-wide settings-file lock.
#pragma once
#include <cstdint>
#include <string>

#include "AttributeSet.h"
#include "Medium.h"
#include "Status.h"

namespace Calendar {

enum : Status { kBadConfigSaveMode = 2011 };

enum ConfigSaveMode : uint8_t {
    kApplyOnSaveAndWrite = 0,  // apply as on save; write the file when that succeeds
    kApplyAtStartup = 1,
    kApplyPreview = 2,
    kWriteOnly = 3,
};

class CConfigData : public CAttributeSet {
public:
    // Where and how the record is stored; a type left at 4 makes loading and saving fail (1008).
    virtual void GetStorageInfo(std::string& path, MediumType& type) const = 0;
    virtual Status ApplyOnSave() { return kOk; }
    virtual Status ApplyAtStartup() { return kOk; }
    virtual Status ApplyPreview() { return kOk; }

    // 0, or the status of loading the file (the record may then be half filled).
    Status LoadFromStorage();
    // Mode 0 writes only after a successful apply; nothing is rolled back of a failed apply.
    Status SaveOrApply(uint8_t mode);
};

}  // namespace Calendar
