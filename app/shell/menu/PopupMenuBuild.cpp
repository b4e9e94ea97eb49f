// The calendar's popup menu, built on the engine in its fixed order.
#include "CustPopMenuEvtProc.h"
#include "CustPopMenuModule.h"
#include "GDIPlusCachedImageDef.h"

namespace Velmora {

namespace {

// The lock item's table position; 0 without a lock item.
int32_t g_lockItemIndex = 0;

const int32_t kItemWidth = 80;

// The images are pointers to the cache's variables, so their numbers are read when the menu is
// built and not when this table is set up. The variables must therefore hold their values before
// BuildPopupMenu runs.
struct MenuEntry {
    const wchar_t* caption;
    int32_t action;
    const int32_t* image;  // null: no image
    const int32_t* alternateImage;
    bool lockItem;
};

const MenuEntry kMenuEntries[] = {
    {L"节日定制...", kActionFestaSettings, &ImageCache::lngImgCalendarEdit, nullptr, false},
    {L"跳转...", kActionJump, &ImageCache::lngImgJump, nullptr, false},
    {L"锁定", kActionToggleLock, &ImageCache::lngImgLock, &ImageCache::lngImgUnlock, true},
    {kPopMenuSeparator, 0, nullptr, nullptr, false},
    {L"设置...", kActionSettings, &ImageCache::lngImgSettings, nullptr, false},
    {L"帮助", kActionHelp, nullptr, nullptr, false},
    {L"关于", kActionAbout, nullptr, nullptr, false},
    {L"退出", kActionExit, &ImageCache::lngImgExit, nullptr, false},
};

int32_t IdOf(const int32_t* image) { return image ? *image : 0; }

}  // namespace

uint32_t BuildPopupMenu(bool lockAvailable) {
    // Cleared before the first step that can fail, so an earlier menu's position does not outlive
    // it.
    g_lockItemIndex = 0;
    // This also returns 0 when a menu exists, and the entries then go behind its items; for a
    // fresh menu call DestroyPopMenu first.
    uint32_t status = CreatePopMenu();
    if (status != 0) return status;
    for (const MenuEntry& entry : kMenuEntries) {
        // Without the lock, seven of the eight entries are added.
        if (entry.lockItem && !lockAvailable) continue;
        int32_t index = 0;
        status = AddPopMenuItem(entry.caption, entry.action, kItemWidth, IdOf(entry.image), IdOf(entry.alternateImage),
                                false, index);
        // The items added so far stay in the menu.
        if (status != 0) return status;
        if (entry.lockItem) g_lockItemIndex = index;
    }
    return 0;
}

int32_t LockMenuItemIndex() { return g_lockItemIndex; }

}  // namespace Velmora
