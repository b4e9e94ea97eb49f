#include "common/ActionCodes.h"
#include "Actions.h"
#include "CAlmacore.h"

namespace Calendar {

namespace {
// The table below is sized by the list's ends: a code out of order would land outside it.
#define ALM_ACTION_NUMBER(name, number) number,
constexpr int32_t kListedCodes[] = {ALM_ACTION_LIST(ALM_ACTION_NUMBER)};
#undef ALM_ACTION_NUMBER
constexpr bool ListedInCodeOrder() {
    for (size_t i = 1; i < sizeof kListedCodes / sizeof kListedCodes[0]; ++i)
        if (kListedCodes[i] <= kListedCodes[i - 1]) return false;
    return kListedCodes[0] == kFirstActionCode &&
           kListedCodes[sizeof kListedCodes / sizeof kListedCodes[0] - 1] == kLastActionCode;
}
static_assert(ListedInCodeOrder(), "ALM_ACTION_LIST must run in ascending code order from its first to its last code");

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
