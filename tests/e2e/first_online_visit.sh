#!/usr/bin/env bash
# A first online visit finished by typing alone: two letters leave Connect off, the rest
# of the name wakes it, the lobby stores the name as typed and the world page opens.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
{
  to_name_page
  cat <<'SCRIPT'
20 type NameInput Ra
21 click ConectButton
22 type NameInput nger 7
23 click ConectButton
SCRIPT
} >"$data/visit.txt"
out=$("$bin" play --autopilot off --input "$data/visit.txt" --seconds 28 --data-dir "$data/run" --mode online)
grep -q "button 'ConectButton' is not interactable" <<<"$out" || fail "Connect took a two-letter name"
[[ $(grep -c "could not press" <<<"$out") == 1 ]] || fail "a tap of the visit missed"
grep -q "joined lobby True" <<<"$out" || fail "the lobby was not reached"
[[ $("$bin" prefs get MyplayerName --data-dir "$data/run") == "Ranger 7" ]] || fail "stored name: $("$bin" prefs get MyplayerName --data-dir "$data/run")"
[[ $("$bin" prefs get freshUser --data-dir "$data/run") == false ]] || fail "the visit is not over"
echo "first online visit: ok"
