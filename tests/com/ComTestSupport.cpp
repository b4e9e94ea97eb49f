/*
 * Gives the COM tests a host window, a message pump, ready-made VARIANTs and late-bound calls
 * through IDispatch, and also file and registry access for client-side tests. The VARIANT builders
 * take no reference, so whoever passes an object has to keep it alive for the call and must not
 * clear the VARIANT. The registry and file helpers report failure through their return value
 * instead of failing a test themselves.
 */
#include "ComTestSupport.h"

#include "ComClientSupport.h"

#include <cstdio>
#include <vector>

namespace ComTestSupport {

const wchar_t kProductText[] = L"\u677E\u5CA9\u6708\u7B3A";
// The same four characters as above at two bytes each, without a terminating zero, so users have
// to give the length themselves.
const unsigned char kProductGbk[8] = {0xCB, 0xC9, 0xD1, 0xD2, 0xD4, 0xC2, 0xBC, 0xE3};

HWND CreateHostWindow() {
    static const char kClass[] = "AlmComTestHost";
    // A window class can be registered only once per process. A failed attempt leaves this false,
    // so the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClass;
        registered = RegisterClassA(&windowClass) != 0;
    }
    // The window is created without WS_VISIBLE and stays hidden. The caller has to destroy it.
    return CreateWindowExA(0, kClass, "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void PumpMessages() {
    MSG message;
    // Handles what is queued for this thread and returns once the queue is empty; it does not wait
    // for messages that come later.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

VARIANT DispatchArgument(IDispatch* object) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    value.pdispVal = object;
    return value;
}

VARIANT LongArgument(LONG value) {
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_I4;
    holder.lVal = value;
    return holder;
}

HRESULT InvokeMethod(IDispatch* object, DISPID member, std::initializer_list<VARIANT> arguments, VARIANT* result) {
    // DISPPARAMS lists the arguments last first.
    std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
    // Callers write {first, second} and Invoke gets {second, first}. The VARIANTs are copied bit
    // by bit, so ownership stays with the caller.
    std::vector<VARIANT> ordered(reversed.rbegin(), reversed.rend());
    DISPPARAMS parameters = {ordered.empty() ? nullptr : ordered.data(), nullptr, static_cast<UINT>(ordered.size()), 0};
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    if (result) VariantInit(result);
    return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result, &exception,
                          &argumentError);
}

DISPID DispidOf(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    // GetIDsOfNames takes a non-const pointer but only reads the name.
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return DISPID_UNKNOWN;
    return id;
}

}  // namespace ComTestSupport

namespace ComClient {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH + 1] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the trailing backslash: C:\tests\run.exe becomes C:\tests\, so a file name can be
    // appended directly.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring LibraryBeside() { return ProgramFolder() + L"Almacore.dll"; }

bool KeyExists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

bool ReadValue(const std::wstring& key, const wchar_t* name, std::wstring& value) {
    value.clear();
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    wchar_t data[1024] = {0};
    // One character of the zeroed buffer is held back, so the text ends in a zero even if the
    // stored value has none. A value that does not fit makes the query fail, and the function
    // returns false.
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    LONG error = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(opened);
    if (error != ERROR_SUCCESS || type != REG_SZ) return false;
    value = data;
    return true;
}

// An empty file gives true with no bytes; a file that cannot be opened gives false.
bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return false;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    fclose(file);
    return true;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file) return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is evaluated first so that the file is closed after a short write too. Its result
    // counts because buffered data may reach the disk only then.
    return fclose(file) == 0 && written;
}

}  // namespace ComClient
