/*
 * Keeps GDI+ images in a table and draws them by id on a given device context. Starting the cache
 * starts GDI+, loading appends images, and drawing makes a graphics object for the context and
 * keeps it with the image for the next draw. Ending the cache disposes of the images and then
 * stops GDI+. Loading and drawing fail while the cache is not started.
 */
#include "GDIPlusImageLoader.h"

#include <vector>

#include "GDIPlusApis.h"
#include "GDIPlusCachedImageDef.h"
#include "common/Statuses.h"

namespace ImageCache {
namespace {

const Status kFailure = Calendar::kGenericFailure;

struct CachedImage {
    GdiPlus::Image* image;
    GdiPlus::Graphics* graphics;  // null when none
    HDC graphicsDc;               // the context `graphics` was made for
};

bool g_initialised = false;
// Entry i of the table has id i + 1.
std::vector<CachedImage> g_table;

// The function table needs no null check here, because a graphics object can only have been made
// through it.
void DeleteGraphics(CachedImage& entry) {
    if (entry.graphics) GdiPlus::LoadedApis()->DeleteGraphics(entry.graphics);
    entry.graphics = nullptr;
    entry.graphicsDc = nullptr;
}

// Callers add a path that begins with a separator, so a folder given as "App\" must become "App"
// to avoid a doubled one.
std::wstring WithoutTrailingSeparator(std::wstring folder) {
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

}  // namespace

Status StartImageCache(const std::wstring& programFolder) {
    if (g_initialised) return 0;
    g_table.clear();
    if (GdiPlus::StartGdiPlus() != GdiPlus::kOk) return kGdiPlusNotStarted;
    g_initialised = true;
    strImagesPath = WithoutTrailingSeparator(programFolder) + L"\\Images\\";
    return 0;
}

Status InitImageCache(const std::wstring& programFolder) {
    if (g_initialised) return 0;
    Status status = StartImageCache(programFolder);
    // Single files that fail to load do not change the result; their ids are simply 0.
    if (status == 0) LoadAllImages(programFolder);
    return status;
}

void EndImageCache() {
    if (!g_initialised) return;
    // GDI+ objects must be released before GdiplusShutdown, so the images go first.
    DisposeAllImages();
    GdiPlus::StopGdiPlus();
    g_initialised = false;
}

bool IsImageCacheInitialised() { return g_initialised; }

Status LoadCachedImage(const std::wstring& path, int32_t& id) {
    id = 0;
    if (!g_initialised) return kFailure;
    GdiPlus::Image* image = nullptr;
    if (GdiPlus::LoadedApis()->LoadImageFromFile(path.c_str(), &image) != GdiPlus::kOk || !image) return kFailure;
    g_table.push_back(CachedImage{image, nullptr, nullptr});
    // The size after the append is the new id: the first image gets 1 and sits at index 0.
    id = static_cast<int32_t>(g_table.size());
    return 0;
}

Status DrawCachedImage(int32_t id, HDC dc, float x, float y) {
    if (!g_initialised || id <= 0 || static_cast<size_t>(id) > g_table.size() || !dc) return kFailure;
    CachedImage& entry = g_table[static_cast<size_t>(id) - 1];
    GdiPlus::Apis* gdip = GdiPlus::LoadedApis();
    // The kept graphics object is bound to one context, so drawing on a different one replaces it.
    // If the new one cannot be made, the entry is left without any and the next draw tries again.
    if (!entry.graphics || entry.graphicsDc != dc) {
        DeleteGraphics(entry);
        GdiPlus::Graphics* graphics = nullptr;
        if (gdip->CreateFromHDC(dc, &graphics) != GdiPlus::kOk || !graphics) return kFailure;
        entry.graphics = graphics;
        entry.graphicsDc = dc;
    }
    return gdip->DrawImage(entry.graphics, entry.image, x, y) == GdiPlus::kOk ? 0 : kFailure;
}

// To be called when a context is about to go away: Windows can reuse a handle value, and a new
// context with the same value would otherwise match the old graphics object.
void ForgetDeviceContext(HDC dc) {
    if (!dc) return;
    for (CachedImage& entry : g_table) {
        if (entry.graphicsDc == dc) DeleteGraphics(entry);
    }
}

void DisposeAllImages() {
    GdiPlus::Apis* gdip = GdiPlus::LoadedApis();
    for (CachedImage& entry : g_table) {
        DeleteGraphics(entry);
        if (gdip && entry.image) gdip->DisposeImage(entry.image);
    }
    g_table.clear();
}

Status LoadAllImages(const std::wstring& programFolder) {
    const std::wstring folder = WithoutTrailingSeparator(programFolder);
    // LoadCachedImage sets the id to 0 before it tries the file, so a failure leaves no earlier id
    // behind.
    for (const ImageFile& file : kImageFiles) LoadCachedImage(folder + file.relativePath, *file.id);
    strImagesPath = folder + L"\\Images\\";
    return 0;
}

int32_t CachedImageCount() { return static_cast<int32_t>(g_table.size()); }

}  // namespace ImageCache
