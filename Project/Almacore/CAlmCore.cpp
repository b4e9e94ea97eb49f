/*
 * Carries COM calls over to the single CAlmacore instance and keeps C++ exceptions from crossing
 * the COM boundary. Initialize and Action use two channels: the HRESULT tells whether the call
 * could be made, and plngRet carries the core's own status. The callback is shared by the whole
 * process; it is set before the core starts and cleared after it has finished.
 */
#include "CAlmCore.h"

#include "AlmacoreIds.h"
#include "CAlmacore.h"
#include "CStreamData.h"
#include "CallbackBridge.h"
#include "common/ComText.h"
#include "Log.h"

namespace AlmacoreServer {

CAlmCore::CAlmCore() : CDispatchObject<IAlmCore>(AlmacoreIds::kIidIAlmCore) {}

HRESULT CAlmCore::Create(REFIID iid, void** object) {
    CAlmCore* created = nullptr;
    try {
        created = new CAlmCore();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    HRESULT result = created->QueryInterface(iid, object);
    // Drops the creator's reference: on success the caller's interface keeps the object alive, on
    // failure the object goes.
    created->Release();
    return result;
}

STDMETHODIMP CAlmCore::Initialize(LONG lngHwnd, BSTR strProductName, VARIANT ActProc, LONG* plngRet) {
    if (!plngRet) return E_FAIL;
    // A bad callback never replaces the one of a running core.
    if (ActProc.vt != VT_I4 || ActProc.lVal == 0) return E_FAIL;
    Calendar::CAlmacore& core = Calendar::CAlmacore::Instance();
    if (core.IsInitialized()) {
        *plngRet = static_cast<LONG>(Calendar::kAlreadyInitialized);
        return S_OK;
    }
    try {
        // Stored before the start, so that the messages the start causes reach the callback.
        StoreActProc(ActProc.lVal);
        Calendar::Status status =
            core.Initialize(static_cast<Calendar::Platform::WindowHandle>(static_cast<ULONG>(lngHwnd)),
                            Calendar::AnsiFromBstr(strProductName), &CallActProc);
        if (status != Calendar::kOk) ClearActProc();
        *plngRet = static_cast<LONG>(status);
    } catch (...) {
        // An exception does not show how far the start came, so the callback stays only if the
        // core says it is running.
        if (!core.IsInitialized()) ClearActProc();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CAlmCore::Action(LONG lngActCode, VARIANT inPara, VARIANT outPara, LONG* plngRet) {
    if (!plngRet) return E_FAIL;
    // Null for anything but a live stream object of this library; both are checked before the core
    // is called.
    CStreamData* in = GetStreamBuffer(inPara);
    CStreamData* out = GetStreamBuffer(outPara);
    if (!in || !out) return E_FAIL;
    // Held for the whole action: a callback that runs nested inside it may drop its own references.
    in->AddRef();
    out->AddRef();
    HRESULT result = S_OK;
    try {
        *plngRet = static_cast<LONG>(Calendar::CAlmacore::Instance().Action(lngActCode, in->Stream(), out->Stream()));
    } catch (...) {
        result = E_OUTOFMEMORY;
    }
    out->Release();
    in->Release();
    return result;
}

STDMETHODIMP CAlmCore::Finalize() {
    try {
        Calendar::CAlmacore::Instance().Finalize();
    } catch (...) {
    }
    // Comes after the core's Finalize, so that messages sent while it shuts down still find the
    // callback, and runs even if that threw.
    ClearActProc();
    return S_OK;
}

STDMETHODIMP CAlmCore::LogWrite(BSTR strLogPath, BSTR strLogText) {
    try {
        std::string path = Calendar::AnsiFromBstr(strLogPath);
        if (path.empty()) return S_OK;
        std::string text = Calendar::AnsiFromBstr(strLogText);
        // The text is passed as an argument, not as the format, so a percent sign in it is written
        // as it stands.
        Calendar::WriteLog(Calendar::LogSite{__FILE__, __LINE__}, path, "%s", text.c_str());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace AlmacoreServer
