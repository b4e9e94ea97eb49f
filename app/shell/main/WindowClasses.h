// The window classes of the main program's input overlay and info tip, so that a driver in
// another process finds them (the month window's class is in common/WindowMessages.h).
#pragma once

namespace Velmora {

const wchar_t kCtrlPanelClass[] = L"Velmora.frmCtrlPanel";       // the input overlay
const wchar_t kInfoTipClass[] = L"Velmora.frmInfoTip";           // the tip's translucent background
const wchar_t kInfoTipTextClass[] = L"Velmora.frmInfoTipText";   // the tip's text and border
const int kLblInfoTipId = 1;                                     // the tip's STATIC label

}  // namespace Velmora
