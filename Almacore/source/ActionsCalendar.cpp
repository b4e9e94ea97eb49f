// Calendar and visibility-rule actions: not built yet.
#include "Actions.h"
#include "CAlmacore.h"

namespace Calendar {

Status OnGetSolarMonthDays(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetWeekday(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSolarToLunar(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetSolarTerm(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetDateGanZhi(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetYearAnimal(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetHotSeasonInfo(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetDay9PeriodInfo(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetBaiuInfo(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetWeekOfYear(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetSolarYearRange(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnParseFestaRestrainRule(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnMarkRestrainCategory(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnClearRestrainMarks(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnTestRestrainCategory(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnSecondsToTimeSpan(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnTimeSpanToSeconds(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetHourGanZhi(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetStarSign(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnParseFestaEnableList(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }

}  // namespace Calendar
