#!/usr/bin/env bash
# A rooms server under crowds that each keep within a peer's budgets, from our own flood
# client on loopback addresses 127.0.0.2 to .31: 64 talkers beside 96 members that read
# every 1.5 s; 600 members from 30 addresses talking in rooms of 20; 600 such members
# that read every 1.5 s, in rooms of their own beside a room that reads as it hears; one
# address reconnecting ten times to join a room at its caps. Under each, a server of its
# own stays under 64 MB resident as a whole (the release build), gives back what the
# crowd held once it has gone, the crowd's own rooms wait while a room that keeps up
# keeps every call, and one address gets no more joins by reconnecting than its budget
# allows.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
flood=${2:-}
release_runner "$flood"
log=$(mktemp)
server=""
trap '[[ -z $server ]] || kill "$server" 2>/dev/null || true; rm -rf "$data" "$log"' EXIT
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$server/status"; }

for mode in crowd many apart churn; do
  port=$(free_udp_port)
  "$bin" rooms-server --port "$port" --bind 127.0.0.1 >"$log" 2>&1 &
  server=$!
  await "$log" 60 "listening on UDP port $port on 127\.0\.0\.1" "$server" || { out=$(cat "$log"); fail "$mode: the server did not start"; }
  start_rss=$(kb VmRSS)
  start=$SECONDS
  said=$(timeout 150 "$flood" "$mode" "$port") || { out=$(tail -n 40 "$log"); fail "$mode: the flood client failed: $said"; }
  seconds=$((SECONDS - start))
  hwm=$(kb VmHWM)
  # Once the crowd has gone (its rooms with it) the server hands its memory back within
  # a few seconds.
  # (The first report, before the crowd came, said so too.)
  until=$((SECONDS + 30))
  until (($(grep -c "^rooms-server: no rooms$" "$log") >= 2)); do
    ((SECONDS < until)) || { out=$(tail -n 40 "$log"); fail "$mode: the crowd's rooms stayed"; }
    sleep 0.1
  done
  left=$(kb VmRSS)
  for _ in $(seq 1 100); do
    ((left < start_rss + 8 * 1024)) && break
    sleep 0.1
    left=$(kb VmRSS)
  done
  echo "$said; server: VmHWM ${hwm} kB, VmRSS ${left} kB once they left (${start_rss} kB at the start), ${seconds} s"
  out=$(tail -n 40 "$log")
  ((hwm < 64 * 1024)) || fail "$mode: the server reached $hwm kB"
  ((left < start_rss + 8 * 1024)) || fail "$mode: the server kept $left kB after the crowd left"
  "$flood" probe "$port" >/dev/null || fail "$mode: the server no longer serves a new player"
  case $mode in
    crowd | many | apart)
      # Near the budget over all peers the talk waited: its calls were refused.
      grep -q "a call to many while the service holds much for its readers" "$log" ||
        { out=$(cat "$log"); fail "$mode: no call was refused for the budget over all peers"; }
      # Not those of a room whose members keep up.
      [[ $mode != apart || $said == *"20 of 20 honest members heard every call"* ]] ||
        { out=$(tail -n 40 "$log"); fail "apart: a room that keeps up lost calls to the crowd's waiting"; } ;;
    churn)
      # An address has 2 MB of joins saved up and earns 64 KB a second: that many joins
      # of the room's size (what a join is heard as, give or take a tenth), and one more
      # begun on credit. A fresh budget a connection gave each of the ten about four.
      read -r n secs per < <(sed -n 's/.* \([0-9]*\) joins over 10 connections in \([0-9]*\) s, \([0-9]*\) KB heard a join$/\1 \2 \3/p' <<<"$said")
      [[ -n ${per:-} && $per -gt 0 ]] || fail "churn: no joins at all: $said"
      allowed=$(((2048 + 64 * secs) * 11 / 10 / per + 1))
      ((n <= allowed)) || fail "churn: $n joins where the address's budget allows $allowed"
      grep -q "rooms: refused a request from peer [0-9]*: joins faster than one address may join" "$log" ||
        { out=$(cat "$log"); fail "churn: no join was refused for the address"; } ;;
  esac
  kill -TERM "$server"
  wait_at_most 60 "$server" || fail "$mode: the server did not stop cleanly"
  server=""
done
echo "rooms crowds: ok"
