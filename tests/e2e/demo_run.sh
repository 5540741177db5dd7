#!/usr/bin/env bash
# The demo plays both scenes: a routine counts down, a delayed call switches scenes.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
out=$("$bin" demo --seconds 8 --data-dir "$data")
grep -qx "demo: scene Demo_Start started" <<<"$out" || fail "first scene did not start"
grep -qx "demo: loading Demo_Field" <<<"$out" || fail "no scene switch"
grep -qx "demo: scene Demo_Field started" <<<"$out" || fail "second scene did not start"
summary=$(tail -n 1 <<<"$out")
[[ $summary == summary:* ]] || fail "last line is not the summary"
grep -q " frames=480 " <<<"$summary" || fail "frame count"
grep -q " game_seconds=8.000 " <<<"$summary" || fail "game seconds"
grep -q " scene=Demo_Field " <<<"$summary" || fail "active scene"
grep -q " wall_ms=" <<<"$summary" || fail "wall time"
# --until-scene stops on the frame the scene becomes active.
out=$("$bin" demo --until-scene Demo_Field --data-dir "$data")
grep -q " scene=Demo_Field .*stop=scene" <<<"$(tail -n 1 <<<"$out")" || fail "until-scene"
echo "demo run: ok"
