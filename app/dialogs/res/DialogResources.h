// Resource ids of the dialogs (read by the resource compiler too, so macros only).
#pragma once

// The about box's title picture, 250 x 61, drawn at build time into the assets' pictures folder.
#define IDB_ABOUT_TITLE 301
