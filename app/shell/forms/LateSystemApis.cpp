#include "LateSystemApis.h"

namespace LateApis {
namespace {

// The call `name` of `library`, looked up once; null when either is missing. The library is
// loaded by its bare name, as the loader finds a static import: the common controls then come
// from the side-by-side assembly the program's manifest names.
template <typename Function>
Function Find(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryW(library);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

using InitCommonControlsExCall = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using ChooseColorCall = BOOL(WINAPI*)(CHOOSECOLORW*);
using FileNameCall = BOOL(WINAPI*)(OPENFILENAMEW*);
using ShellExecuteCall = HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int);
using NotifyIconCall = BOOL(WINAPI*)(DWORD, NOTIFYICONDATAA*);

}  // namespace

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
    static const auto call = Find<InitCommonControlsExCall>(L"comctl32.dll", "InitCommonControlsEx");
    return call && call(classes);
}

BOOL ChooseColorW(CHOOSECOLORW* colour) {
    static const auto call = Find<ChooseColorCall>(L"comdlg32.dll", "ChooseColorW");
    return call ? call(colour) : FALSE;
}

BOOL GetOpenFileNameW(OPENFILENAMEW* file) {
    static const auto call = Find<FileNameCall>(L"comdlg32.dll", "GetOpenFileNameW");
    return call ? call(file) : FALSE;
}

BOOL GetSaveFileNameW(OPENFILENAMEW* file) {
    static const auto call = Find<FileNameCall>(L"comdlg32.dll", "GetSaveFileNameW");
    return call ? call(file) : FALSE;
}

HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* folder, int show) {
    static const auto call = Find<ShellExecuteCall>(L"shell32.dll", "ShellExecuteW");
    return call ? call(owner, verb, file, parameters, folder, show)
                : reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    static const auto call = Find<NotifyIconCall>(L"shell32.dll", "Shell_NotifyIconA");
    return call ? call(message, data) : FALSE;
}

}  // namespace LateApis
