#include "ComModule.h"

#include "CAlmacore.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace AlmacoreServer {

namespace {
volatile LONG g_objects = 0;
volatile LONG g_locks = 0;
}  // namespace

void ObjectCreated() { InterlockedIncrement(&g_objects); }
void ObjectDestroyed() { InterlockedDecrement(&g_objects); }
void LockModule() { InterlockedIncrement(&g_locks); }
void UnlockModule() { InterlockedDecrement(&g_locks); }
long LiveObjectCount() { return g_objects; }

bool CanUnloadModule() {
    return g_objects == 0 && g_locks == 0 && !Calendar::CAlmacore::Instance().IsInitialized();
}

HMODULE ThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }

std::wstring ThisModulePath() {
    wchar_t path[MAX_PATH + 1] = {0};
    DWORD length = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    return std::wstring(path, length);
}

HRESULT LoadInterfaceTypeInfo(REFIID iid, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    std::wstring path = ThisModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    // The resource, never the registration: the objects must work while the library is not
    // (or no longer) registered. OLE keeps a loaded type library cached by its path.
    ITypeLib* library = nullptr;
    HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
    if (FAILED(result)) return result;
    result = library->GetTypeInfoOfGuid(iid, info);
    library->Release();
    return result;
}

}  // namespace AlmacoreServer
