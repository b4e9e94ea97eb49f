// The main window's pull onto the work area's edges.
#include <gtest/gtest.h>

#include "WorkAreaSnap.h"

using namespace Velmora;

TEST(WorkAreaSnap, PullsNearEdgesOnlyAndLessOnceAlreadyPast) {
    const PixelRect work = {0, 0, 1000, 700};
    const PixelRect inside = {400, 300, 600, 450};     // 200 x 150, well inside
    const PixelRect pastRight = {810, 300, 1010, 450};  // already 10 past the right edge
    const PixelRect pastLeft = {-10, 300, 190, 450};
    const PixelRect pastBottom = {400, 560, 600, 710};
    struct Case {
        const char* what;
        ProposedPosition proposed;
        PixelRect present;
        int x, y;
    } cases[] = {
        {"30 past the right edge snaps onto it", {830, 300, 200, 150}, inside, 800, 300},
        {"50 past the right edge still snaps", {850, 300, 200, 150}, inside, 800, 300},
        {"51 past stays", {851, 300, 200, 150}, inside, 851, 300},
        {"60 past the right edge stays", {860, 300, 200, 150}, inside, 860, 300},
        {"exactly on the edge is left alone", {800, 300, 200, 150}, inside, 800, 300},
        {"once past, 30 past stays", {830, 300, 200, 150}, pastRight, 830, 300},
        {"once past, 20 past snaps", {820, 300, 200, 150}, pastRight, 800, 300},
        {"30 past the left edge", {-30, 300, 200, 150}, inside, 0, 300},
        {"once past the left edge, 30 stays", {-30, 300, 200, 150}, pastLeft, -30, 300},
        {"40 past the bottom", {400, 590, 200, 150}, inside, 400, 550},
        {"once past the bottom, 30 stays", {400, 580, 200, 150}, pastBottom, 400, 580},
        {"10 above the top", {400, -10, 200, 150}, inside, 400, 0},
        {"a corner snaps both ways", {-5, 560, 200, 150}, inside, 0, 550},
        // A window wider than the work area by 30: the right pull puts its left edge 30 past
        // the left edge, and the left pull, which runs after it, wins.
        {"the left pull wins after the right pull", {10, 300, 1030, 150}, inside, 0, 300},
    };
    for (const Case& c : cases) {
        ProposedPosition snapped = SnapToWorkAreaEdges(c.proposed, c.present, work);
        EXPECT_EQ(c.x, snapped.x) << c.what;
        EXPECT_EQ(c.y, snapped.y) << c.what;
        EXPECT_EQ(c.proposed.cx, snapped.cx) << c.what;
        EXPECT_EQ(c.proposed.cy, snapped.cy) << c.what;
    }
}

TEST(WorkAreaSnap, AWorkAreaThatDoesNotStartAtZero) {
    const PixelRect work = {100, 40, 1100, 740};  // a taskbar on the left and on top
    const PixelRect inside = {400, 300, 600, 450};
    ProposedPosition snapped = SnapToWorkAreaEdges({70, 20, 200, 150}, inside, work);
    EXPECT_EQ(100, snapped.x);
    EXPECT_EQ(40, snapped.y);
}
