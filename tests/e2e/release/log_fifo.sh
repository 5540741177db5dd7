#!/usr/bin/env bash
# --log naming a FIFO whose reader is already waiting, as `cat FIFO` in another terminal
# would be: the log alone opens it, once, so every run ends and its reader gets the
# whole log. Twenty short runs, each with a reader of its own that leaves at the first
# end of file.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
fifo="$data/log.fifo"
mkfifo "$fifo"

# Opens the FIFO before any writer (without waiting for one), says so in $2, then
# copies what comes to $3 until the first end of file; gives up after 60 s.
reader='
import os, select, sys
fifo, ready, got = sys.argv[1:]
fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
open(ready, "w").write("ready\n")
with open(got, "wb") as out:
    p = select.poll()
    p.register(fd, select.POLLIN)
    while True:
        if not p.poll(60000):
            sys.exit(3)
        try:
            chunk = os.read(fd, 65536)
        except BlockingIOError:
            continue
        if not chunk:
            break
        out.write(chunk)
'

# The same run's log in a file: as many lines as a reader must get.
mkdir "$data/file"
"$bin" play --frames 300 --offline --data-dir "$data/file" --log "$data/file.log" >/dev/null
lines=$(wc -l <"$data/file.log")
((lines > 3)) || fail "the log of a run to a file has $lines lines"

for i in $(seq 1 20); do
  mkdir "$data/run$i"
  python3 -c "$reader" "$fifo" "$data/ready$i" "$data/got$i" &
  rpid=$!
  await "$data/ready$i" 60 '^ready$' "$rpid" || fail "run $i: the reader did not start"
  "$bin" play --frames 300 --offline --data-dir "$data/run$i" --log "$fifo" >"$data/out$i" 2>&1 &
  pid=$!
  rc=0
  wait_at_most 60 "$pid" || rc=$?
  out=$(cat "$data/out$i")
  if [[ $rc != 0 ]]; then
    kill "$rpid" 2>/dev/null || true
    fail "run $i: exit code $rc (124: still waiting after 60 s; 141: its reader had left)"
  fi
  rrc=0
  wait_at_most 60 "$rpid" || rrc=$?
  [[ $rrc == 0 ]] || fail "run $i: the reader ended with $rrc"
  [[ $(stat stop) == frames ]] || fail "run $i: stop=$(stat stop)"
  [[ $(wc -l <"$data/got$i") == "$lines" ]] || fail "run $i: the reader got $(wc -l <"$data/got$i") lines of $lines"
done
echo "log fifo: ok"
