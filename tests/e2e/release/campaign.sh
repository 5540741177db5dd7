#!/usr/bin/env bash
# Every solo level, with several seeds, played by the autopilot from a data folder in
# which the level is open: a fresh one, and one after a first visit with 2,000 cash to
# spend in the shops on the way. Each run reaches its result page (complete or failed)
# and goes home to the menu, where it ends. A level the autopilot gives up on goes home
# by the pause page with a line that says why; none may end only at the time cap.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
levels=${CAMPAIGN_LEVELS:-30}
# 7, 9, 12 and 28 once left a level that never ended.
seeds=${CAMPAIGN_SEEDS:-"1 2 3 4 5 6 7 9 12 28"}
jobs=${CAMPAIGN_JOBS:-8}
# Level 7 with seed 9 once stood on a soldier's head in a shopped folder to the cap.
folders=${CAMPAIGN_FOLDERS:-"fresh shopped"}

# The two folders, each made once: the store made by a first frame, or by a first visit
# (seed 11); then every level open in it, and the shopped one with 2,000 cash.
mkdir -p "$data/fresh" "$data/shopped"
"$bin" play --frames 1 --data-dir "$data/fresh" >/dev/null
"$bin" play --seed 11 --data-dir "$data/shopped" >/dev/null
for folder in fresh shopped; do
  sqlite3 "$data/$folder/prefs.sqlite3" \
    "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('TotalmissionsunlockedNewIronquake', 'int', $levels)"
done
sqlite3 "$data/shopped/prefs.sqlite3" \
  "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('TotalcashNewIronquake', 'int', 2000)"

play_one() {
  local folder=$1 level=$2 seed=$3 dir="$data/$1-$2-$3"
  cp -r "$data/$folder" "$dir"
  local log summary
  log=$("$bin" play --level "$level" --seed "$seed" --data-dir "$dir")
  rm -rf "$dir"
  summary=$(tail -n 1 <<<"$log")
  local stop result played scene
  stop=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^stop=//p')
  result=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^result=//p')
  played=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^level=//p')
  scene=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^scene=//p')
  local run="level $level seed $seed $folder"
  if [[ $stop == quit && $scene == Menu && $played == "$level" && ($result == complete || $result == failed) ]]; then
    echo "$run: $result"
  elif [[ $stop != quit ]]; then
    echo "$run: AT THE CAP, NOTHING SAID: $summary"
  else
    echo "$run: NO RESULT: $(grep '^autopilot: ' <<<"$log" | paste -sd' ' -) $summary"
  fi
}
export -f play_one
export bin data

report=$(for folder in $folders; do for level in $(seq 1 "$levels"); do for seed in $seeds; do
  echo "$folder $level $seed"; done; done; done | xargs -P "$jobs" -n 3 bash -c 'play_one "$0" "$1" "$2"')
out=$report
total=$(grep -c "^level " <<<"$report")
[[ $total == $(( levels * $(wc -w <<<"$seeds") * $(wc -w <<<"$folders") )) ]] || fail "only $total runs reported"
grep "AT THE CAP" <<<"$report" && fail "$(grep -c "AT THE CAP" <<<"$report") of $total runs ended only at the time cap"
grep "NO RESULT" <<<"$report" && fail "$(grep -c "NO RESULT" <<<"$report") of $total runs reached no result"
echo "campaign: $total runs, $(grep -c ': complete$' <<<"$report") complete, $(grep -c ': failed$' <<<"$report") failed: ok"
