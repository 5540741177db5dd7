#!/usr/bin/env bash
# A rooms server and two game processes on loopback: both in one room, then one killed
# mid-wait while the other plays on with the count back to one, into its drop.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
source "$(dirname "${BASH_SOURCE[0]}")/roomsharness.bash"
play() { exec "$bin" play --mode online --world 1 --realtime --seconds 250 --rooms "127.0.0.1:$port" --seed "$1" --data-dir "$data/$2"; }
two_in_one_room
room_a=$(sed -n 's/^joined room \([^ ]*\) .*/\1/p' "$logs/a.log")
room_b=$(sed -n 's/^joined room \([^ ]*\) .*/\1/p' "$logs/b.log")
[[ -n $room_a && $room_a == "$room_b" ]] || show "rooms differ: '$room_a' and '$room_b'"
await "$logs/a.log" 10 "^player entered: " || show "the first process did not see the second enter"
await "$logs/server.log" 10 "room $room_a players=2 " || show "the server did not count two players"

kill -9 "$a"
await "$logs/b.log" 30 "^player left: " || show "the survivor did not see the other leave"
await "$logs/server.log" 30 "room $room_a players=1 " || show "the server's count did not go back to one"
# The match itself plays in real time: once the survivor's drop has started, it is
# stopped as a player would close the game.
await "$logs/b.log" 200 "^the flight starts at drop point [0-9]+$" || show "the survivor's drop did not start"
kill -TERM "$b"
code=0
wait_at_most 60 "$b" || code=$?
[[ $code == 143 ]] || show "the survivor ended with $code, not 143"
out=$(cat "$logs/b.log")
[[ $(stat stop) == signal && $(stat mode) == online && $(stat room) == "$room_a" ]] || fail "summary: $(tail -n 1 <<<"$out")"
[[ $(stat players) == 1 ]] || fail "players at the end: $(stat players)"
echo "rooms server: ok"
