// The three lists of the settings dialog that carry their own drawing and content: the page
// list (an icon per page on 32-pixel rows, a rounded highlight), the colour list (a swatch and
// a name per colour item, edited with the system's colour picker) and the visibility-priority
// list (the six kinds of day information in priority order, each with an enable check box).
// Each serves one list at a time.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SettingsLogic.h"

namespace Dialogs {

// ---- page list ---------------------------------------------------------------------------

const int kPageRowHeight = 32;
// One image id of the image cache per item of `list`, in item order; `frame` is the list's
// parent; `radius` the highlight's corner diameter (0: square).
Status InitPageListRender(HWND list, const std::vector<int32_t>& images, HWND frame, int radius);
void ReleasePageListRender();
bool IsPageListRenderSetUp();

// ---- colour list -------------------------------------------------------------------------

// One colour (0x00RRGGBB) per item of `list`; the picker's 16 custom colours (0x00RRGGBB).
Status InitColorListRender(HWND list, const std::vector<uint32_t>& colors, const uint32_t (&custom)[kCustomColorCount],
                           HWND frame);
void ReleaseColorListRender();
bool IsColorListRenderSetUp();
// Picks a new colour for the item (0-based); the picker's Cancel keeps it.
Status EditColorItem(int index);
// The colour of the 1-based item position.
Status GetColorItem(int position, uint32_t& color);
Status GetCustomColors(uint32_t (&custom)[kCustomColorCount]);

// ---- visibility-priority list ------------------------------------------------------------

Status FillPriorityList(HWND list, const std::wstring& order, const std::wstring& enable);
// Empties the list; it counts as not filled.
void EmptyPriorityList();
bool IsPriorityListFilled();
// True while the list is being filled or rewritten by a move: its check-mark notifications
// then are not the user's.
bool IsPriorityListUpdating();
Status IncreasePriority(int index);
Status DecreasePriority(int index);
Status GetPriorityOrderText(std::wstring& text);
Status GetPriorityEnableText(std::wstring& text);
void SetAllPrioritiesEnabled(bool enabled);

}  // namespace Dialogs
