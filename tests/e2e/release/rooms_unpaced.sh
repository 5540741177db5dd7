#!/usr/bin/env bash
# Two unpaced game processes against one rooms server: each says it is paced by the
# server, they meet in one room, play the match to its result and go home to the menu.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
source "$(dirname "${BASH_SOURCE[0]}")/../roomsharness.bash"
play() { exec "$bin" play --mode online --world 1 --rooms "127.0.0.1:$port" --seed "$1" --data-dir "$data/$2"; }
two_in_one_room
wait_at_most 900 "$a" || show "the first process failed"
wait_at_most 900 "$b" || show "the second process failed"
for p in a b; do
  grep -qx "rooms: a rooms server keeps wall time, so this run is paced in real time" "$logs/$p.log" ||
    show "process $p did not say it is paced"
  [[ $(summary $p stop) == quit && $(summary $p scene) == Menu ]] || show "process $p ended in $(summary $p scene)"
  [[ $(summary $p result) =~ ^(won|lost)$ ]] || show "process $p saw no result"
done
echo "rooms unpaced: ok"
