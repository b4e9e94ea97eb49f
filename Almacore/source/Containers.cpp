/*
 * Runs one load or save pass over a container: it checks the set and the medium's direction, has
 * the container build its descriptors, and lets the base class walk them.
 */
#include "Containers.h"

namespace Calendar {

Status CContainer::Load(CMedium* medium, CAttributeSet* target) { return RunPass(medium, target, true); }

Status CContainer::Save(CMedium* medium, CAttributeSet* source) { return RunPass(medium, source, false); }

Status CContainer::RunPass(CMedium* medium, CAttributeSet* set, bool loading) {
    CContainer* container = dynamic_cast<CContainer*>(set);
    if (!medium || !container) return kGenericFailure;
    bool reading = medium->Mode() == CMedium::kReading;
    if (reading != loading) return kPersistWrongMode;

    // The descriptors go whatever happens, an exception on the way out included.
    struct ClearAtExit {
        CContainer* container;
        ~ClearAtExit() { container->ClearNodes(); }
    } clearAtExit{container};

    Status status;
    // Saving can allocate one descriptor per element, so running out of memory here becomes a
    // status; an exception from the walk below still reaches the caller.
    try {
        status = loading ? container->PrepareLoad() : container->PrepareSave();
    } catch (const std::bad_alloc&) {
        status = kGenericFailure;
    }
    if (status == kOk)
        status = loading ? CAttributeSet::Load(medium, container) : CAttributeSet::Save(medium, container);
    return status;
}

}  // namespace Calendar
