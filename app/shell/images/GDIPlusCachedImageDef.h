// The seventeen images of the program folder's Images\ and the ids they were given at start-up.
#pragma once
#include <cstdint>
#include <string>

namespace ImageCache {

// An image's id is its position in the cache's table (from 1); 0 when its file did not load,
// and every draw with 0 then draws nothing.
extern int32_t lngImgCalendarEdit;
extern int32_t lngImgJump;
extern int32_t lngImgLock;
extern int32_t lngImgUnlock;
extern int32_t lngImgSettings;
extern int32_t lngImgExit;
extern int32_t lngImgLeaf;
extern int32_t lngImgUnlockBig;
extern int32_t lngImgGeneral;
extern int32_t lngImgColor;
extern int32_t lngImgFont;
extern int32_t lngImgOrder;
extern int32_t lngImgHotKey;
extern int32_t lngImgShutdown;
extern int32_t lngImgRestart;
extern int32_t lngImgSuspend;
extern int32_t lngImgSleep;

// The program folder followed by "\Images\" once the cache has started (the tray icon's files
// lie there too); empty before.
extern std::wstring strImagesPath;

struct ImageFile {
    const wchar_t* relativePath;  // after the program folder
    int32_t* id;
};
// The files in their loading order.
extern const ImageFile kImageFiles[17];

}  // namespace ImageCache
