// The shadow-label properties the month window sets at run time, each one call on the label's
// site; the label's own font object is changed, never replaced.
#pragma once
#include <windows.h>

#include <string>

#include "OleControlSite.h"

namespace Velmora {

HRESULT SetLabelFontSize(OleHost::COleControlSite* label, int points);
// The name of the label's own font (italic off); an empty name keeps the current one.
HRESULT SetLabelFontName(OleHost::COleControlSite* label, const std::wstring& name);
HRESULT SetLabelColor(OleHost::COleControlSite* label, DISPID id, COLORREF color);
HRESULT SetLabelShowShadow(OleHost::COleControlSite* label, bool show);
// Bold or regular, on the label's own font.
HRESULT SetLabelFontBold(OleHost::COleControlSite* label, bool bold);

}  // namespace Velmora
