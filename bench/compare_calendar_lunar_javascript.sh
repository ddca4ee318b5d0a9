#!/bin/sh
# Runs bench_calendar and the same solar -> lunar -> solar round trips (every
# day 1900-02-01 to 2100-12-31) with the almanac
# library lunar-javascript 1.7.7 under node, and prints how many times as many
# round trips per second the calendar makes: in a first pass, and in later
# passes (the library keeps only the last lunar year it computed, so its
# second pass stands for its later ones).
#
# Usage: bench/compare_calendar_lunar_javascript.sh [path/to/bench_calendar] [npm folder]
# The library is installed with npm into the npm folder (by default outside
# the repository, in the temporary folder) unless it is there already.
set -eu

bench=${1:-build/bench/bench_calendar}
modules=${2:-${TMPDIR:-/tmp}/lunar-javascript-1.7.7}

if [ ! -d "$modules/node_modules/lunar-javascript" ]; then
  mkdir -p "$modules"
  npm install --prefix "$modules" --no-audit --no-fund --no-save lunar-javascript@1.7.7 >&2
fi

ours=$("$bench")
echo "$ours"

theirs=$(NODE_PATH="$modules/node_modules" node - <<'EOF'
const { Solar, Lunar } = require('lunar-javascript');

const first = Date.UTC(1900, 1, 1);
const last = Date.UTC(2100, 11, 31);

function roundTrips() {
  let count = 0;
  for (let t = first; t <= last; t += 86400000) {
    const d = new Date(t);
    const y = d.getUTCFullYear(), m = d.getUTCMonth() + 1, day = d.getUTCDate();
    const lunar = Solar.fromYmd(y, m, day).getLunar();
    const back = Lunar.fromYmd(lunar.getYear(), lunar.getMonth(), lunar.getDay()).getSolar();
    if (back.getYear() !== y || back.getMonth() !== m || back.getDay() !== day)
      throw new Error(`${y}-${m}-${day} does not round-trip`);
    ++count;
  }
  return count;
}

function timed(passes, label) {
  const start = process.hrtime.bigint();
  let days = 0;
  for (let i = 0; i < passes; ++i)
    days += roundTrips();
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const rate = (days / seconds).toFixed(0);
  console.log(`lunar-javascript round trips 1900-2100, ${label}: ${days} days in ${seconds.toFixed(3)} s, ${rate} conversions/s`);
}

timed(1, 'first pass');
timed(1, 'kept years');
EOF
)
echo "$theirs"

rate() {
  printf '%s\n' "$1" | grep "round trips 1900-2100, $2:" | sed 's/.*, \([0-9]*\) conversions\/s$/\1/'
}

for pass in 'first pass' 'kept years'; do
  awk -v a="$(rate "$ours" "$pass")" -v b="$(rate "$theirs" "$pass")" -v p="$pass" \
    'BEGIN { printf "calendar round trips 1900-2100, %s: %.1f times lunar-javascript 1.7.7\n", p, a / b }'
done
