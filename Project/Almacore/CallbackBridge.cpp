#include "CallbackBridge.h"

#include "CStreamData.h"

namespace AlmacoreServer {

namespace {
// Set by IAlmCore::Initialize and cleared by Finalize; read on the GUI thread only.
ActProcFunction g_actProc = nullptr;
}  // namespace

void StoreActProc(LONG address) {
    g_actProc = reinterpret_cast<ActProcFunction>(static_cast<uintptr_t>(static_cast<ULONG>(address)));
}

void ClearActProc() { g_actProc = nullptr; }

bool HasActProc() { return g_actProc != nullptr; }

IStreamData* WrapStreamData(const Calendar::CByteStream& stream) {
    CStreamData* wrapped = CStreamData::New();
    if (!wrapped) return nullptr;
    try {
        wrapped->Stream().Concat(stream, 1);
    } catch (...) {
        wrapped->Release();
        return nullptr;
    }
    return wrapped;
}

uint32_t CallActProc(int32_t code, Calendar::CByteStream& stream) {
    ActProcFunction callback = g_actProc;
    if (!callback) return static_cast<uint32_t>(E_FAIL);
    IStreamData* wrapped = WrapStreamData(stream);
    if (!wrapped) return static_cast<uint32_t>(E_FAIL);

    LONG codeCopy = code;
    // The VARIANT holds a reference of its own: a callback that clears or replaces its
    // argument then releases that one, never ours.
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_DISPATCH;
    holder.pdispVal = wrapped;
    wrapped->AddRef();
    LONG result = callback(&codeCopy, &holder);
    VariantClear(&holder);
    wrapped->Release();
    return static_cast<uint32_t>(result);
}

}  // namespace AlmacoreServer
