// Control ids of the month window frmMain. Every control window carries its id (the shadow
// labels too), so that a driver in another process finds it and reads its text.
#pragma once

namespace Velmora {

enum MainControlId : int {
    kPicMainPanel = 100,  // the month panel; every label lies on it
    kLblMainPanel = 101,
    kShpCurDay = 102,     // today's marker
    kLblCurYear = 103,
    kLblYear = 104,
    kLblCurMonth = 105,
    kLblMonth = 106,
    kLblSun = 110,        // the weekday headers kLblSun .. kLblSun + 6 (lblSun .. lblStat)
    kLblDatesFirst = 200, // lblDates(i) = kLblDatesFirst + i, i = 0..34
    kLblFestasFirst = 300,
};

const int kMonthCells = 35;
const int kWeekdays = 7;

}  // namespace Velmora
