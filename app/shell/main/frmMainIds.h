// Control ids of the month window frmMain. Every control window carries its id (the shadow
// labels too), so that a driver in another process finds it and reads its text.
#pragma once

namespace Velmora {

// The labels' ids are fixed: tests and assistive tools read the month by them.
enum MainControlId : int {
    kPicMainPanel = 100,   // the month panel; every label lies on it
    kLblMainPanel = 101,
    kShpCurDay = 102,      // today's marker (the panel draws it)
    kLblDatesFirst = 1000, // lblDates(i) = kLblDatesFirst + i, i = 0..34
    kLblFestasFirst = 1100,
    kLblSun = 1200,        // the weekday headers kLblSun .. kLblSun + 6 (lblSun .. lblStat)
    kLblCurYear = 1210,
    kLblYear = 1211,
    kLblCurMonth = 1212,
    kLblMonth = 1213,
};

// A property of the month window, set once the start-up has run and the month shows. The labels'
// own windows stay hidden (the panel draws them), so another process learns it from here.
const wchar_t kMonthShownProperty[] = L"Velmora.MonthShown";
// Set once the start-up's work after the first paint is done too, just before the message loop
// takes the first input.
const wchar_t kStartupFinishedProperty[] = L"Velmora.StartupFinished";

const int kMonthCells = 35;
const int kWeekdays = 7;

}  // namespace Velmora
