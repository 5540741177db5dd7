#!/usr/bin/env bash
# The online road with no network. The game tries again every 5 s for as long as the
# player waits; the autopilot gives it up after three tries: the connect screens have no
# way back, so it leaves by the back key and the exit popup's Yes, with a line that says
# why, and the run ends there on the menu, long before its limit. Both a first visit (the
# name typed, Connect pressed) and a returning player with a stored name.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
"$bin" play --frames 1 --data-dir "$data/returning" >/dev/null
sqlite3 "$data/returning/prefs.sqlite3" "INSERT OR REPLACE INTO prefs(key, kind, value)
  VALUES('freshUser', 'string', 'false'), ('MyplayerName', 'string', 'Ranger 7')"
for who in fresh returning; do
  out=$("$bin" play --mode online --offline --data-dir "$data/$who")
  [[ $(stat stop) == quit && $(stat scene) == Menu ]] || fail "$who: ended stop=$(stat stop) on $(stat scene)"
  grep -q "^autopilot: no network after 3 tries; home by the back key and the exit popup's Yes" <<<"$out" ||
    fail "$who: no line says why the road ended"
  tries=$(grep -c "^offline: trying again in 5 s" <<<"$out" || true)
  ((tries >= 3 && tries <= 6)) || fail "$who: $tries tries"
  awk -v s="$(stat game_seconds)" 'BEGIN { exit !(s < 120) }' || fail "$who: played $(stat game_seconds) s"
done
[[ $("$bin" prefs get MyplayerName --data-dir "$data/returning") == "Ranger 7" ]] || fail "the stored name changed"

# A player who waits on the name page: the game goes on trying every 5 s.
{ to_name_page; printf '%s\n' "20 type NameInput Ranger" "21 click ConectButton"; } >"$data/wait.txt"
out=$("$bin" play --autopilot off --input "$data/wait.txt" --seconds 60 --mode online --offline --data-dir "$data/wait")
[[ $(stat stop) == seconds ]] || fail "the waiting player's run ended stop=$(stat stop)"
tries=$(grep -c "^offline: trying again in 5 s" <<<"$out" || true)
((tries >= 7)) || fail "the waiting player saw $tries tries in 40 s"
echo "online road with no network: ok"
