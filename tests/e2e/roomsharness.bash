# What the end-to-end runs of a rooms server and game processes share (sourced after
# harness.bash, not run as a test): a free port as $port, a log folder as $logs, the
# started processes in $pids (killed on exit), and a rooms server started on $port.
port=$(free_udp_port)
logs=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$logs" "$data"
}
trap cleanup EXIT
# The value of key $2 in the summary line that ends process $1's log.
summary() { tail -n 1 "$logs/$1.log" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# Fails with the reason and the end of every process's log.
show() { out=$(cat "$logs/a.log" "$logs/b.log" "$logs/server.log" 2>/dev/null || true); fail "$1"; }
"$bin" rooms-server --port "$port" --bind 127.0.0.1 >"$logs/server.log" 2>&1 &
pids+=($!)
disown $!  # killed on exit without a word from the shell
await "$logs/server.log" 10 "listening on UDP port $port on 127.0.0.1" || show "the server did not start"
mkdir -p "$data/a" "$data/b"
# Starts the caller's `play SEED FOLDER` as process a, then as process b once a has its
# room, and waits until b is in that room too; their process ids are $a and $b.
two_in_one_room() {
  play 1 a >"$logs/a.log" 2>&1 &
  a=$!
  pids+=($a)
  await "$logs/a.log" 90 "^joined room " || show "the first process joined no room"
  play 2 b >"$logs/b.log" 2>&1 &
  b=$!
  pids+=($b)
  await "$logs/b.log" 90 "^joined room .* with 2 players$" || show "the second process did not join the first one's room"
}
