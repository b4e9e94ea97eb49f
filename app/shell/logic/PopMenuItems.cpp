/*
 * Keeps the menu's items in the order they were added, with ids drawn from a counter that Clear
 * leaves alone and Reset sets back. Adding may move the items in memory, so a pointer from At or
 * FindById must not be kept across a change to the table. The text offset uses no table state.
 */
#include "PopMenuItems.h"

#include <cstdlib>

#include "Rounding.h"

namespace Velmora {

const wchar_t kPopMenuSeparator[] = L"-";

void PopMenuTable::Reset() {
    m_items.clear();
    m_lastId = 0;
}

void PopMenuTable::Clear() { m_items.clear(); }

uint32_t PopMenuTable::Add(const std::wstring& caption, int32_t action, int32_t width, int32_t image,
                           int32_t alternateImage, bool state, int32_t& index) {
    index = 0;
    if (width > kPopMenuItemMaxWidth) return kPopMenuRefused;
    // A separator loses whatever action was passed, because IsSeparator tests for action 0.
    const bool separator = caption == kPopMenuSeparator;
    m_items.push_back(PopMenuItem{++m_lastId, caption, width, kPopMenuItemHeight, separator ? 0 : action, state,
                                  image, alternateImage});
    index = Count();
    return 0;
}

void PopMenuTable::DropLast() {
    if (!m_items.empty()) m_items.pop_back();
}

PopMenuItem* PopMenuTable::At(int32_t index) {
    if (index < 1 || index > Count()) return nullptr;
    return &m_items[static_cast<size_t>(index) - 1];
}

const PopMenuItem* PopMenuTable::FindById(int32_t id) const {
    for (const PopMenuItem& item : m_items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

int32_t PopMenuTextTop(bool metricsRead, int32_t fontHeight, int32_t externalLeading) {
    const int32_t kFallback = 3;
    if (!metricsRead) return kFallback;
    const int32_t top = RoundHalfEven(std::abs(kPopMenuItemHeight - (fontHeight + externalLeading)) / 2.0);
    // A font of total height 15 gives 2.5, rounded to 2; one of 50 gives 15, which is over the
    // limit, so 3 is used.
    return top > 40.0 / 3.0 ? kFallback : top;
}

}  // namespace Velmora
