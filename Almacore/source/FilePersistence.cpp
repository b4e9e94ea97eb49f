/*
 * Turns a path and a medium type into one save or load. MakePolicy picks the policy, the policy
 * opens a medium on the path, and the attribute set writes itself to that medium or fills itself
 * from it. CFilePersistence keeps no state between calls; each call makes its own policy and drops
 * it on return.
 */
#include "FilePersistence.h"

#include <memory>
#include <new>
#include <stdexcept>

#include "BinStreamMedium.h"
#include "FileMediumPolicy.h"
#include "TinyXmlMedium.h"

namespace Calendar {

Status CBinFileMediumPolicy::Save(const std::string& path, const CAttributeSet& set) {
    // Tested before the medium is made, so an empty path never reaches the file code.
    if (path.empty()) return kPersistEmptyPath;
    CBinStreamFileMedium medium(path, CMedium::kWriting, m_checksum);
    return set.SaveTo(medium);
}

Status CBinFileMediumPolicy::Load(const std::string& path, CAttributeSet& set) {
    if (path.empty()) return kPersistEmptyPath;
    CBinStreamFileMedium medium(path, CMedium::kReading, m_checksum);
    return set.LoadFrom(medium);
}

CFilePersistence& CFilePersistence::Instance() {
    static CFilePersistence persistence;
    return persistence;
}

namespace {
// Null means either a type outside the four cases or no memory for the policy, and both callers
// answer kPersistBadMediumType for either.
std::unique_ptr<CFileMediumPolicy> MakePolicy(MediumType type) {
    switch (type) {
        case kMediumLenientXml: return std::unique_ptr<CFileMediumPolicy>(new (std::nothrow) CXMLFileMediumPolicy(0));
        case kMediumStrictXml: return std::unique_ptr<CFileMediumPolicy>(new (std::nothrow) CXMLFileMediumPolicy(1));
        case kMediumBinary: return std::unique_ptr<CFileMediumPolicy>(new (std::nothrow) CBinFileMediumPolicy(0));
        case kMediumCheckedBinary: return std::unique_ptr<CFileMediumPolicy>(new (std::nothrow) CBinFileMediumPolicy(1));
    }
    return nullptr;
}
}  // namespace

// Making a medium parses the whole file: running out of memory there is a failed load too.
Status CFilePersistence::Save(const std::string& path, MediumType type, const CAttributeSet& set) {
    std::unique_ptr<CFileMediumPolicy> policy = MakePolicy(type);
    if (!policy) return kPersistBadMediumType;
    // Catches what derives from std::exception, std::bad_alloc included; anything else passes
    // through to the caller.
    try {
        return policy->Save(path, set);
    } catch (const std::exception&) {
        return kPersistSaveFailed;
    }
}

Status CFilePersistence::Load(const std::string& path, MediumType type, CAttributeSet& set) {
    std::unique_ptr<CFileMediumPolicy> policy = MakePolicy(type);
    if (!policy) return kPersistBadMediumType;
    try {
        return policy->Load(path, set);
    } catch (const std::exception&) {
        return kPersistLoadFailed;
    }
}

}  // namespace Calendar
