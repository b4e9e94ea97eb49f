// Calendar and visibility-rule actions.
#include "Actions.h"
#include "CAlmacore.h"
#include "FestaRestrainRule.h"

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
Status OnSecondsToTimeSpan(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnTimeSpanToSeconds(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetHourGanZhi(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }
Status OnGetStarSign(CAlmacore&, CByteStream&, CByteStream&) { return kGenericFailure; }

}  // namespace Calendar

namespace Calendar {

Status OnParseFestaRestrainRule(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string text;
    in.GetString(text);
    std::vector<uint8_t> kinds;
    Status status = FestaRestrainRule::Instance().ParseRule(text, kinds);
    if (status != kOk) return status;
    out.PutLong(static_cast<uint32_t>(kinds.size()));
    for (uint8_t kind : kinds) out.PutByte(kind);
    return kOk;
}

Status OnMarkRestrainCategory(CAlmacore&, CByteStream& in, CByteStream&) {
    uint8_t kind = 0;
    in.GetByte(kind);
    return FestaRestrainRule::Instance().Mark(kind);
}

Status OnClearRestrainMarks(CAlmacore&, CByteStream&, CByteStream&) {
    FestaRestrainRule::Instance().ClearMarks();
    return kOk;
}

Status OnTestRestrainCategory(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint8_t kind = 0;
    in.GetByte(kind);
    int marked = 0;
    Status status = FestaRestrainRule::Instance().Test(kind, marked);
    if (status == kOk) out.PutByte(marked ? 1 : 0);
    return status;
}

Status OnParseFestaEnableList(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string text;
    in.GetString(text);
    std::array<uint8_t, kInfoKindCount> flags;
    Status status = FestaRestrainRule::Instance().ParseEnableList(text, flags);
    if (status != kOk) return status;
    out.PutLong(kInfoKindCount);
    for (uint8_t flag : flags) out.PutByte(flag);
    return kOk;
}

}  // namespace Calendar
