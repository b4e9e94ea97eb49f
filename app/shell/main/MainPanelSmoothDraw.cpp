/*
 * Keeps the panel's labels, the today marker and one off-screen bitmap, and draws them together
 * through RenderMainPanel. Painting and the end of an update go through the bitmap when it exists;
 * printing, and painting without it, draw directly. The marker's rectangle is derived from a day
 * label's, so the labels have to be set before the marker is placed and it must be placed again
 * after they move.
 */
#include "MainPanelSmoothDraw.h"

#include <algorithm>

#include "FontColors.h"
#include "Twips.h"
#include "frmMainIds.h"

namespace Velmora {
namespace {

// The fields are filled together once every step of CreatePanelBuffer has succeeded, so `created`
// vouches for all the handles. The context's first bitmap is remembered because ours cannot be
// deleted while it is selected.
struct PanelBuffer {
    bool created = false;
    HWND panel = nullptr;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    SIZE size = {0, 0};  // pixels
};

PanelBuffer g_buffer;
std::vector<PanelLabel> g_labels;
TodayMarker g_marker = {false, {0, 0, 0, 0}, RGB(255, 0, 0), false};

const COLORREF kKey = kMainKeyColor;

// The part of the panel the buffer holds: never more than the bitmap (the panel is 25 twips
// taller than the form, and a saved width may exceed the widest step).
SIZE BufferedArea(HWND panel) {
    // Starts as zeros: should GetClientRect fail, the area is empty and nothing is copied.
    RECT client = {0, 0, 0, 0};
    GetClientRect(panel, &client);
    SIZE area = {std::min<LONG>(client.right, g_buffer.size.cx), std::min<LONG>(client.bottom, g_buffer.size.cy)};
    return area;
}

void Render(HDC dc, LONG width, LONG height) { RenderMainPanel(dc, width, height, kKey, g_marker, g_labels); }

// Renders into the buffer and copies it to the target in one operation.
void RenderThroughBuffer(HWND panel, HDC target) {
    SIZE area = BufferedArea(panel);
    Render(g_buffer.memory, area.cx, area.cy);
    BitBlt(target, 0, 0, area.cx, area.cy, g_buffer.memory, 0, 0, SRCCOPY);
}

}  // namespace

void SetPanelLabels(const std::vector<PanelLabel>& labels) { g_labels = labels; }
void ClearPanelLabels() { g_labels.clear(); }
const std::vector<PanelLabel>& PanelLabels() { return g_labels; }

// The result points into g_labels, so it is no longer valid after SetPanelLabels or
// ClearPanelLabels. Null when no label has the id.
PanelLabel* FindPanelLabel(int id) {
    for (PanelLabel& label : g_labels)
        if (label.id == id) return &label;
    return nullptr;
}

void SetPanelLabelVisible(int id, bool visible) {
    if (PanelLabel* label = FindPanelLabel(id)) label->visible = visible;
}

TodayMarker& PanelTodayMarker() { return g_marker; }

namespace {
// The marked cell, or -1 for none; kept so that the marker can be placed again from the label's
// new rectangle.
int g_todayCell = -1;
const int kMarkerMarginTwips = 20;
}  // namespace

void MarkTodayCell(int cell) {
    // A cell outside 0..kMonthCells - 1 hides the marker just as -1 does.
    g_todayCell = cell >= 0 && cell < kMonthCells ? cell : -1;
    g_marker.visible = g_todayCell >= 0;
    PlaceTodayMarker();
}

void PlaceTodayMarker() {
    if (!g_marker.visible) return;
    const PanelLabel* day = FindPanelLabel(kLblDatesFirst + g_todayCell);
    if (!day) return;
    // Converted for each axis on its own, since the two may differ in pixels per inch.
    const int dx = Forms::TwipsToPixelsX(kMarkerMarginTwips), dy = Forms::TwipsToPixelsY(kMarkerMarginTwips);
    g_marker.rect = {day->rect.left - dx, day->rect.top - dy, day->rect.right + dx, day->rect.bottom + dy};
}

uint32_t CreatePanelBuffer(HWND panel, int32_t widthTwips, int32_t heightTwips) {
    // A buffer that exists is kept at its size, even when other measures are passed;
    // FreePanelBuffer has to come first to change it.
    if (g_buffer.created) return 0;
    HDC panelDc = GetDC(panel);
    if (!panelDc) return GetLastError();
    const SIZE size = {Forms::TwipsToPixelsX(widthTwips), Forms::TwipsToPixelsY(heightTwips)};
    uint32_t status = 0;
    HDC memory = CreateCompatibleDC(panelDc);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(panelDc, size.cx, size.cy) : nullptr;
    // Read before ReleaseDC can overwrite the error. GDI may fail without setting one, and a
    // status of 0 would let null handles through to the code below.
    if (!memory || !bitmap) status = GetLastError() ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
    ReleaseDC(panel, panelDc);
    if (status != 0) {
        if (memory) DeleteDC(memory);
        return status;
    }
    g_buffer.oldBitmap = SelectObject(memory, bitmap);
    g_buffer.memory = memory;
    g_buffer.bitmap = bitmap;
    g_buffer.panel = panel;
    g_buffer.size = size;
    g_buffer.created = true;
    return 0;
}

void FreePanelBuffer() {
    if (!g_buffer.created) return;
    // The old bitmap goes back in first: DeleteObject fails on a bitmap that is still selected
    // into a context.
    SelectObject(g_buffer.memory, g_buffer.oldBitmap);
    DeleteObject(g_buffer.bitmap);
    DeleteDC(g_buffer.memory);
    g_buffer = PanelBuffer();
}

bool HasPanelBuffer() { return g_buffer.created; }

void BeginPanelUpdate() {
    if (!g_buffer.created) return;
    SendMessageW(g_buffer.panel, WM_SETREDRAW, FALSE, 0);
}

void EndPanelUpdate() {
    if (!g_buffer.created) return;
    // Only an answer of 0 leads to the copy; any other value ends the update without drawing.
    if (SendMessageW(g_buffer.panel, WM_SETREDRAW, TRUE, 0) != 0) return;
    // Drawn at once through the window's own context, without waiting for a WM_PAINT.
    HDC panelDc = GetDC(g_buffer.panel);
    if (!panelDc) return;
    RenderThroughBuffer(g_buffer.panel, panelDc);
    ReleaseDC(g_buffer.panel, panelDc);
}

void PaintMainPanel(HWND panel) {
    PAINTSTRUCT paint;
    // BeginPaint is called on both paths because it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(panel, &paint);
    if (g_buffer.created && g_buffer.panel == panel) {
        RenderThroughBuffer(panel, dc);
    } else {
        RECT client;
        GetClientRect(panel, &client);
        Render(dc, client.right, client.bottom);
    }
    EndPaint(panel, &paint);
}

void PrintMainPanel(HWND panel, HDC dc) {
    RECT client;
    GetClientRect(panel, &client);
    // Covers the whole client area, not limited to the bitmap's size as BufferedArea is.
    Render(dc, client.right, client.bottom);
}

}  // namespace Velmora
