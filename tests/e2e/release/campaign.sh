#!/usr/bin/env bash
# Every solo level, with several seeds, played by the autopilot from a fresh data folder
# in which the level is open: each run reaches its result page (complete or failed) and
# goes home to the menu, where it ends. A level that hangs runs into the time cap.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
levels=${CAMPAIGN_LEVELS:-30}
# 7, 9, 12 and 28 once left a level that never ended.
seeds=${CAMPAIGN_SEEDS:-"1 2 3 4 5 6 7 9 12 28"}
jobs=${CAMPAIGN_JOBS:-8}

play_one() {
  local level=$1 seed=$2 dir="$data/$1-$2"
  mkdir -p "$dir"
  # The store is made by a first frame; then every level is open in it.
  "$bin" play --frames 1 --data-dir "$dir" >/dev/null
  sqlite3 "$dir/prefs.sqlite3" \
    "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('TotalmissionsunlockedNewIronquake', 'int', $levels)"
  local summary
  summary=$("$bin" play --level "$level" --seed "$seed" --data-dir "$dir" | tail -n 1)
  local stop result played scene
  stop=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^stop=//p')
  result=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^result=//p')
  played=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^level=//p')
  scene=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^scene=//p')
  if [[ $stop == quit && $scene == Menu && $played == "$level" && ($result == complete || $result == failed) ]]; then
    echo "level $level seed $seed: $result"
  else
    echo "level $level seed $seed: NO RESULT: $summary"
  fi
}
export -f play_one
export bin data levels

report=$(for level in $(seq 1 "$levels"); do for seed in $seeds; do echo "$level $seed"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'play_one "$0" "$1"')
out=$report
total=$(grep -c "^level " <<<"$report")
[[ $total == $(( levels * $(wc -w <<<"$seeds") )) ]] || fail "only $total runs reported"
grep "NO RESULT" <<<"$report" && fail "$(grep -c "NO RESULT" <<<"$report") of $total runs reached no result"
echo "campaign: $total runs, $(grep -c ': complete$' <<<"$report") complete, $(grep -c ': failed$' <<<"$report") failed: ok"
