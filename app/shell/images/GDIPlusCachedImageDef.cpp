/*
 * Holds the image ids, the images folder path and the table that ties each file to the id variable
 * it fills. The loader walks the table in order and writes each id through its pointer, so the
 * drawing code can use the variables by name.
 */
#include "GDIPlusCachedImageDef.h"

namespace ImageCache {

int32_t lngImgCalendarEdit = 0;
int32_t lngImgJump = 0;
int32_t lngImgLock = 0;
int32_t lngImgUnlock = 0;
int32_t lngImgSettings = 0;
int32_t lngImgExit = 0;
int32_t lngImgLeaf = 0;
int32_t lngImgUnlockBig = 0;
int32_t lngImgGeneral = 0;
int32_t lngImgColor = 0;
int32_t lngImgFont = 0;
int32_t lngImgOrder = 0;
int32_t lngImgHotKey = 0;
int32_t lngImgShutdown = 0;
int32_t lngImgRestart = 0;
int32_t lngImgSuspend = 0;
int32_t lngImgSleep = 0;

std::wstring strImagesPath;

// The order decides the ids. Loaded into an empty cache, the first file gets 1, the second 2 and
// the last 17; a file that fails takes no position, so each later id is one lower.
const ImageFile kImageFiles[17] = {
    {L"\\Images\\CalendarEdit_small.png", &lngImgCalendarEdit},
    {L"\\Images\\Jump_small.png", &lngImgJump},
    {L"\\Images\\Lock_small.png", &lngImgLock},
    {L"\\Images\\Unlock_small.png", &lngImgUnlock},
    {L"\\Images\\Settings_small.png", &lngImgSettings},
    {L"\\Images\\Exit_small.png", &lngImgExit},
    {L"\\Images\\Leaf_small.png", &lngImgLeaf},
    {L"\\Images\\Unlock_big.png", &lngImgUnlockBig},
    {L"\\Images\\General.png", &lngImgGeneral},
    {L"\\Images\\Color.png", &lngImgColor},
    {L"\\Images\\Font.png", &lngImgFont},
    {L"\\Images\\Order.png", &lngImgOrder},
    {L"\\Images\\HotKey.png", &lngImgHotKey},
    {L"\\Images\\Shutdown.png", &lngImgShutdown},
    {L"\\Images\\Restart.png", &lngImgRestart},
    {L"\\Images\\Suspend.png", &lngImgSuspend},
    {L"\\Images\\Sleep.png", &lngImgSleep},
};

}  // namespace ImageCache
