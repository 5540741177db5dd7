#!/usr/bin/env bash
# An unpaced online run whose --rooms address has nothing behind it: the run says it is
# paced, tries, says it could not connect, tells the player and ends on the menu.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
# A UDP port nobody holds.
port=$(free_udp_port)
out=$("$bin" play --mode online --world 1 --rooms "127.0.0.1:$port" --seconds 120 --data-dir "$data" 2>&1)
grep -qx -- "rooms: a rooms server keeps wall time, so this run is paced in real time" <<<"$out" || fail "the run did not say it is paced"
grep -qx -- "warning: rooms: could not connect" <<<"$out" || fail "no reason"
grep -qx -- "Network Error..!" <<<"$out" || fail "the player was not told"
grep -q -- "joined lobby" <<<"$out" && fail "a lobby with nothing there"
[[ $(stat stop) == quit && $(stat scene) == Menu ]] || fail "the run ended with stop=$(stat stop) in $(stat scene)"
echo "rooms unreachable: ok"
