#include "AttributeSet.h"

#include <new>
#include <stdexcept>

namespace Calendar {

uint32_t CAttributeSet::GetCount() const { return static_cast<uint32_t>(GetAttrNodes().size()); }

const AttrNodes& CAttributeSet::GetAttrNodes() const {
    static const AttrNodes none;
    return none;
}

Status CAttributeSet::Load(CMedium* medium, CAttributeSet* target) {
    if (!medium || !target) return kPersistLoadFailed;
    if (medium->Mode() != CMedium::kReading) return kPersistWrongMode;
    return medium->Load(target);
}

Status CAttributeSet::Save(CMedium* medium, CAttributeSet* source) {
    if (!medium || !source) return kPersistSaveFailed;
    if (medium->Mode() == CMedium::kReading) return kPersistWrongMode;
    return medium->Save(source);
}

// A file can ask for more memory than there is; that must come back as a failed load, not
// as an exception through the core's boundary.
Status CAttributeSet::LoadFrom(CMedium& medium) {
    try {
        if (medium.Begin() != kOk) return kPersistBeginFailed;
        return Load(&medium, this);
    } catch (const std::bad_alloc&) {
        return kPersistLoadFailed;
    } catch (const std::length_error&) {
        return kPersistLoadFailed;
    }
}

Status CAttributeSet::SaveTo(CMedium& medium) const {
    // Saving reads the set only; the containers' per-pass descriptors are their own business.
    CAttributeSet* self = const_cast<CAttributeSet*>(this);
    try {
        if (medium.Begin() != kOk) return kPersistBeginFailed;
        return self->Save(&medium, self);
    } catch (const std::bad_alloc&) {
        return kPersistSaveFailed;
    } catch (const std::length_error&) {
        return kPersistSaveFailed;
    }
}

}  // namespace Calendar
