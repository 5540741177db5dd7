#!/usr/bin/env bash
# Three game processes in one room of a rooms server, twice. The master is killed while
# it places a landed bot, then at a random moment of the fight; each time the new master
# takes over every bot, whatever its state, and both survivors reach a result and go
# home well before their time cap.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
source "$(dirname "${BASH_SOURCE[0]}")/../roomsharness.bash"
cap=600  # seconds of play a process may run; a match that never ends runs into it (a busy machine slows a match)
play() { exec "$bin" play --mode online --world 1 --realtime --seconds "$cap" --rooms "127.0.0.1:$port" --seed "$1" --data-dir "$data/$2"; }
# One match; $1 is the master's line after which it is killed, $2 seconds after it.
match() {
  in_one_room 1 a b c
  await "$logs/a.log" 300 "$1" || show "the master never logged '$1'"
  # The kill comes at that moment, or sooner once a survivor has left the room, so the
  # other is most likely still there to take over.
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q "^left the room" "$logs/b.log" "$logs/c.log" 2>/dev/null && break
    sleep 0.1
  done
  gone=$( (grep -l "^left the room" "$logs/b.log" "$logs/c.log" 2>/dev/null || true) | wc -l)
  kill -9 "$a" 2>/dev/null || true  # it may have reached its own result and gone already
  for p in b c; do
    wait "${!p}" || show "process $p failed"
    [[ $(summary $p stop) == quit && $(summary $p scene) == Menu ]] || show "process $p ended in $(summary $p scene)"
    [[ $(summary $p result) == won || $(summary $p result) == lost ]] || show "process $p reached no result"
  done
  # Both survivors out of the room before the kill: nobody was left to take over.
  ((gone == 2)) || grep -q "^this client is the master now" "$logs/b.log" "$logs/c.log" ||
    show "no survivor took over as master"
  echo "the master left $2 s after '$1': b $(summary b result), c $(summary c result)"
}
match "^Mobj " 0
match "^the flight starts at drop point " $((RANDOM % 40))
echo "online master leaves: ok"
