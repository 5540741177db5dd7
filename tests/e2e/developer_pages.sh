#!/usr/bin/env bash
# The developer's check pages start over the booted ad hub, so what they ask of it
# happens: a watched video pays the sample coins and the reward popup shows; the pages
# lead on to each other by their buttons.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat >"$data/pages.txt" <<'SCRIPT'
2 click GiftCloseBtn
4 click SampleVideoBtn
14 click CoinsCloseBtn
15 click PlayBtn
SCRIPT
out=$("$bin" play --scene MenuSample --autopilot off --input "$data/pages.txt" --seconds 18 --data-dir "$data/run")
[[ $(scenes) == "0_AdManager MenuSample LevelSelectionSample" ]] || fail "scenes: $(scenes)"
grep -q "could not press" <<<"$out" && fail "a button of the pages did not take its tap"
grep -q "RunActions pageType=LvlSelection" <<<"$out" || fail "the level page did not report to the hub"
[[ $("$bin" prefs get MyCoins --data-dir "$data/run") == 1100 ]] || fail "the video paid no sample coins"
echo "developer pages: ok"
