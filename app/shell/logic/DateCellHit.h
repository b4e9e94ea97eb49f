// Which day cell of the month panel lies under a point, and whether the point is on the cell's
// information line (its lower label) rather than on the day number.
#pragma once
#include <vector>

namespace Velmora {

// One cell as the panel lays it out, in twips from the panel's top left: the day label's box
// and the height of the information label below it.
struct CellBox {
    double left, top, width, height;
    double festaHeight;
};

struct CellHit {
    int cell = -1;
    bool infoHalf = false;
};

// Cells are tried from index 0 up; a cell takes its day label's width and both labels' height,
// edges included. False when no cell is hit.
bool HitTestCells(const std::vector<CellBox>& cells, double x, double y, CellHit& hit);

}  // namespace Velmora
