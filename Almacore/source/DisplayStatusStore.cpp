/*
 * Loads the display status with a fallback to defaults, applies it at start-up and skips a save
 * that would change nothing.
 */
#include "DisplayStatusStore.h"

namespace Calendar {

Status LoadDisplayStatusOrDefaults(CDisplayStatus& record) {
    Status status = record.LoadFromStorage();
    if (status != kOk) record.SetDefaults();  // a failed load may have filled half the record
    return status;
}

Status ApplyStoredDisplayStatus(IAlmacore& core) {
    CDisplayStatus record(core);
    Status status = LoadDisplayStatusOrDefaults(record);
    if (status != kOk) record.LogUnusedStoredFile(status);
    return record.SaveOrApply(kConfigApplyAtStartup);
}

Status StoreDisplayStatusIfChanged(CDisplayStatus& record, uint8_t mode) {
    CDisplayStatus stored(record.Core());
    // A stored record that fails to load counts as different, so the record still goes to
    // SaveOrApply.
    if (stored.LoadFromStorage() == kOk && stored.IsEqual(record)) return kOk;
    return record.SaveOrApply(mode);
}

}  // namespace Calendar
