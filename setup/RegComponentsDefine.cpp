#include "RegComponentsDefine.h"

#include <objbase.h>

#include "AlmacoreIds.h"
#include "UmbrixIds.h"
#include "common/ComRef.h"

namespace Kelvarn {

const wchar_t* const kComponentFiles[2] = {L"Umbrix.ocx", L"Almacore.dll"};
const wchar_t* const kComponentProgIds[3] = {Umbrix::kProgId, AlmacoreIds::kProgIdAlmCore,
                                             AlmacoreIds::kProgIdStreamData};

namespace {

// CoFreeUnusedLibrariesEx exists from XP on; a static import would keep the program from
// loading on Windows 2000, where it still has to show its picture. There the older call, which
// frees after the system's delay, is all there is.
void FreeUnusedLibrariesNow() {
    typedef void(WINAPI * FreeEx)(DWORD, DWORD);
    HMODULE ole = GetModuleHandleW(L"ole32.dll");
    FreeEx freeEx = ole ? reinterpret_cast<FreeEx>(reinterpret_cast<void*>(GetProcAddress(ole, "CoFreeUnusedLibrariesEx")))
                        : nullptr;
    if (freeEx)
        freeEx(0, 0);
    else
        CoFreeUnusedLibraries();
}

bool CanCreateInProcess(const wchar_t* progId) {
    CLSID clsid;
    bool created = false;
    if (SUCCEEDED(CLSIDFromProgID(progId, &clsid))) {
        Calendar::ComRef<IUnknown> object;
        created = SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                             reinterpret_cast<void**>(object.Receive())));
    }
    FreeUnusedLibrariesNow();
    return created;
}

}  // namespace

bool AreComponentsRegistered() {
    for (const wchar_t* progId : kComponentProgIds)
        if (!CanCreateInProcess(progId)) return false;
    return true;
}

bool AreAllComponentsUnregistered() {
    for (const wchar_t* progId : kComponentProgIds)
        if (CanCreateInProcess(progId)) return false;
    return true;
}

}  // namespace Kelvarn
