// Writes the text forms of the shipped tables from the lunar-javascript package:
//   LunarTable.txt  one line per lunar year: year, new-year month, new-year day,
//                   the twelve month lengths, leap month (0 none), leap month length (0 none)
//   SolarTerms.txt  one line per Gregorian year: year, the 24 terms 小寒..冬至 as M-D-hh:mm
// Fields are separated by one TAB. build-tables turns both into the .dat files.
//   node generate.js OUTPUT_FOLDER [FIRST_YEAR LAST_YEAR]
'use strict';
const fs = require('fs');
const path = require('path');
const { LunarYear, Solar } = require('lunar-javascript');

const out = process.argv[2];
const first = Number(process.argv[3] || 1583);
const last = Number(process.argv[4] || 2135);
if (!out) {
  console.error('usage: node generate.js OUTPUT_FOLDER [FIRST_YEAR LAST_YEAR]');
  process.exit(2);
}

function fail(message) {
  console.error('generate.js: ' + message);
  process.exit(1);
}

// The package carries the calendars actually in force, so years before 1912 keep their
// historical leap months and month lengths.
function lunarLine(year) {
  const months = LunarYear.fromYear(year).getMonthsInYear();
  const ordinary = [];
  let leapMonth = 0, leapDays = 0;
  for (const m of months) {
    if (m.getMonth() < 0) {
      leapMonth = -m.getMonth();
      leapDays = m.getDayCount();
    } else {
      ordinary.push(m.getDayCount());
    }
  }
  if (ordinary.length !== 12) fail(year + ': ' + ordinary.length + ' ordinary months');
  const newYear = Solar.fromJulianDay(months[0].getFirstJulianDay());
  if (newYear.getYear() !== year || newYear.getMonth() > 2) fail(year + ': new year on ' + newYear.toYmd());
  if (leapMonth > 11) fail(year + ': leap month ' + leapMonth);
  return [year, newYear.getMonth(), newYear.getDay(), ordinary.join(','), leapMonth, leapDays].join('\t');
}

// The term instants come in China Standard Time as Julian days. Rounded to the nearest minute;
// a rounding past midnight carries into the next day.
function termText(julianDay) {
  const minutes = Math.round((julianDay + 0.5) * 1440);
  const dayNumber = Math.floor(minutes / 1440);
  const ofDay = minutes - dayNumber * 1440;
  const day = Solar.fromJulianDay(dayNumber);
  const two = (n) => (n < 10 ? '0' : '') + n;
  return { year: day.getYear(), text: day.getMonth() + '-' + day.getDay() + '-' + two(Math.floor(ofDay / 60)) + ':' + two(ofDay % 60) };
}

function termsLine(year) {
  // The list of lunar year Y starts with 大雪 and 冬至 of Y - 1; 小寒 .. 冬至 of Y follow.
  const julianDays = LunarYear.fromYear(year).getJieQiJulianDays();
  const terms = julianDays.slice(2, 26).map(termText);
  for (const t of terms) if (t.year !== year) fail(year + ': a term falls in ' + t.year);
  return year + '\t' + terms.map((t) => t.text).join(',');
}

const lunar = [], terms = [];
for (let y = first; y <= last; ++y) {
  lunar.push(lunarLine(y));
  terms.push(termsLine(y));
}
fs.mkdirSync(out, { recursive: true });
fs.writeFileSync(path.join(out, 'LunarTable.txt'), lunar.join('\n') + '\n');
fs.writeFileSync(path.join(out, 'SolarTerms.txt'), terms.join('\n') + '\n');
console.log('wrote ' + lunar.length + ' lunar years and ' + terms.length + ' years of solar terms to ' + out);
