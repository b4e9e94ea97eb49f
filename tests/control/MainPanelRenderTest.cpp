// The month panel's picture, drawn into a memory bitmap with real labels: the key colour under
// everything, the today marker (square in the flat style, rounded otherwise), and only the labels
// the panel shows; the labels' own windows stay hidden and draw nothing themselves.
#include <vector>

#include "HostedLabel.h"
#include "MainPanelRender.h"

using namespace ControlTest;

namespace {

const int kWidth = 120, kHeight = 60;
const COLORREF kKey = RGB(0x96, 0x96, 0x96);

// A 32-bit drawing surface whose pixels are read straight from memory through m_bits, which
// belongs to the bitmap and is valid only as long as it is.
class PanelBitmap {
public:
    PanelBitmap() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the rows run from the top down, so pixel (10, 4) is element 4 *
        // 120 + 10 = 490.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        // Kept so the destructor can take the bitmap out of the DC before deleting it.
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~PanelBitmap() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    // DIB pixels are 0x00RRGGBB.
    DWORD At(int x, int y) const { return m_bits[y * kWidth + x] & 0xFFFFFF; }
    // Counts exact matches; the area's right and bottom edges are excluded, as in GDI rectangles.
    // GdiFlush comes first because batched drawing may not have reached the bitmap's memory yet.
    int Count(DWORD colour, RECT area = {0, 0, kWidth, kHeight}) const {
        GdiFlush();
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour;
        return count;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    DWORD* m_bits = nullptr;
};

// Two red "HH" labels fill the lower half side by side, leaving the upper half free for the key
// colour and the marker. Shadows are off, so they add no further colours to count.
class PanelRender : public HostedLabel {
protected:
    void SetUp() override {
        HostedLabel::SetUp();
        OleHost::FontDesign font;
        font.points = 14;
        font.bold = true;
        m_bag->SetString(L"Text", L"HH");
        m_bag->SetFont(L"Font", font);
        // A COLORREF keeps red in its low byte, whereas the DIB has it in the high one of three:
        // the tests look for 0xFF0000.
        m_bag->SetLong(L"ForeColor", 0x0000FF);  // red
        m_bag->SetInteger(L"BackStyle", 0);
        m_bag->SetBoolean(L"ShowShadow", false);
        const RECT left = {0, 30, 60, 60}, right = {60, 30, 120, 60};
        for (RECT rect : {left, right}) labels.push_back({static_cast<int>(labels.size()), Host(m_bag, rect), rect, true});
    }
    std::vector<Velmora::PanelLabel> labels;
};

}  // namespace

TEST_F(PanelRender, KeyColourUnderVisibleLabelsOnly) {
    // The marker is switched off but still has a colour found nowhere else in the picture, so a
    // single blue pixel would show that it was drawn.
    const Velmora::TodayMarker none = {false, {0, 0, 0, 0}, RGB(0, 0, 255), true};
    labels[1].visible = false;
    PanelBitmap bitmap;
    Velmora::RenderMainPanel(bitmap.Dc(), kWidth, kHeight, kKey, none, labels);
    EXPECT_EQ(0x969696u, bitmap.At(0, 0));
    // A low threshold instead of an exact count: the number of pure red pixels depends on the
    // font, and smoothed edges do not match.
    EXPECT_GT(bitmap.Count(0xFF0000, labels[0].rect), 20) << "the shown label";
    EXPECT_EQ(0, bitmap.Count(0xFF0000, labels[1].rect)) << "the hidden label";
    EXPECT_EQ(0, bitmap.Count(0x0000FF)) << "no marker";
}

TEST_F(PanelRender, TodayMarkerIsSquareInTheFlatStyleAndRoundedOtherwise) {
    struct Case {
        bool square;
        bool cornersFilled;
    };
    const Case cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // Lies above the labels, which start at y = 30. With right and bottom excluded, its last
        // column is 49 and its last row 23, the pixels probed below.
        const Velmora::TodayMarker marker = {true, {10, 4, 50, 24}, RGB(0, 0, 255), c.square};
        PanelBitmap bitmap;
        Velmora::RenderMainPanel(bitmap.Dc(), kWidth, kHeight, kKey, marker, labels);
        EXPECT_EQ(0x0000FFu, bitmap.At(30, 14)) << c.square;
        EXPECT_EQ(0x0000FFu, bitmap.At(49, 14)) << c.square << ": its right edge";
        EXPECT_EQ(0x969696u, bitmap.At(50, 14)) << c.square << ": nothing beyond it";
        // Compared as Booleans because a rounded corner only has to differ from the marker's
        // colour.
        EXPECT_EQ(c.cornersFilled, bitmap.At(10, 4) == 0x0000FFu) << c.square;
        EXPECT_EQ(c.cornersFilled, bitmap.At(49, 23) == 0x0000FFu) << c.square;
    }
}

TEST_F(PanelRender, LabelsDrawOverTheMarker) {
    // The marker fills exactly the first label's rectangle. Red pixels prove that the label came
    // later; blue ones prove that its background did not cover the marker.
    const Velmora::TodayMarker marker = {true, labels[0].rect, RGB(0, 0, 255), true};
    PanelBitmap bitmap;
    Velmora::RenderMainPanel(bitmap.Dc(), kWidth, kHeight, kKey, marker, labels);
    EXPECT_GT(bitmap.Count(0xFF0000, labels[0].rect), 20);
    EXPECT_GT(bitmap.Count(0x0000FF, labels[0].rect), 100);
}
