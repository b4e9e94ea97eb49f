// Exact info texts of known dates with the shipped festival lists, for the text built against
// the core in-process natively and through COM under Wine.
#pragma once
#include <cstdint>

namespace KnownInfoTexts {

struct InfoCase {
    int32_t year;
    uint8_t month, day, hour;
    const wchar_t* text;
};

const InfoCase kInfoTexts[] = {
    // A nine, a lunar festival before a Gregorian one with its anniversary.
    {2024, 2, 10, 23,
     L"2024年(龙)2月10日(水瓶座) 星期六 第6周\r\n农历一月初一 甲辰年丙寅月甲辰日(丙子时)\r\n六九(第6天) \r\n"
     L"农历新年\r\n国际气象节(33周年)"},
    // The hour is the clock's, not the date's.
    {2024, 2, 10, 9,
     L"2024年(龙)2月10日(水瓶座) 星期六 第6周\r\n农历一月初一 甲辰年丙寅月甲辰日(己巳时)\r\n六九(第6天) \r\n"
     L"农历新年\r\n国际气象节(33周年)"},
    // A leap lunar month; only a Gregorian festival.
    {2023, 3, 22, 23,
     L"2023年(兔)3月22日(白羊座) 星期三 第12周\r\n农历二月(闰)初一 癸卯年乙卯月己卯日(丙子时)\r\n世界水日(30周年)"},
    // Two Gregorian festivals, the weekday-relative one second.
    {2024, 5, 12, 23,
     L"2024年(龙)5月12日(金牛座) 星期日 第20周\r\n农历四月初五 甲辰年己巳月丙子日(庚子时)\r\n国际护士节(112周年)\r\n"
     L"国际母亲节(116周年)"},
    // Dog days; the season pieces keep their last blank.
    {2024, 7, 15, 23,
     L"2024年(龙)7月15日(巨蟹座) 星期一 第29周\r\n农历六月初十 甲辰年辛未月庚辰日(戊子时)\r\n头伏(第1天 共10天) "},
    {2024, 6, 11, 23,
     L"2024年(龙)6月11日(双子座) 星期二 第24周\r\n农历五月初六 甲辰年庚午月丙午日(庚子时)\r\n梅雨(第1天 共26天) "},
    // Nothing but the date: two lines, no line break after the second.
    {2024, 4, 10, 23, L"2024年(龙)4月10日(白羊座) 星期三 第15周\r\n农历三月初二 甲辰年戊辰月甲辰日(丙子时)"},
};

}  // namespace KnownInfoTexts
