#!/usr/bin/env bash
# The kit's race played from a script alone: the menu's race button, the accelerator
# held, then mid-lap the pause page by Escape and on again by Return, the HUD's reload
# button (the race starts again from the grid), the pause button and the page's
# BackToMenu, which leads to the menu. Times are frames: a paused game's clock stands.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
# Screen 1280 x 720: the race button at (0.5, 0.6), the accelerator at (0.88, 0.15),
# the HUD's pause and reload buttons at (0.94, 0.92) and (0.84, 0.92), the pause
# page's BackToMenu at (0.5, 0.4).
cat > "$data/race.txt" <<'INPUT'
@240 touch-begin 0 640 432
@246 touch-end 0
@400 touch-begin 1 1126 108
@900 key-down Escape
@901 key-up Escape
@960 key-down Return
@961 key-up Return
@1200 touch-begin 0 1075 662
@1206 touch-end 0
@1500 touch-begin 0 1203 662
@1506 touch-end 0
@1560 touch-begin 0 640 288
@1566 touch-end 0
INPUT
out=$("$bin" kit --autopilot off --input "$data/race.txt" --frames 1800 --data-dir "$data")
grep -qx "ContinueToGame" <<<"$out" || fail "Return did not leave the pause page"
grep -qx "BackToMenu" <<<"$out" || fail "the pause page's BackToMenu was not pressed"
[ "$(stat scene)" = KitMenu ] || fail "the race was not left for the menu"
# 1800 frames, less the two seconds the game stood paused.
awk -v s="$(stat game_seconds)" 'BEGIN { exit !(s > 27.5 && s < 28.5) }' || fail "game_seconds $(stat game_seconds): the pause did not stop the clock"
echo "kit race roads: ok"
