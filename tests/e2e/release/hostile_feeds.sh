#!/usr/bin/env bash
# A hostile feed server cannot swell or hang a run: 200,000 header lines of 1 KB, a
# menu ad and ten more-games images of nearly 4 MB each, a body dripped a byte a
# second, redirects to another host. Each run ends, says what the feeds gave, and
# stays under 64 MB resident (the release build; the sanitizers' own memory would
# hide the bound).
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
log=$(mktemp)
python3 "$(dirname "${BASH_SOURCE[0]}")/../hostilefeeds.py" >"$log" &
server=$!
trap 'rm -rf "$data" "$log"; kill "$server" 2>/dev/null' EXIT
await "$log" 60 '^[0-9]+$' "$server" || { out=$(cat "$log"); fail "the feed server did not start"; }
port=$(head -n 1 "$log")

# Runs the program and prints its largest resident size in KB on the last line.
peak() {
  python3 -c 'import resource, subprocess, sys
code = subprocess.run(sys.argv[1:]).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
sys.exit(code)' "$@"
}

declare -A expect=([flood]=failed [big]=applied [drip-body]=failed [away]=failed)
for mode in flood big drip-body away; do
  # Into the level, so the images are held while a level runs.
  all=$(peak timeout 300 "$bin" play --feeds "http://127.0.0.1:$port/$mode/" --seconds 100 --data-dir "$data") ||
    fail "$mode: the run did not end"
  kb=$(tail -n 1 <<<"$all")
  out=$(sed '$d' <<<"$all")
  [[ $(stat feeds) == "${expect[$mode]}" ]] || fail "$mode: feeds=$(stat feeds)"
  (( kb < 64 * 1024 )) || fail "$mode: $kb KB resident"
  echo "$mode: feeds=$(stat feeds), $kb KB"
done
grep -q -- "failed: redirect to another host refused" <<<"$out" || fail "away: the redirect was not refused"
echo "hostile feeds: ok"
