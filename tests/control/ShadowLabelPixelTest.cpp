// The control drawn into a memory bitmap: the shadow copy lies 20 twips right of and below
// the text, the text is drawn over it, and a transparent control leaves the background.
#include <algorithm>
#include <cstdlib>

#include "HostedLabel.h"

using namespace ControlTest;
using namespace Umbrix;

namespace {
const int kWidth = 200, kHeight = 60;
const DWORD kGreen = 0x0000FF00, kRed = 0x00FF0000, kBlue = 0x000000FF;  // DIB pixels: 0x00RRGGBB

struct ColourBox {
    int count = 0;
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
};

// A 32-bit top-down bitmap filled with green.
class MemoryBitmap {
public:
    MemoryBitmap() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        std::fill(m_bits, m_bits + kWidth * kHeight, kGreen);
    }
    ~MemoryBitmap() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    ColourBox Find(DWORD colour) const {
        GdiFlush();
        ColourBox box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if ((m_bits[y * kWidth + x] & 0x00FFFFFF) != colour) continue;
                ++box.count;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        return box;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    DWORD* m_bits = nullptr;
};

int ShadowOffsetPixels(int index) {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return MulDiv(20, dpi, 1440);
}

class DrawnLabel : public HostedLabel {
protected:
    void SetUp() override {
        HostedLabel::SetUp();
        OleHost::FontDesign design;
        design.points = 24;
        design.bold = true;
        m_bag->SetString(L"Text", L"HIH");
        m_bag->SetFont(L"Font", design);
        m_bag->SetLong(L"ForeColor", 0x000000FF);    // red (OLE_COLOR is 0x00BBGGRR)
        m_bag->SetLong(L"ShadowColor", 0x00FF0000);  // blue
        m_bag->SetInteger(L"BackStyle", Transparent);
        m_bag->SetBoolean(L"ShowShadow", true);
        m_site = Host(m_bag, RECT{0, 0, kWidth, kHeight});
        ASSERT_NE(nullptr, m_site);
    }
    void Draw(MemoryBitmap& bitmap) {
        RECT bounds = {0, 0, kWidth, kHeight};
        ASSERT_EQ(S_OK, m_site->Draw(bitmap.Dc(), bounds));
    }

    OleHost::COleControlSite* m_site = nullptr;
};
}  // namespace

TEST_F(DrawnLabel, ShadowLiesOffsetFromTheTextAndUnderIt) {
    MemoryBitmap withShadow;
    Draw(withShadow);
    ColourBox text = withShadow.Find(kRed), shadow = withShadow.Find(kBlue);
    ASSERT_GT(text.count, 50);
    ASSERT_GT(shadow.count, 0);
    // The same glyphs, moved: their far edges are not covered by the text.
    EXPECT_EQ(ShadowOffsetPixels(LOGPIXELSX), shadow.right - text.right);
    EXPECT_EQ(ShadowOffsetPixels(LOGPIXELSY), shadow.bottom - text.bottom);
    // Transparent over the background: the corner keeps its colour.
    EXPECT_GT(withShadow.Find(kGreen).count, kWidth * kHeight / 2);

    // Drawn first, the shadow hides no pixel of the text.
    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdShowShadow, 0));
    MemoryBitmap without;
    Draw(without);
    EXPECT_EQ(0, without.Find(kBlue).count);
    EXPECT_EQ(without.Find(kRed).count, text.count);
}

TEST_F(DrawnLabel, OpaqueControlFillsItsBackgroundAndAlignmentMovesTextWithShadow) {
    MemoryBitmap left;
    Draw(left);
    ColourBox leftText = left.Find(kRed), leftShadow = left.Find(kBlue);

    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdAlignment, AlignRight));
    MemoryBitmap right;
    Draw(right);
    ColourBox rightText = right.Find(kRed), rightShadow = right.Find(kBlue);
    EXPECT_GT(rightText.left, leftText.left + 20);
    EXPECT_EQ(rightText.right - leftText.right, rightShadow.right - leftShadow.right);
    EXPECT_EQ(leftText.top, rightText.top);  // never moved vertically

    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdBackStyle, Opque));
    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdBackColor, 0x00FFFFFF));
    MemoryBitmap opaque;
    Draw(opaque);
    EXPECT_EQ(0, opaque.Find(kGreen).count);
    EXPECT_EQ(rightText.count, opaque.Find(kRed).count);
}

// The main program changes a label's font through the font object itself (name, size): the
// control hears the change and lays its text out again.
TEST_F(DrawnLabel, ChangingTheFontObjectRelaysTheText) {
    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdAlignment, AlignRight));
    MemoryBitmap large;
    Draw(large);
    ColourBox before = large.Find(kRed);

    IFont* font = GetFont(m_site);
    ASSERT_NE(nullptr, font);
    CY size = {};
    size.int64 = 120000;  // 12 pt
    ASSERT_EQ(S_OK, font->put_Size(size));
    font->Release();
    notified.clear();
    MemoryBitmap small;
    Draw(small);
    ColourBox after = small.Find(kRed);
    EXPECT_LT(after.right - after.left, before.right - before.left);
    // Still right-aligned: the narrower text's right edge stays near the control's right edge.
    EXPECT_LE(std::abs(after.right - before.right), 3);
    EXPECT_GT(after.left, before.left);
}

// Labels loaded from the same saved values each get a font of their own.
TEST_F(DrawnLabel, LabelsLoadedFromOneBagDoNotShareTheirFont) {
    OleHost::COleControlSite* other = Host(m_bag, RECT{0, 0, kWidth, kHeight});
    ASSERT_NE(nullptr, other);
    IFont* first = GetFont(m_site);
    IFont* second = GetFont(other);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    CY size = {};
    size.int64 = 100000;
    first->put_Size(size);
    CY otherSize = {};
    second->get_Size(&otherSize);
    EXPECT_EQ(240000, otherSize.int64);
    first->Release();
    second->Release();
}

// The control's own window paints the same picture into a given context (the main window's
// off-screen buffer asks for it that way).
TEST_F(DrawnLabel, WindowPaintsIntoAGivenContext) {
    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdBackStyle, Opque));
    ASSERT_EQ(S_OK, PutLong(m_site, kDispIdBackColor, 0x00FFFFFF));
    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(S_OK, m_site->Control()->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)));
    HWND window = nullptr;
    inPlace->GetWindow(&window);
    inPlace->Release();
    ASSERT_NE(nullptr, window);

    MemoryBitmap drawn, printed;
    Draw(drawn);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Dc()), PRF_CLIENT);
    ColourBox text = printed.Find(kRed), shadow = printed.Find(kBlue);
    EXPECT_EQ(drawn.Find(kRed).count, text.count);
    EXPECT_EQ(drawn.Find(kBlue).count, shadow.count);
    EXPECT_EQ(ShadowOffsetPixels(LOGPIXELSX), shadow.right - text.right);
    EXPECT_EQ(0, printed.Find(kGreen).count);
}
