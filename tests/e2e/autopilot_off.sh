#!/usr/bin/env bash
# With the autopilot off the runner presses nothing: the game waits on its first page
# until the script taps it, and goes no further than the script takes it.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
out=$("$bin" play --autopilot off --seconds 20 --data-dir "$data/a")
[[ $(stat scene) == 0_AdManager ]] || fail "nobody claimed the gift, yet the run left the hub"
grep -q "CallToOpenMenuScene" <<<"$out" && fail "the menu opened without a tap"

echo "3 click ClaimBtn" >"$data/claim.txt"
out=$("$bin" play --autopilot off --input "$data/claim.txt" --seconds 40 --data-dir "$data/b")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "the claimed gift led to: $(scenes)"
[[ $(stat stop) == seconds ]] || fail "the run ended by itself"

out=$("$bin" kit --autopilot off --seconds 20 --data-dir "$data/c")
[[ $(stat scene) == KitMenu ]] || fail "the kit's tour played with the autopilot off"
echo "autopilot off: ok"
