/*
 * Finds the first cell whose two stacked labels contain a point, by a linear scan.
 */
#include "DateCellHit.h"

#include <cstddef>

namespace Velmora {

bool HitTestCells(const std::vector<CellBox>& cells, double x, double y, CellHit& hit) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellBox& box = cells[i];
        if (x < box.left || x > box.left + box.width) continue;
        if (y < box.top || y > box.top + box.height + box.festaHeight) continue;
        hit.cell = static_cast<int>(i);
        // A point exactly on the border between the labels still counts as the day number.
        hit.infoHalf = y > box.top + box.height;
        return true;
    }
    hit = CellHit();
    return false;
}

}  // namespace Velmora
