// The list line and the index text of each kind, byte for byte.
#include <gtest/gtest.h>

#include "FestaFixture.h"

using namespace FestaTest;
using Dialogs::GetFestaIndexText;
using Dialogs::GetFestaListText;

// Lunar and solar texts give the date with the month unpadded and padded, relay texts split it
// into month, week and weekday lines, and the names follow, each piece ended by \r\n. Padded forms
// close with a separator after a numbered day (08.15.) but not after a last day (03.最后一天). Lunar
// day 255 means the month's last day.
TEST(FestaTexts, IndexTextOfEachKind) {
    struct Case {
        Dialogs::FestaListEntry entry;
        std::wstring expected;
    } cases[] = {
        {Lunar(8, 15, L"中秋", L"中秋节"),
         L"农历8月15日\r\n农历08月15日\r\n农历8.15\r\n农历8/15\r\n农历8\\15\r\n农历08.15.\r\n农历08/15/\r\n"
         L"农历08\\15\\\r\n中秋\r\n中秋节\r\n"},
        {Lunar(3, 255, L"尾日"),
         L"农历3月最后一天\r\n农历03月最后一天\r\n农历3.最后一天\r\n农历3/最后一天\r\n农历3\\最后一天\r\n"
         L"农历03.最后一天\r\n农历03/最后一天\r\n农历03\\最后一天\r\n尾日\r\n"},
        {Solar(10, 1, L"国庆节", L"国庆"),
         L"阳历10月1日\r\n阳历10月01日\r\n阳历10.1\r\n阳历10/1\r\n阳历10\\1\r\n阳历10.01.\r\n阳历10/01/\r\n"
         L"阳历10\\01\\\r\n国庆节\r\n国庆\r\n"},
        {Relay(5, 2, 0, L"母亲节", L"国际母亲节"), L"阳历相对\r\n5月\r\n05月\r\n第2个\r\n星期日\r\n母亲节\r\n国际母亲节\r\n"},
        {Relay(3, 254, 1, L"安全日"), L"阳历相对\r\n3月\r\n03月\r\n最后一周\r\n星期一\r\n安全日\r\n"},
        {Relay(4, 255, 3, L"秘书节"), L"阳历相对\r\n4月\r\n04月\r\n最后一个完整周\r\n星期三\r\n秘书节\r\n"},
    };
    // A mismatch also prints the length of the entry's list line.
    for (const Case& c : cases) EXPECT_EQ(c.expected, GetFestaIndexText(c.entry)) << GetFestaListText(c.entry).size();
}

// The list line pads month and day to two digits and leaves the second name out: Solar(2, 14) with
// two names ends at 情人节.
TEST(FestaTexts, ListLineOfEachKind) {
    struct Case {
        Dialogs::FestaListEntry entry;
        std::wstring expected;
    } cases[] = {
        {Lunar(1, 1, L"春节", L"农历新年"), L"[农历]01月01日 春节"},
        {Lunar(3, 255, L"尾日"), L"[农历]03月最后一天 尾日"},
        {Lunar(12, 255, L"除夕"), L"[农历]12月最后一天 除夕"},
        {Solar(2, 14, L"情人节", L"不显示的全称"), L"[阳历]02月14日 情人节"},
        {Relay(5, 2, 0, L"母亲节"), L"[阳历]05月第2个 星期日 母亲节"},
        {Relay(3, 254, 1, L"安全日"), L"[阳历]03月最后一周 星期一 安全日"},
        {Relay(4, 255, 3, L"秘书节"), L"[阳历]04月最后一个完整周 星期三 秘书节"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, GetFestaListText(c.entry));
}
