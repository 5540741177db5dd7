#!/usr/bin/env bash
# The solo road twice on one fresh data folder: boot, gift, the menu pages walked by the
# autopilot, the loading bar into the combat scene. The first run spends the gift on
# what it allows; the second has nothing to spend and changes nothing.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
road() {
  [[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu 2-GamePlay" ]] || fail "scenes: $(scenes)"
  for page in Menu Upgrade LvlSelection; do
    grep -qx -- "----- RunActions pageType=$page" <<<"$out" || fail "no $page report"
  done
  grep -qx -- "level 1 selected" <<<"$out" || fail "level 1 was not selected"
  grep -q "UiDriver:" <<<"$out" && fail "a press missed its button"
  grep -q " scene=2-GamePlay .*stop=scene" <<<"$(tail -n 1 <<<"$out")" || fail "the combat scene was not reached"
}

out=$("$bin" play --until-scene 2-GamePlay --seconds 120 --data-dir "$data")
road
[[ $(pref TotalcashNewIronquake) == 0 ]] || fail "cash left: $(pref TotalcashNewIronquake)"
[[ $(pref CharactersunlockedIronquake) == 11$(printf '0%.0s' {1..14}) ]] || fail "characters: $(pref CharactersunlockedIronquake)"
[[ $(pref GunsunlockedIronquake) == 11$(printf '0%.0s' {1..42}) ]] || fail "guns: $(pref GunsunlockedIronquake)"
[[ $(pref GrenadesavailableIronquake) == 4 ]] || fail "grenades: $(pref GrenadesavailableIronquake)"
[[ $(pref LaunchersavailableIronquake) == 1 ]] || fail "launchers: $(pref LaunchersavailableIronquake)"

# The start count and the follow button's turn move on with every run.
before=$("$bin" prefs list --data-dir "$data" | grep -v -e SessionCount -e ScocialBtnType)
out=$("$bin" play --until-scene 2-GamePlay --seconds 120 --data-dir "$data")
road
after=$("$bin" prefs list --data-dir "$data" | grep -v -e SessionCount -e ScocialBtnType)
[[ $before == "$after" ]] || fail "the second run changed the economy"
echo "solo road: ok"
