/*
 * Keeps the month window's controls and fonts in proportion when its width changes. InitScaleInfo
 * records the design geometry once in g_scale; after that ScaleMainWindow takes a width in twips,
 * derives the height, resizes the window and lays every scalable control out again from the
 * recorded values. Because each pass starts from the design and not from the last layout, rounding
 * errors do not add up. Before InitScaleInfo a resize request is ignored.
 */
#include "FrmMainScaleFunction.h"

#include <vector>

#include "CoreInit.h"
#include "LabelProperties.h"
#include "MainPanelSmoothDraw.h"
#include "MainScale.h"
#include "Twips.h"
#include "frmMain.h"

namespace Velmora {
namespace {

struct ScaleState {
    bool initialised = false;
    double aspectRatio = 1;
    // Entry i belongs to table entry i, so controls that do not scale still take up a place.
    std::vector<CtrlScaleInfo> controls;  // in the form's table order
    double referenceHeight = 0;           // design height of the first control with a font size
};

ScaleState g_scale;

double OnWholePixelsX(double twips) { return Forms::TwipsToPixelsX(twips) * Forms::TwipsPerPixelX(); }
double OnWholePixelsY(double twips) { return Forms::TwipsToPixelsY(twips) * Forms::TwipsPerPixelY(); }

// The right and bottom edges are converted from their own positions, not from a rounded width, so
// two controls meeting at 300 twips meet on the same pixel.
RECT PixelRect(const TwipsRect& rect) {
    RECT pixels;
    pixels.left = Forms::TwipsToPixelsX(rect.left);
    pixels.top = Forms::TwipsToPixelsY(rect.top);
    pixels.right = Forms::TwipsToPixelsX(rect.left + rect.width);
    pixels.bottom = Forms::TwipsToPixelsY(rect.top + rect.height);
    return pixels;
}

void StoreControlGeometry() {
    const Forms::ControlTable table = MainFormControls();
    RECT client;
    // The client size is read as it is now, so the design positions are only paired with the
    // design size if the window has not been resized yet.
    GetClientRect(MainWindow(), &client);
    const double innerWidth = client.right * Forms::TwipsPerPixelX();
    const double innerHeight = client.bottom * Forms::TwipsPerPixelY();
    g_scale.controls.assign(table.size(), CtrlScaleInfo());
    bool haveReference = false;
    for (size_t i = 0; i < table.size(); ++i) {
        const Forms::ControlSpec& control = table[i];
        if (!IsScalableControl(control)) continue;
        const TwipsRect design = {double(control.left), double(control.top), double(control.width),
                                  double(control.height)};
        g_scale.controls[i] = Velmora::StoreControlGeometry(design, innerWidth, innerHeight, DesignFontSize(control));
        // A negative font size marks a control without a font; the first one with a font supplies
        // the reference height.
        if (g_scale.controls[i].fontSize >= 0 && !haveReference) {
            g_scale.referenceHeight = control.height;
            haveReference = true;
        }
    }
}

// A label's rectangle is stored as well as its site moved, because the tip's and menu's hit test
// builds its cells from label->rect. Other controls are real windows and are moved as such.
void PlaceControl(const Forms::ControlSpec& control, const RECT& rect) {
    if (PanelLabel* label = FindPanelLabel(control.id)) {
        label->rect = rect;
        label->site->Move(rect);
        return;
    }
    HWND window = MainForm().Control(control.id);
    if (window)
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyControlGeometry() {
    const Forms::ControlTable table = MainFormControls();
    // Before the geometry is stored the list is empty, and this check keeps the loop from reading
    // past its end.
    if (table.size() > g_scale.controls.size()) return;
    RECT client;
    GetClientRect(MainWindow(), &client);
    const double innerWidth = client.right * Forms::TwipsPerPixelX();
    const double innerHeight = client.bottom * Forms::TwipsPerPixelY();
    bool haveFactor = false;
    double factor = 1;
    for (size_t i = 0; i < table.size(); ++i) {
        const CtrlScaleInfo& info = g_scale.controls[i];
        if (!info.scalable) continue;
        const RECT rect =
            PixelRect(ScaledControlRect(info, innerWidth, innerHeight, OnWholePixelsY, OnWholePixelsX));
        PlaceControl(table[i], rect);
        if (info.fontSize < 0) continue;
        // Both loops walk the table in the same order, so the first control with a font here is
        // the one whose design height was kept. At 15 twips to a pixel, a height of 300 pixels is
        // compared as 4500 twips; the factor then serves all later fonts.
        if (!haveFactor) {
            // The panel's height, not a small label's: its pixel rounding barely moves the factor.
            factor = FontFactor((rect.bottom - rect.top) * Forms::TwipsPerPixelY(), g_scale.referenceHeight);
            haveFactor = true;
        }
        if (PanelLabel* label = FindPanelLabel(table[i].id))
            SetLabelFontSize(label->site, ScaledFontSize(info.fontSize, factor));  // errors ignored
    }
}

}  // namespace

// False means the geometry was already stored, not that something failed; the first record stays.
bool InitScaleInfo() {
    if (g_scale.initialised) return false;
    g_scale.aspectRatio = static_cast<double>(kMainDesignHeight) / kMainDesignWidth;
    StoreControlGeometry();
    g_scale.initialised = true;
    return true;
}

int32_t HeightForWidth(int32_t width) { return Velmora::HeightForWidth(width, g_scale.aspectRatio); }

void ScaleMainWindow(int32_t width) {
    HWND window = MainWindow();
    if (!g_scale.initialised || IsIconic(window) || IsZoomed(window)) return;
    const int32_t height = HeightForWidth(width);
    // The window is sized first because ApplyControlGeometry reads the new client area; the other
    // way round the controls would fit the old size.
    SetWindowPos(window, nullptr, 0, 0, Forms::TwipsToPixelsX(width), Forms::TwipsToPixelsY(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    ApplyControlGeometry();
}

}  // namespace Velmora
