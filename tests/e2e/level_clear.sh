#!/usr/bin/env bash
# The autopilot plays level 1 from a fresh data folder: gift, loader, menu, the jump,
# the fall, the parachute and the fight, to the result page and home to the menu, where
# the run ends. The first clear pays level 1's reward into the stored cash; clearing it
# again pays nothing.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
clear_level() {
  out=$("$bin" play --level 1 --seed 3 --data-dir "$data")
  [[ $(stat stop) == quit && $(stat scene) == Menu ]] || fail "the run did not end home: $(tail -n 1 <<<"$out")"
  [[ $(stat result) == complete && $(stat level) == 1 ]] || fail "level 1 was not completed"
  [[ $(stat kills) -ge 3 ]] || fail "kills below level 1's target"
  grep -q "UiDriver:" <<<"$out" && fail "a press missed its button"
  [[ $(pref TotalcashNewIronquake) == $(stat cash_after) ]] || fail "stored cash differs from the summary"
  grep -qx -- "----- RunActions pageType=LC" <<<"$out" || fail "no level-complete report"
  [[ -n $(stat frame_us_mean) && -n $(stat frame_us_worst) ]] || fail "no frame cost"
}

clear_level
[[ $(( $(stat cash_after) - $(stat cash_before) )) == 500 ]] || fail "the first clear paid $(( $(stat cash_after) - $(stat cash_before) ))"
[[ $(pref TotalmissionsunlockedNewIronquake) == 2 ]] || fail "level 2 was not unlocked"
clear_level
[[ $(stat cash_after) == $(stat cash_before) ]] || fail "the second clear paid $(( $(stat cash_after) - $(stat cash_before) ))"
[[ $(pref TotalmissionsunlockedNewIronquake) == 2 ]] || fail "a replay unlocked a level"
echo "level clear: ok"
