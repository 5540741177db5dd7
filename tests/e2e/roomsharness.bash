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
# A run stopped from outside (the suite's time limit, Ctrl-C) takes its processes with it.
trap 'exit 143' TERM
trap 'exit 130' INT
# The value of key $2 in the summary line that ends process $1's log.
summary() { tail -n 1 "$logs/$1.log" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# Fails with the reason and the end of every process's log.
show() { out=$(for f in "$logs"/*.log; do echo "--- ${f##*/}"; tail -n 18 "$f"; done); fail "$1"; }
"$bin" rooms-server --port "$port" --bind 127.0.0.1 >"$logs/server.log" 2>&1 &
pids+=($!)
disown $!  # killed on exit without a word from the shell
await "$logs/server.log" 10 "listening on UDP port $port on 127.0.0.1" || show "the server did not start"
# Starts the caller's `play SEED FOLDER` once for each FOLDER after the first seed $1,
# the seeds counting up from it: each once the ones before it have their room, and waits
# until it is in that room too. Each one's process id is in the variable of its
# folder's name, its log in $logs/FOLDER.log.
in_one_room() {
  local seed=$1 n=0 name
  shift
  for name in "$@"; do
    mkdir -p "$data/$name"
    play $((seed + n)) "$name" >"$logs/$name.log" 2>&1 &
    printf -v "$name" %s $!
    pids+=($!)
    n=$((n + 1))
    if ((n == 1)); then
      await "$logs/$name.log" 90 "^joined room " || show "process $name joined no room"
    else
      await "$logs/$name.log" 90 "^joined room .* with $n players$" || show "process $name did not join the room of the ones before"
    fi
  done
}
# Processes a (seed 1) and b (seed 2) in one room: their process ids are $a and $b.
two_in_one_room() { in_one_room 1 a b; }
