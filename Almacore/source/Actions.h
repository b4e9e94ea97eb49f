// The handlers of the action protocol, one per request code, named On + the code's name.
#pragma once
#include "common/ActionCodes.h"
#include "common/ByteStream.h"
#include "common/Statuses.h"

namespace Calendar {

class CAlmacore;

typedef Status (*ActionHandler)(CAlmacore& core, CByteStream& in, CByteStream& out);

#define ALM_DECLARE_HANDLER(name, number) Status On##name(CAlmacore& core, CByteStream& in, CByteStream& out);
ALM_ACTION_LIST(ALM_DECLARE_HANDLER)
#undef ALM_DECLARE_HANDLER

}  // namespace Calendar
