// The festival list window of the running program as a user works it: opened from the popup
// menu, a Gregorian festival added through the list's context menu and its editor, stored with
// OK.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace VelmoraTest {

// The window from the popup menu's 节日定制... (chosen again when a first menu took its keys
// late); null when it does not show.
HWND OpenFestivalList(DWORD processId);
std::vector<std::wstring> FestivalListLines(HWND window);
// The selected line, empty when none is.
std::wstring SelectedFestivalLine(HWND window);
// 添加节日... from the context menu of the list's first line, the editor filled in as 阳历 on
// `month`-`day` and its OK: empty once the editor took it, else what it said.
std::wstring AddSolarFestival(DWORD processId, HWND window, const wchar_t* name, int month, int day);
// The window's OK; false when it stays shown.
bool AcceptFestivalList(HWND window);

}  // namespace VelmoraTest
