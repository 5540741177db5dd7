#!/usr/bin/env bash
# Honest game processes on loopback in one room of a rooms server with the bots, three
# and then two: each plays its whole match to a result and goes home to the menu. None
# of them refuses a word of another (a hit on a bot, a player or a bot's death) nor warns
# of one, and members' hits did take bots down, so the words did flow.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
source "$(dirname "${BASH_SOURCE[0]}")/../roomsharness.bash"
cap=600  # seconds of play a process may run; a match that never ends runs into it (a busy machine slows a match)
play() { exec "$bin" play --mode online --world 1 --realtime --seconds "$cap" --rooms "127.0.0.1:$port" --seed "$1" --data-dir "$data/$2"; }
# A warning of a process about a call of another member.
refused='^warning: .* from player [0-9]+ \(.*\) dropped: '
# One match of the processes named after the first seed $1.
honest_match() {
  local seed=$1 p
  shift
  in_one_room "$seed" "$@"
  local until=$((SECONDS + cap + 300))
  for p in "$@"; do
    wait_at_most $((until - SECONDS)) "${!p}" || show "process $p failed"
  done
  local refusals=$logs/refusals downed=0 said=""
  : >"$refusals"
  for p in "$@"; do
    [[ $(summary $p stop) == quit && $(summary $p scene) == Menu ]] || show "process $p ended in $(summary $p scene)"
    [[ $(summary $p result) =~ ^(won|lost)$ ]] || show "process $p reached no result"
    (($(grep -c "^another player's body: " "$logs/$p.log") >= $# - 1)) || show "process $p did not see every other body"
    { grep -E -- "$refused" "$logs/$p.log" || true; } | sed "s/^/$p: /" >>"$refusals"
    # A bot the match's master let go down on another member's word.
    downed=$((downed + $(grep -c " went down by a hit of player [0-9]" "$logs/$p.log" || true)))
    said+=" $p: $(summary $p result), $(grep -c "^True KILLED  B " "$logs/$p.log" || true) bots shot;"
  done
  # Each refusal counted by the process that refused, the sender, the call and the reason.
  out=$(sed -E 's/^([a-z]+): warning: (.*) \(.*\) dropped: /\1: \2 dropped: /' "$refusals" | sort | uniq -c | sort -rn)
  [[ -z $out ]] || fail "$# honest processes refused $(wc -l <"$refusals") words of another member"
  ((downed > 0)) || show "no bot went down by another member's word: no hit of a member was told and taken"
  echo "$# honest processes:$said $downed bots down on a member's word"
}
honest_match 3 a b c
honest_match 6 d e
echo "rooms honest: ok"
