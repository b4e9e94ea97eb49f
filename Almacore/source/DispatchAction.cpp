#include "common/ActionCodes.h"
#include "Actions.h"
#include "CAlmacore.h"

namespace Calendar {

namespace {
struct HandlerEntry {
    int32_t code;
    ActionHandler handler;
};

#define ALM_HANDLER_ENTRY(name, number) {number, &On##name},
const HandlerEntry kHandlers[] = {ALM_ACTION_LIST(ALM_HANDLER_ENTRY)};
#undef ALM_HANDLER_ENTRY

// Indexed by code + 1, so that TestTrigger (-1) is entry 0 and code 0 is a hole.
struct HandlerTable {
    ActionHandler byCode[kLastActionCode + 2] = {};
    HandlerTable() {
        for (const HandlerEntry& entry : kHandlers) byCode[entry.code + 1] = entry.handler;
    }
};
}  // namespace

Status DispatchAction(CAlmacore& core, int32_t code, CByteStream& in, CByteStream& out) {
    static const HandlerTable table;
    if (code == 0) return kInvalidAction;
    if (code < kFirstActionCode || code > kLastActionCode) return kUnknownAction;
    try {
        return table.byCode[code + 1](core, in, out);
    } catch (...) {
        // Nothing may throw across the action boundary; a handler that ran out of memory fails.
        return kGenericFailure;
    }
}

}  // namespace Calendar
