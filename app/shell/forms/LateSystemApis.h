// The system libraries nothing before the month on the screen needs: the common controls (the
// dialogs' lists and tips), the common dialogs (file and colour pickers) and the shell (the tray
// icon, opening a file or program). Imported statically, each would be loaded and started with
// the process, before WinMain; through these calls a library is loaded at its first use.
// Every one of them is part of each Windows the program runs on.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

namespace LateApis {

// The common controls loaded and their window classes registered (the list, the tips); the
// dialogs call it before they make such a control. False when the library is missing.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);

// The system's calls of the same names; when the library or the call is missing they answer
// as a failed call does (FALSE, or SE_ERR_DLLNOTFOUND for ShellExecuteW).
BOOL ChooseColorW(CHOOSECOLORW* colour);
BOOL GetOpenFileNameW(OPENFILENAMEW* file);
BOOL GetSaveFileNameW(OPENFILENAMEW* file);
HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* folder, int show);
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);

}  // namespace LateApis
