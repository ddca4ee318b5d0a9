// Prints the lunar date, the sexagenary day and the solar term of every day
// from 1900-01-31 to 2100-12-31 as an independent almanac package gives them,
// one line a day: y m d lunarYear lunarMonth lunarDay leap(0/1) dayPillar term
// (term "-" on a day without one). Uses only the package's public API.
const almanac = require('solarlunar');
const calendar = almanac.default || almanac;

const lines = [];
for (let t = Date.UTC(1900, 0, 31); t <= Date.UTC(2100, 11, 31); t += 86400000) {
  const d = new Date(t);
  const y = d.getUTCFullYear();
  const m = d.getUTCMonth() + 1;
  const day = d.getUTCDate();
  const l = calendar.solar2lunar(y, m, day);
  lines.push([y, m, day, l.lYear, l.lMonth, l.lDay, l.isLeap ? 1 : 0, l.gzDay, l.term || '-'].join(' '));
}
process.stdout.write(lines.join('\n') + '\n');
