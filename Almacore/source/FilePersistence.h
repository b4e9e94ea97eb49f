// Stores any attribute set in a file by MediumType: the one entry point the records use.
//
//     Status s = CFilePersistence::Instance().Load(path, kMediumStrictXml, record);
//     Status s = CFilePersistence::Instance().Save(path, kMediumCheckedBinary, record);
//
// A save replaces the file only when every byte reached the disk; otherwise the old file stays.
// A failed load can leave the record half filled: load into a fresh object and copy it on success.
#pragma once
#include <string>

#include "AttributeSet.h"
#include "Medium.h"

namespace Calendar {

class CFilePersistence {
public:
    static CFilePersistence& Instance();

    // kPersistBadMediumType for a type outside 0-3 (the file is not touched), kPersistEmptyPath
    // for an empty path.
    Status Save(const std::string& path, MediumType type, const CAttributeSet& set);
    Status Load(const std::string& path, MediumType type, CAttributeSet& set);
    MediumType DefaultMediumType() const { return kMediumCheckedBinary; }
};

}  // namespace Calendar
