#!/usr/bin/env bash
# A rooms server and two game processes on loopback in one room with the bots: both see
# both bodies, they drop and fight until one of them is killed; the survivor counts the
# kill and plays on to its own result; both go home to the menu and exit 0.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
source "$(dirname "${BASH_SOURCE[0]}")/../roomsharness.bash"
play() { exec "$bin" play --mode online --world 1 --realtime --rooms "127.0.0.1:$port" --seed "$1" --data-dir "$data/$2"; }
two_in_one_room
wait_at_most 900 "$a" || show "the first process failed"
wait_at_most 900 "$b" || show "the second process failed"
for p in a b; do
  grep -q "^another player's body: " "$logs/$p.log" || show "process $p never saw the other's body"
  [[ $(summary $p stop) == quit && $(summary $p scene) == Menu ]] || show "process $p ended in $(summary $p scene)"
done
# The survivor saw the other die before (if ever) it died itself.
line() { grep -n -m 1 -- "$2" "$logs/$1.log" | cut -d: -f1 || true; }
survivor=""
for p in a b; do
  saw=$(line $p "^Kill other Player :  ") died=$(line $p "^Player Rank :  ")
  [[ -n $saw && (-z $died || $saw -lt $died) ]] && survivor=$p
done
[[ -n $survivor ]] || show "neither process saw the other killed"
killed=b
[[ $survivor == b ]] && killed=a
grep -q "^Player Rank :  " "$logs/$killed.log" || show "the other was not killed on its own screen"
(($(summary $survivor kills) >= 1)) || show "the survivor counted no kill"
(($(summary $survivor bots) > 0)) || show "no bots in the room"
[[ $(summary $killed result) == lost ]] || show "the killed one's result: $(summary $killed result)"
echo "rooms match: ok ($survivor survived with $(summary $survivor kills) kills)"
