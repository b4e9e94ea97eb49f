/*
 * Resets the exchanged records and compares them member by member. The colours come from
 * FONT_COLOR_LIST as a table of member pointers, so the initialiser and the comparer loop over the
 * same list the struct declares.
 */
#include "ActionStructs.h"

namespace CoreClient {

#define CLIENT_COLOR_MEMBER(member) &FontColorDesc::member,
uint32_t FontColorDesc::* const kFontColors[kFontColorCount] = {
    FONT_COLOR_LIST(CLIENT_COLOR_MEMBER)
};
#undef CLIENT_COLOR_MEMBER

// Value-initialising a struct without a constructor zeroes its members, so a new plain member is
// covered without a change here.
void InitAppConfig(AppConfig& config) { config = AppConfig(); }

void InitFontColorDesc(FontColorDesc& desc) {
    desc.m_strFontName.clear();
    desc.m_strCHIFontName.clear();
    desc.m_blShowShd = kFalse;
    for (uint32_t FontColorDesc::* color : kFontColors) desc.*color = 0;
}

// DisplayStatus has no default member values, so a local one holds indeterminate numbers until
// this runs. A new member has to be added here by hand.
void InitDisplayStatus(DisplayStatus& status) {
    status.m_iPosX = 0;
    status.m_iPosY = 0;
    status.m_blLocked = kFalse;
    status.m_blRelayFestivalFirst = kFalse;
    status.m_byZOrder = 0;
    status.m_dwDisplayWidth = 0;
    InitFontColorDesc(status.m_stFontColorDesc);
    status.m_strFestaRestrainRule.clear();
    status.m_strFestaEnableList.clear();
}

VBool IsSameFontColorDesc(const FontColorDesc& a, const FontColorDesc& b) {
    if (a.m_strFontName != b.m_strFontName || a.m_strCHIFontName != b.m_strCHIFontName) return kFalse;
    if (a.m_blShowShd != b.m_blShowShd) return kFalse;
    for (uint32_t FontColorDesc::* color : kFontColors)
        if (a.*color != b.*color) return kFalse;
    return kTrue;
}

VBool IsSameDisplayStatus(const DisplayStatus& a, const DisplayStatus& b) {
    // A member left out of this chain could change while both records still count as the same.
    bool same = a.m_iPosX == b.m_iPosX && a.m_iPosY == b.m_iPosY && a.m_blLocked == b.m_blLocked &&
                a.m_blRelayFestivalFirst == b.m_blRelayFestivalFirst && a.m_byZOrder == b.m_byZOrder &&
                a.m_dwDisplayWidth == b.m_dwDisplayWidth &&
                IsSameFontColorDesc(a.m_stFontColorDesc, b.m_stFontColorDesc) == kTrue &&
                a.m_strFestaRestrainRule == b.m_strFestaRestrainRule &&
                a.m_strFestaEnableList == b.m_strFestaEnableList;
    return same ? kTrue : kFalse;
}

}  // namespace CoreClient
