// Resource ids of the input overlay's step cursors: the arrow shown over each edge zone, pointing
// the way that zone steps the month or year. Plain and flat style, 32 x 32, hot spot 16,16.
//
// The .cur files are drawn at build time by tools/assets/make_assets.py into
// ${ALM_ASSETS_DIR}/cursors/ (build/<kind>/assets/cursors/). The main program's resource script
// takes them in with
//     #include "Cursors.rc"
// and its CMake target calls alm_target_uses_cursors(<target>) (cmake/Assets.cmake), which puts
// this folder and the cursors' folder on windres's include path and orders the build.
// Load them with LoadCursor(instance, MAKEINTRESOURCE(IDC_STEP_UP)) and so on.
#pragma once

#define IDC_STEP_UP 201         // shown over the top zone
#define IDC_STEP_DOWN 202       // over the bottom zone
#define IDC_STEP_LEFT 203       // over the left zone
#define IDC_STEP_RIGHT 204      // over the right zone
#define IDC_STEP_UP_FLAT 205
#define IDC_STEP_DOWN_FLAT 206
#define IDC_STEP_LEFT_FLAT 207
#define IDC_STEP_RIGHT_FLAT 208

#define IDC_STEP_HOTSPOT_X 16
#define IDC_STEP_HOTSPOT_Y 16
