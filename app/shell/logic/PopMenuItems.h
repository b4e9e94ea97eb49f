// The popup menu's item table, apart from the menu itself: ids that keep growing across
// rebuilds, table positions from 1, the width limit of the item canvas, and where the caption's
// text starts in an item. No window is needed, so it is tested natively too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

// The engine's answers: 0, or this for a call out of order or out of range.
const uint32_t kPopMenuRefused = 0xFFFF0000u;

const int32_t kPopMenuItemMaxWidth = 150;
const int32_t kPopMenuItemHeight = 20;
// The caption that makes a separator.
extern const wchar_t kPopMenuSeparator[];

struct PopMenuItem {
    int32_t id;            // the menu command id
    std::wstring caption;  // kPopMenuSeparator for a separator
    int32_t width;         // pixels, at most kPopMenuItemMaxWidth
    int32_t height;        // always kPopMenuItemHeight
    int32_t action;        // command code 1-7; 0 for a separator
    bool state;            // true: draw the alternate image
    int32_t image;         // image id, 0 for none
    int32_t alternateImage;

    bool IsSeparator() const { return action == 0; }
    // The image the item shows now.
    int32_t CurrentImage() const { return state ? alternateImage : image; }
};

class PopMenuTable {
public:
    // A fresh engine: no items, ids start again at 1.
    void Reset();
    // The menu was destroyed: no items, but ids go on from the last one given.
    void Clear();
    // Appends an item with the next id; kPopMenuRefused for a width over the limit (nothing is
    // added and no id is used). `index` is the item's table position.
    uint32_t Add(const std::wstring& caption, int32_t action, int32_t width, int32_t image, int32_t alternateImage,
                 bool state, int32_t& index);
    // Drops the last item again (its menu entry could not be made); its id stays used.
    void DropLast();

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // The item at table position `index` (from 1), or null.
    PopMenuItem* At(int32_t index);
    const PopMenuItem* FindById(int32_t id) const;

private:
    std::vector<PopMenuItem> m_items;
    int32_t m_lastId = 0;
};

// Where the caption's text starts in a 20 px item, from the font's height and external leading:
// half the difference to the item height, rounded halves to even; 3 when the metrics could not
// be read or the value would push the text out of the item (more than 40/3).
int32_t PopMenuTextTop(bool metricsRead, int32_t fontHeight, int32_t externalLeading);

}  // namespace Velmora
