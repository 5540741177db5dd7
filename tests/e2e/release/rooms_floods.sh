#!/usr/bin/env bash
# A rooms server under the floods of a hostile player, from our own flood client on
# loopback: a thousand joins and leaves into a room at its caps; ten members that read
# every 1.5 s beside ten that talk; 2,000 connections from 64 addresses, each making a
# room and filling it. After each the server stays under 64 MB resident (the release
# build; the sanitizers' own memory would hide the bound), its log within its rate, and
# it still serves a new player.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
flood=${2:-}
release_runner "$flood"
port=$(free_udp_port)
log=$(mktemp)
"$bin" rooms-server --port "$port" --bind 127.0.0.1 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$data" "$log"' EXIT
await "$log" 60 "listening on UDP port $port on 127\.0\.0\.1 \(at most 32 connections from one address\)" "$server" ||
  { out=$(cat "$log"); fail "the server did not start"; }
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$server/status"; }

for mode in replay slow rooms; do
  before=$(wc -l <"$log")
  start=$SECONDS
  said=$(timeout 120 "$flood" "$mode" "$port") || { out=$(tail -n 40 "$log"); fail "$mode: the flood client failed: $said"; }
  seconds=$((SECONDS - start + 1))
  lines=$(($(wc -l <"$log") - before))
  rss=$(kb VmRSS) hwm=$(kb VmHWM)
  echo "$said; server: VmRSS ${rss} kB, VmHWM ${hwm} kB, $lines log lines in ${seconds} s"
  out=$(tail -n 40 "$log")
  ((hwm < 64 * 1024)) || fail "$mode: the server reached $hwm kB"
  # 40 lines a second of refusals and drops, a report of 21 lines, and a line of the count.
  ((lines <= seconds * 70)) || fail "$mode: $lines log lines in $seconds s"
  "$flood" probe "$port" >/dev/null || fail "$mode: the server no longer serves a new player"
  # The rooms that came after the others' state found the service full (the log may
  # hold those lines back behind the refused objects).
  [[ $mode != rooms ]] || grep -qE ", [1-9][0-9]* refused$" <<<"$said" || fail "rooms: no room was refused"
done
grep -q "rooms: dropped peer [0-9]*: more than 768 KB waiting for it" "$log" || { out=$(cat "$log"); fail "no slow reader was dropped"; }
grep -q "rooms: refused a request from peer [0-9]*: joins faster than a peer may join" "$log" ||
  { out=$(cat "$log"); fail "no join was refused"; }
grep -qE "^rooms-server: [0-9]+ rooms, [0-9]+ players \([0-9]+ rooms not listed\)$" "$log" ||
  { out=$(cat "$log"); fail "no report of the totals"; }
# Started in the background, the server ignores SIGINT as such jobs do; TERM stops it.
kill -TERM "$server"
wait_at_most 60 "$server" || fail "the server did not stop cleanly"
echo "rooms floods: ok"
