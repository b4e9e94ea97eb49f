/*
 * Finds out whether the shadow-label control works by creating one, and registers or unregisters
 * its library through regsvr32. The outcome is kept in a flag that the core's start reads, so the
 * registration call belongs before that start.
 */
#include "CoreThirdPartCtrlsReg.h"

#include <windows.h>
#include <objbase.h>

#include "CoreInit.h"
#include "ErrCodes.h"
#include "RegServer.h"

namespace CoreClient {

namespace {
const wchar_t kShadowLabelProgId[] = L"Umbrix.ShadowLabel";
const wchar_t kControlLibrary[] = L"Umbrix.ocx";
}  // namespace

bool blCtrlsRegistered = false;
bool blUnregisterAtExit = false;

bool CanCreateObject(const std::wstring& progId) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) return false;
    IUnknown* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object))) ||
        !object)
        return false;
    object->Release();
    return true;
}

ClientStatus RegisterThirdPartCtrls(VBool mode) {
    std::wstring library = ExecutableFolder() + kControlLibrary;
    if (mode != kTrue) {
        // The flag is also True for a control that was already registered beforehand, so that one
        // is unregistered as well. A repeated call does nothing.
        if (blCtrlsRegistered) {
            RunRegsvr32(library, true);
            blCtrlsRegistered = false;
        }
        return 0;
    }
    if (blCtrlsRegistered) return 0;
    if (CanCreateObject(kShadowLabelProgId)) {
        blCtrlsRegistered = true;
        return 0;
    }
    if (!IsSelfRegisterAllowed()) return kClientFailure;
    RunRegsvr32(library, false);
    // A second trial creation sets the flag, so a failed registration leaves it False.
    blCtrlsRegistered = CanCreateObject(kShadowLabelProgId);
    return 0;
}

}  // namespace CoreClient
