#include "FrmMainBkgTransparent.h"

#include <windows.h>

#include "AppMain.h"
#include "FontColors.h"
#include "MainPanelSmoothDraw.h"
#include "UmbrixIds.h"
#include "LabelProperties.h"
#include "frmMain.h"

namespace Velmora {

uint32_t MakeMainWindowTransparent() {
    HWND window = MainWindow();
    SetWindowLongW(window, GWL_EXSTYLE,
                   GetWindowLongW(window, GWL_EXSTYLE) | static_cast<LONG>(GetPublishSettings().mainExStyle));
    // The form's background is the key colour itself: the panel fills with it before drawing.
    if (!SetLayeredWindowAttributes(window, kMainKeyColor, 0, LWA_COLORKEY)) return GetLastError();
    // Every label takes the key as background; the today marker keeps its own colour.
    for (const PanelLabel& label : PanelLabels()) SetLabelColor(label.site, Umbrix::kDispIdBackColor, kMainKeyColor);
    return 0;
}

}  // namespace Velmora
