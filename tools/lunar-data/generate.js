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

const MINUTES_A_DAY = 1440;

// The term instants come in China Standard Time as Julian days; an instant belongs to the day
// whose Julian day number is floor(jd + 0.5). It is stored rounded to the nearest minute, but
// never across midnight: from 23:59:30 on it is 23:59 of its own day, since the day is what the
// month view, the term of a date and the month pillars go by, and the minute is only shown.
function termOf(julianDay) {
  const dayNumber = Math.floor(julianDay + 0.5);
  const exact = (julianDay + 0.5 - dayNumber) * MINUTES_A_DAY;
  const ofDay = Math.min(Math.round(exact), MINUTES_A_DAY - 1);
  return { day: Solar.fromJulianDay(dayNumber), ofDay };
}

function termText(term) {
  const two = (n) => (n < 10 ? '0' : '') + n;
  return term.day.getMonth() + '-' + term.day.getDay() + '-' + two(Math.floor(term.ofDay / 60)) + ':' + two(term.ofDay % 60);
}

// Reads a stored item back and checks it against its instant: the day must be the instant's own
// day, and the minute the nearest one, or 23:59 for an instant in the day's last half minute.
function checkTerm(year, text, julianDay) {
  const [month, day, time] = text.split('-');
  const [hour, minute] = time.split(':').map(Number);
  const instantDay = Solar.fromJulianDay(Math.floor(julianDay + 0.5));
  if (instantDay.getYear() !== year || instantDay.getMonth() !== Number(month) || instantDay.getDay() !== Number(day))
    fail(year + ': ' + text + ' is not on the day of its instant, ' + instantDay.toYmd());
  const stored = hour * 60 + minute;
  const exact = (julianDay + 0.5 - Math.floor(julianDay + 0.5)) * MINUTES_A_DAY;
  const nearest = Math.abs(stored - exact) <= 0.5;
  const lastHalfMinute = stored === MINUTES_A_DAY - 1 && exact >= MINUTES_A_DAY - 0.5;
  if (!nearest && !lastHalfMinute) fail(year + ': ' + text + ' is not the nearest minute of its instant');
}

function termsLine(year) {
  // The list of lunar year Y starts with 大雪 and 冬至 of Y - 1; 小寒 .. 冬至 of Y follow.
  const julianDays = LunarYear.fromYear(year).getJieQiJulianDays().slice(2, 26);
  const texts = julianDays.map((jd) => {
    const term = termOf(jd);
    if (term.day.getYear() !== year) fail(year + ': a term falls in ' + term.day.getYear());
    return termText(term);
  });
  texts.forEach((text, k) => checkTerm(year, text, julianDays[k]));
  return year + '\t' + texts.join(',');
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
