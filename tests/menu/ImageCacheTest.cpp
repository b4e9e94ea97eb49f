// The image cache with the real gdiplus.dll and the program folder's generated images.
#include <gtest/gtest.h>

#include <memory>

#include "GDIPlusApis.h"
#include "GDIPlusCachedImageDef.h"
#include "GDIPlusImageLoader.h"
#include "DibCanvas.h"
#include "Driver.h"
#include "PngReference.h"

using namespace ImageCache;
using MenuTest::DibCanvas;

namespace {

// The cache's own answer when it turns down a draw or a load, compared as a whole value in the
// tests below.
const Status kRefused = 0xFFFF0000u;

// Counts the graphics objects the cache makes and deletes, through the loaded functions.
int g_created = 0, g_deleted = 0;
// The functions replaced by CountGraphics(). A null g_realCreate also means that nothing is
// replaced at present.
GdiPlus::Status(WINAPI* g_realCreate)(HDC, GdiPlus::Graphics**) = nullptr;
GdiPlus::Status(WINAPI* g_realDelete)(GdiPlus::Graphics*) = nullptr;
// Counts the attempt before passing it on, so a failed creation would be counted as well.
GdiPlus::Status WINAPI CountingCreate(HDC dc, GdiPlus::Graphics** graphics) {
    ++g_created;
    return g_realCreate(dc, graphics);
}
GdiPlus::Status WINAPI CountingDelete(GdiPlus::Graphics* graphics) {
    ++g_deleted;
    return g_realDelete(graphics);
}

// Gives each test its own program folder and cache. Init() must come first, then CountGraphics()
// where needed; TearDown() undoes both.
class ImageCacheTest : public ::testing::Test {
protected:
    // The cache ends before the counters are taken out, so its last deletions still go through the
    // functions that were in place while it drew.
    void TearDown() override {
        EndImageCache();
        RestoreCounters();
    }
    // The images stay open while loaded: the folder goes after the cache ended.
    bool Init(const std::wstring& name, const std::vector<std::wstring>& leftOut = {}) {
        // Files are removed before InitImageCache runs, since the cache looks for its images only
        // then.
        folder.reset(new Driver::ScratchProgram(name));
        for (const std::wstring& file : leftOut) folder->Remove(L"Images\\" + file);
        return folder->Ready() && InitImageCache(folder->Folder()) == 0;
    }
    std::wstring Image(const std::wstring& file) const { return folder->PathOf(L"Images\\" + file); }
    // Call after Init(), which loads the function table, and before the first draw: a graphics
    // object made earlier would be missing from g_created but counted when deleted.
    void CountGraphics() {
        GdiPlus::Apis* apis = GdiPlus::LoadedApis();
        g_realCreate = apis->CreateFromHDC;
        g_realDelete = apis->DeleteGraphics;
        apis->CreateFromHDC = CountingCreate;
        apis->DeleteGraphics = CountingDelete;
        g_created = g_deleted = 0;
    }
    // Does nothing when CountGraphics() was not called, so TearDown() can call it after every
    // test.
    void RestoreCounters() {
        if (!g_realCreate) return;
        GdiPlus::LoadedApis()->CreateFromHDC = g_realCreate;
        GdiPlus::LoadedApis()->DeleteGraphics = g_realDelete;
        g_realCreate = nullptr;
    }
    std::unique_ptr<Driver::ScratchProgram> folder;
};

}  // namespace

// Ids start at 1 in the order of kImageFiles, so entry 0 has id 1 and entry 16 has id 17. That
// leaves 0 free to mean no image.
TEST_F(ImageCacheTest, AllSeventeenTakeTheirOrder) {
    ASSERT_TRUE(Init(L"images-all"));
    EXPECT_EQ(17, CachedImageCount());
    for (int i = 0; i < 17; ++i) EXPECT_EQ(i + 1, *kImageFiles[i].id) << kImageFiles[i].relativePath;
    EXPECT_EQ(folder->Folder() + L"\\Images\\", strImagesPath);
}

// Ids stay without gaps: with one of 17 files gone, the others take 1 to 16 and lngImgSleep ends
// at 16.
TEST_F(ImageCacheTest, AMissingFileLeavesItsIdZeroAndTheLaterOnesMoveUp) {
    ASSERT_TRUE(Init(L"images-no-jump", {L"Jump_small.png"}));
    EXPECT_EQ(0, lngImgJump);
    EXPECT_EQ(1, lngImgCalendarEdit);
    EXPECT_EQ(2, lngImgLock);
    EXPECT_EQ(16, lngImgSleep);
    EXPECT_EQ(16, CachedImageCount());
    DibCanvas canvas(32, 32, RGB(1, 2, 3));
    EXPECT_EQ(kRefused, DrawCachedImage(lngImgJump, canvas.Dc(), 0, 0));
    EXPECT_EQ(0x010203u, canvas.At(8, 8)) << "id 0 draws nothing";
}

