// The image cache: GDI+ started once, the seventeen PNG files of Images\ decoded once at
// start-up, and an image drawn by its id onto a device context. Each image keeps one graphics
// object for the context it last drew on, so drawing it again in the same paint reuses it.
//
// A graphics object must never outlive its context: one made for a deleted context draws
// nothing and reports success. The cache therefore draws only onto memory contexts that the
// caller keeps for as long as it draws on them, and a caller that deletes such a context first
// calls ForgetDeviceContext.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace ImageCache {

typedef uint32_t Status;

// InitImageCache: GDI+ did not start.
const Status kGdiPlusNotStarted = 2;

// Start-up: GDI+ started, then every file loaded (a missing one only leaves its id 0). 0 when
// initialised already; kGdiPlusNotStarted when GDI+ does not start.
Status InitImageCache(const std::wstring& programFolder);
// The same in two halves, for a start-up that decodes the files only after its first paint:
// GDI+ started and strImagesPath set (the tray's files lie there), then LoadAllImages.
Status StartImageCache(const std::wstring& programFolder);
// Shut-down: every graphics object and image released, GDI+ stopped.
void EndImageCache();
bool IsImageCacheInitialised();

// Loads one file (a full wide path) as the table's next entry; its id, or 0 with 0xFFFF0000.
Status LoadCachedImage(const std::wstring& path, int32_t& id);
// Draws image `id` with its upper-left corner at (x, y) at its own size. 0xFFFF0000 before
// initialisation, for an id outside the table, without a context, or when GDI+ fails.
Status DrawCachedImage(int32_t id, HDC dc, float x, float y);
// Deletes every graphics object made for `dc`; the caller is about to delete that context.
void ForgetDeviceContext(HDC dc);
// Every graphics object deleted, every image disposed of, the table emptied.
void DisposeAllImages();
// The seventeen files in their order; always 0.
Status LoadAllImages(const std::wstring& programFolder);

// How many images the table holds.
int32_t CachedImageCount();

}  // namespace ImageCache
