// How the control measures and draws its two labels, and its window.
#include <string>

#include "Module.h"
#include "ShadowLabel.h"
#include "TextMeasure.h"

namespace Umbrix {

namespace {
const wchar_t kWindowClass[] = L"UmbrixShadowLabel";

COLORREF ColorOf(OLE_COLOR color) {
    COLORREF translated = 0;
    return SUCCEEDED(OleTranslateColor(color, nullptr, &translated)) ? translated : RGB(0, 0, 0);
}
}  // namespace

// A GDI font for g_font at the screen's resolution (the caller deletes it).
HFONT CShadowLabel::CreateDrawingFont() const {
    LOGFONTW logFont = {};
    if (m_font) {
        CY size = {};
        BOOL italic = FALSE, underline = FALSE, strike = FALSE;
        SHORT weight = FW_NORMAL, charset = DEFAULT_CHARSET;
        BSTR name = nullptr;
        m_font->get_Size(&size);
        m_font->get_Italic(&italic);
        m_font->get_Underline(&underline);
        m_font->get_Strikethrough(&strike);
        m_font->get_Weight(&weight);
        m_font->get_Charset(&charset);
        // Points (in ten-thousandths) to the character height in pixels, rounded.
        logFont.lfHeight = -static_cast<LONG>((size.int64 * ScreenDpiY() + 72 * 10000 / 2) / (72 * 10000));
        logFont.lfWeight = weight;
        logFont.lfItalic = italic ? TRUE : FALSE;
        logFont.lfUnderline = underline ? TRUE : FALSE;
        logFont.lfStrikeOut = strike ? TRUE : FALSE;
        logFont.lfCharSet = static_cast<BYTE>(charset);
        // The month window keys out one colour: smoothed glyph edges would leave a fringe of
        // blended colours around every text on the desktop.
        logFont.lfQuality = NONANTIALIASED_QUALITY;
        if (SUCCEEDED(m_font->get_Name(&name)) && name) {
            lstrcpynW(logFont.lfFaceName, name, LF_FACESIZE);
            SysFreeString(name);
        }
    }
    return CreateFontIndirectW(&logFont);
}

// The GDI font of g_font, made on first use after each change of g_font and kept until the next.
HFONT CShadowLabel::DrawingFont() const {
    if (!m_drawingFont) m_drawingFont = CreateDrawingFont();
    return m_drawingFont;
}

void CShadowLabel::DropDrawingFont() {
    if (m_drawingFont) DeleteObject(m_drawingFont);
    m_drawingFont = nullptr;
}

// Auto-size: the label's width and height follow its caption in the current font.
void CShadowLabel::FitLabel(TextLabel& label) const {
    SIZE extent = MeasureText(DrawingFont(), label.caption);
    label.width = TwipsFromPixelsX(extent.cx);
    label.height = TwipsFromPixelsY(extent.cy);
}

void CShadowLabel::DrawLabel(HDC dc, const RECT& bounds, const TextLabel& label) const {
    if (!label.visible || label.caption.empty()) return;
    SetTextColor(dc, ColorOf(label.foreColor));
    TextOutW(dc, bounds.left + PixelsFromTwipsX(label.left), bounds.top + PixelsFromTwipsY(label.top),
             label.caption.c_str(), static_cast<int>(label.caption.size()));
}

// The background (when opaque), the shadow copy, then the text over it; both texts transparent.
// Everything is clipped to the control, so a control shorter than text plus offset cuts the shadow.
void CShadowLabel::DrawLabels(HDC dc, const RECT& bounds) const {
    int saved = SaveDC(dc);
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (m_backStyle == 1) {
        HBRUSH brush = CreateSolidBrush(ColorOf(m_backColor));
        FillRect(dc, &bounds, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, DrawingFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    DrawLabel(dc, bounds, m_shadow);
    DrawLabel(dc, bounds, m_label);
    RestoreDC(dc, saved);
}

// In a window, a transparent control first lets its parent paint what lies beneath it.
void CShadowLabel::PaintWindow(HDC dc) {
    if (m_painting) return;
    m_painting = true;
    RECT client;
    GetClientRect(m_window, &client);
    HWND parent = GetParent(m_window);
    if (m_backStyle != 1 && parent) {
        POINT origin = {0, 0};
        MapWindowPoints(m_window, parent, &origin, 1);
        POINT old;
        OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
        SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        SetViewportOrgEx(dc, old.x, old.y, nullptr);
    }
    DrawLabels(dc, client);
    m_painting = false;
}

LRESULT CALLBACK CShadowLabel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CShadowLabel* self = reinterpret_cast<CShadowLabel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self && self->m_window == window) self->m_window = nullptr;
        break;
    // The window's text is the label's Text, so that another process reads it like any
    // control's (GetWindowText from another process, which reads no message, sees none).
    case WM_GETTEXT:
        if (self) return self->CopyCaption(reinterpret_cast<wchar_t*>(lParam), static_cast<size_t>(wParam));
        break;
    case WM_GETTEXTLENGTH:
        if (self) return static_cast<LRESULT>(self->m_label.caption.size());
        break;
    case WM_ERASEBKGND:
        return 1;  // the paint draws the whole background itself
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // a label: the mouse belongs to the form beneath
    case WM_PRINTCLIENT:
        if (self) self->PaintWindow(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        if (!self) break;
        if (wParam) {
            // Painting into a given context (an off-screen buffer of the form).
            self->PaintWindow(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        self->PaintWindow(dc);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CShadowLabel::UnregisterWindowClass() { UnregisterClassW(kWindowClass, ModuleInstance()); }

HRESULT CShadowLabel::ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT posRect) {
    if (m_window) {
        if (posRect) SetObjectRects(posRect, posRect);
        Show();
        return S_OK;
    }
    if (site && !m_site) m_site.Share(site);
    if (!m_site) return E_UNEXPECTED;
    if (FAILED(m_site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(m_inPlaceSite.Receive()))))
        return E_NOINTERFACE;
    if (m_inPlaceSite->CanInPlaceActivate() != S_OK) return E_FAIL;
    m_inPlaceSite->OnInPlaceActivate();

    HWND siteWindow = nullptr;
    m_inPlaceSite->GetWindow(&siteWindow);
    if (!parent) parent = siteWindow;
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT pos = {0, 0, 0, 0}, clip = {0, 0, 0, 0};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof(OLEINPLACEFRAMEINFO);
    m_inPlaceSite->GetWindowContext(&frame, &document, &pos, &clip, &frameInfo);
    if (frame) frame->Release();
    if (document) document->Release();
    if (posRect) pos = *posRect;

    WNDCLASSW windowClass = {};
    if (!GetClassInfoW(ModuleInstance(), kWindowClass, &windowClass)) {
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassW(&windowClass);
    }
    // The window answers WM_GETTEXT with the label's Text itself; it is made without a text of
    // its own, which would only go stale.
    m_window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, pos.left, pos.top,
                               pos.right - pos.left, pos.bottom - pos.top, parent, nullptr, ModuleInstance(), this);
    if (!m_window) {
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite.Reset();
        return HRESULT_FROM_WIN32(GetLastError());
    }
    // The window was made at its place: moving it there once more would cost a trip to the
    // window system per label.
    TakeObjectRect(pos);
    ShowWindow(m_window, SW_SHOWNA);
    Show();
    return S_OK;
}

STDMETHODIMP CShadowLabel::SetObjectRects(LPCRECT posRect, LPCRECT) {
    if (!posRect) return E_POINTER;
    m_posRect = *posRect;
    if (m_window)
        SetWindowPos(m_window, nullptr, posRect->left, posRect->top, posRect->right - posRect->left,
                     posRect->bottom - posRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
    TakeObjectRect(*posRect);
    return S_OK;
}

void CShadowLabel::TakeObjectRect(const RECT& posRect) {
    m_posRect = posRect;
    // resize: the inner width follows the window.
    m_widthTwips = TwipsFromPixelsX(posRect.right - posRect.left);
    Layout();
}

}  // namespace Umbrix