// Every icon is drawn at its own size and blends its alpha over what lies beneath, also from a
// program folder whose name holds Chinese characters and a blank.
TEST_F(ImageCacheTest, EveryImageDrawsAsItsPngFromAChineseFolder) {
    ASSERT_TRUE(Init(L"松岩 月笺"));
    ASSERT_EQ(17, CachedImageCount());
    const COLORREF background = RGB(0xD4, 0xD0, 0xC8);
    for (const ImageFile& file : kImageFiles) {
        // Drops the eight characters before the bare file name, because Image() puts the Images
        // folder in front again.
        const std::wstring name = std::wstring(file.relativePath).substr(8);
        Driver::ArgbImage png;
        ASSERT_TRUE(Driver::ReadPng(Image(name), png));
        // The canvas is 10 pixels larger each way and the image is drawn at 5, 2. The pixel at
        // width + 5, height + 2 is thus still on the canvas but just past the image's lower right
        // corner, and must keep the background.
        DibCanvas canvas(png.width + 10, png.height + 10, background);
        ASSERT_EQ(0u, DrawCachedImage(*file.id, canvas.Dc(), 5, 2));
        int worst = 0, opaque = 0;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                // A COLORREF keeps red in the low byte, so this background is 0x00C8D0D4, while
                // the canvas reads 0x00D4D0C8. It has to be converted before blending or
                // comparing.
                const uint32_t expected = Driver::BlendOver(png.At(x, y), Driver::RgbOfColorref(background));
                int d = Driver::ChannelDistance(expected, canvas.At(x + 5, y + 2));
                if (d > worst) worst = d;
                if ((png.At(x, y) >> 24) == 0xFF) ++opaque;
            }
        }
        // A difference of up to 2 per channel is allowed, as two blending calculations may round
        // differently.
        EXPECT_LE(worst, 2) << "pixels of " << std::string(name.begin(), name.end());
        EXPECT_GT(opaque, 0) << "an icon shows something";
        EXPECT_EQ(Driver::RgbOfColorref(background), canvas.At(png.width + 5, png.height + 2)) << "drawn at its own size";
    }
}

// One graphics object per image, for the context it last drew on: made again only when the
// context changes, dropped when the caller says it deletes that context.
TEST_F(ImageCacheTest, GraphicsFollowTheContextAndAreForgottenWithIt) {
    ASSERT_TRUE(Init(L"images-graphics"));
    CountGraphics();
    DibCanvas a(16, 16, RGB(0, 0, 0)), b(16, 16, RGB(0, 0, 0));
    EXPECT_EQ(0u, DrawCachedImage(3, a.Dc(), 0, 0));
    EXPECT_EQ(0u, DrawCachedImage(3, b.Dc(), 0, 0));
    EXPECT_EQ(0u, DrawCachedImage(3, a.Dc(), 0, 0));
    EXPECT_EQ(3, g_created);
    EXPECT_EQ(2, g_deleted) << "only the last one is kept";
    EXPECT_EQ(0u, DrawCachedImage(3, a.Dc(), 0, 0));
    EXPECT_EQ(0u, DrawCachedImage(4, a.Dc(), 0, 0));
    EXPECT_EQ(4, g_created) << "the same context reuses it; another image has its own";
    ForgetDeviceContext(a.Dc());
    EXPECT_EQ(4, g_deleted);
    ForgetDeviceContext(b.Dc());
    EXPECT_EQ(4, g_deleted) << "nothing of image 3 was kept for b";
    EXPECT_EQ(0u, DrawCachedImage(3, a.Dc(), 0, 0));
    EXPECT_EQ(5, g_created);
    EndImageCache();
    EXPECT_EQ(g_created, g_deleted) << "the end deletes what is left";
}

TEST_F(ImageCacheTest, RefusedDraws) {
    DibCanvas canvas(16, 16, RGB(0, 0, 0));
    EXPECT_EQ(kRefused, DrawCachedImage(1, canvas.Dc(), 0, 0)) << "before the start";
    // Starts at 5 so that the 0 afterwards shows the failed load cleared it.
    int32_t id = 5;
    EXPECT_EQ(kRefused, LoadCachedImage(L"C:\\nowhere.png", id));
    EXPECT_EQ(0, id);
    ASSERT_TRUE(Init(L"images-refused"));
    struct Case {
        int32_t id;
        HDC dc;
    } cases[] = {{0, canvas.Dc()}, {18, canvas.Dc()}, {-1, canvas.Dc()}, {1, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(kRefused, DrawCachedImage(c.id, c.dc, 0, 0)) << c.id;
    EXPECT_EQ(kRefused, LoadCachedImage(folder->Folder() + L"\\Data\\none.png", id));
    EXPECT_EQ(0, id);
    EXPECT_EQ(17, CachedImageCount());
}

// The second InitImageCache succeeds but keeps the count at 17 instead of 34. StartGdiPlus called
// directly reports kWrongState while GDI+ is running.
TEST_F(ImageCacheTest, ASecondStartLoadsNothingAgain) {
    ASSERT_TRUE(Init(L"images-twice"));
    EXPECT_EQ(0u, InitImageCache(folder->Folder()));
    EXPECT_EQ(17, CachedImageCount());
    EXPECT_EQ(GdiPlus::kWrongState, GdiPlus::StartGdiPlus());
    EndImageCache();
    EXPECT_FALSE(GdiPlus::IsGdiPlusStarted());
    EXPECT_EQ(0, CachedImageCount());
    ASSERT_EQ(0u, InitImageCache(folder->Folder())) << "started again after the end";
    EXPECT_EQ(17, CachedImageCount());
}
