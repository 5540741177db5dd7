#!/usr/bin/env bash
# The boot path twice on one fresh data folder: build index 0 opens the welcome gift
# (first run only), the autopilot claims it, the loader scene runs, then the login
# scene and the menu. The gift is paid once and the session count grows by one a run.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"

out=$("$bin" play --until-scene Menu --seconds 60 --data-dir "$data")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "first run scenes: $(scenes)"
grep -qx -- "------- LoadFirstScene" <<<"$out" || fail "no LoadFirstScene line"
grep -qx -- "------- WelcomeGiftPage Open" <<<"$out" || fail "the gift did not open on the first run"
grep -q -- "GPU Memory=" <<<"$out" || fail "no graphics memory line"
grep -qx -- "Validating profile  1 / 10" <<<"$out" || fail "no first caption"
grep -qx -- "SuccessFully Loaded Assets Connecting to server..." <<<"$out" || fail "no success caption"
grep -q " scene=Menu .*stop=scene" <<<"$(tail -n 1 <<<"$out")" || fail "first run did not reach the menu"
[[ $(pref SessionCount) == 1 ]] || fail "SessionCount after the first run: $(pref SessionCount)"
[[ $(pref IsGotWelcomeGift) == true ]] || fail "gift flag"
[[ $(pref TotalcashNewIronquake) == 1000 ]] || fail "gift not paid: $(pref TotalcashNewIronquake)"

list=$("$bin" prefs list --data-dir "$data")
for line in "GunsunlockedIronquake string 1$(printf '0%.0s' {1..43})" \
            "CharactersunlockedIronquake string 1$(printf '0%.0s' {1..15})" \
            "TotalmissionsunlockedNewIronquake int 1" "SensitivityvalueNewIronquake int 5" \
            "GrenadesavailableIronquake int 2" "LaunchersavailableIronquake int 1" \
            "TotalcashNewIronquake int 1000" "SessionCount int 1" "IsGotWelcomeGift string true"; do
  grep -qx -- "$line" <<<"$list" || { out=$list; fail "prefs list lacks: $line"; }
done

out=$("$bin" play --until-scene Menu --seconds 60 --data-dir "$data")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "second run scenes: $(scenes)"
grep -qx -- "------- WelcomeGiftPage Open" <<<"$out" && fail "the gift opened again"
[[ $(pref SessionCount) == 2 ]] || fail "SessionCount after the second run: $(pref SessionCount)"
[[ $(pref TotalcashNewIronquake) == 1000 ]] || fail "gift paid twice: $(pref TotalcashNewIronquake)"
echo "boot path: ok"
