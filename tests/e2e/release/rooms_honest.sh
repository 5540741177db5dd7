#!/usr/bin/env bash
# Honest game processes on loopback in one room of a rooms server with the bots, three
# and then two: each plays its whole match to a result and goes home to the menu. None
# of them refuses a word of another (a hit on a bot, a player or a bot's death) nor warns
# of one; and some such words were taken (a bot down or a body killed on them), so the
# words did flow.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
source "$(dirname "${BASH_SOURCE[0]}")/../roomsharness.bash"
cap=420  # seconds of play a process may run (a match takes about 3 minutes); one that never ends runs into it
play() { exec "$bin" play --mode online --world 1 --realtime --seconds "$cap" --rooms "127.0.0.1:$port" --seed "$1" --data-dir "$data/$2"; }
# A warning of a process that names a member: a call of its refused, or any other word of it.
refused='^warning: .*player [0-9]+ \('
faults=""  # what each match found wrong, told once both have played
taken=0    # words of a member that took a bot down or killed a body, over both matches
# The number of the first line of process $1's log that matches $2; empty if none.
line() { grep -n -m 1 -- "$2" "$logs/$1.log" | cut -d: -f1 || true; }
# One match of the processes named after the first seed $1.
honest_match() {
  local seed=$1 p
  shift
  in_one_room "$seed" "$@"
  local until=$((SECONDS + cap + 180))  # both matches within the suite's limit, also on a busy machine
  for p in "$@"; do
    wait_at_most $((until - SECONDS)) "${!p}" || show "process $p failed"
  done
  local refusals=$logs/refusals.$# downed=0 killed=0 said="" died master
  : >"$refusals"
  for p in "$@"; do
    # A match whose members cannot hurt each other may never end: it runs into the cap.
    [[ $(summary $p stop) == quit && $(summary $p scene) == Menu ]] ||
      faults+="$# processes: $p stopped by '$(summary $p stop)' in $(summary $p scene)"$'\n'
    [[ $(summary $p result) =~ ^(won|lost)$ ]] || faults+="$# processes: $p reached no result"$'\n'
    (($(grep -c "^another player's body: " "$logs/$p.log") >= $# - 1)) || faults+="$# processes: $p did not see every other body"$'\n'
    { grep -E -- "$refused" "$logs/$p.log" || true; } | sed "s/^/$p: /" >>"$refusals"
    # A bot the match's master let go down on another member's word.
    downed=$((downed + $(grep -c " went down by a hit of player [0-9]" "$logs/$p.log" || true)))
    # A body dead while another ran the bots: the words of the bots' runner or of a member
    # killed it. The first process made the room, so it is the master until it goes.
    died=$(line $p "^Player Rank :  ") master=$(line $p "^this client is the master now")
    if [[ -n $died && $p != "$1" && (-z $master || $master -gt $died) ]]; then killed=$((killed + 1)); fi
    said+=" $p: $(summary $p result), $(grep -c "^True KILLED  B " "$logs/$p.log" || true) bots shot;"
  done
  local n
  n=$(wc -l <"$refusals")
  taken=$((taken + downed + killed))
  echo "$# honest processes:$said $downed bots down and $killed bodies killed on a member's word, $n words of a member refused"
  # Each refusal counted by the process that refused, the sender, the call and the reason.
  ((n == 0)) || faults+="$# processes, $n words of another member refused:"$'\n'$(
    sed -E 's/^([a-z]+): warning: (.*player [0-9]+) \([^)]*\)/\1: \2/' "$refusals" | sort | uniq -c | sort -rn)$'\n'
}
# Seeds 3 to 7 wait in the waiting area both over the map's ground and beside it, where a
# body falls until its drop.
honest_match 3 a b c
honest_match 6 d e
((taken > 0)) || faults+="no bot went down and no body was killed on a member's word: no word of a member was told and taken"$'\n'
out=$faults
[[ -z $faults ]] || fail "honest members' words were refused, or none was taken"
echo "rooms honest: ok"
