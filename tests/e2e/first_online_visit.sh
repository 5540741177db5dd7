#!/usr/bin/env bash
# A first online visit finished by typing alone: two letters leave Connect off, the rest
# of the name wakes it, the lobby stores the name as typed and the world page opens.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat >"$data/visit.txt" <<'SCRIPT'
3 click ClaimBtn
13 click MenuAdCloseBtn
14 click OnlineBtn
16 click CharGunsBtn
18 click GunPlayBtn
20 type NameInput Ra
21 click ConectButton
22 type NameInput nger 7
23 click ConectButton
SCRIPT
out=$("$bin" play --autopilot off --input "$data/visit.txt" --seconds 28 --data-dir "$data/run" --mode online)
grep -q "button 'ConectButton' is not interactable" <<<"$out" || fail "Connect took a two-letter name"
[[ $(grep -c "could not press" <<<"$out") == 1 ]] || fail "a tap of the visit missed"
grep -q "joined lobby True" <<<"$out" || fail "the lobby was not reached"
[[ $("$bin" prefs get MyplayerName --data-dir "$data/run") == "Ranger 7" ]] || fail "stored name: $("$bin" prefs get MyplayerName --data-dir "$data/run")"
[[ $("$bin" prefs get freshUser --data-dir "$data/run") == false ]] || fail "the visit is not over"
echo "first online visit: ok"
