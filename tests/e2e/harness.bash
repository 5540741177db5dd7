# What the end-to-end scripts share (sourced, not run as a test): the program's path
# as $bin, a fresh data folder as $data removed on exit, and helpers over a run's
# output kept in $out.
set -euo pipefail
bin=${1:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=""
# Fails the script with the reason and the end of the run's output.
fail() { echo "FAIL: $1 (E2E_SEED=$e2e_seed plays the same picks)"; grep -v "Exists in shooting" <<<"$out" | tail -n 80; exit 1; }
# The scenes the run loaded, in order.
scenes() { grep -o -- '------- OnSceneLoaded [^ ]*' <<<"$out" | awk '{print $3}' | paste -sd' ' -; }
# A stored preference of the data folder.
pref() { "$bin" prefs get "$1" --data-dir "$data"; }
# A value of the run's closing summary line.
stat() { tail -n 1 <<<"$out" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
# The taps of a first online visit, from the welcome gift to the name page at 18 s.
to_name_page() { printf '%s\n' "3 click ClaimBtn" "13 click MenuAdCloseBtn" "14 click OnlineBtn" "16 click CharGunsBtn" "18 click GunPlayBtn"; }
# A long run plays the release runner, and the programs given: without one of them the
# run is skipped, and fails in CI.
release_runner() {
  local f
  for f in "$bin" "$@"; do
    [[ -x $f ]] && continue
    echo "no program at '$f': cmake --preset release && cmake --build --preset release --target ironquake"
    [[ -n ${CI:-} ]] && exit 1
    exit 77  # skipped outside CI
  done
}
# A UDP port of 127.0.0.1 that the system has just handed out and taken back.
free_udp_port() {
  python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# Waits at most $2 seconds until file $1 has a line matching $3; false at once when
# process $4 (if given) has ended without one.
await() {
  local until=$((SECONDS + $2))
  until grep -qE -- "$3" "$1" 2>/dev/null; do
    if [[ -n ${4:-} ]] && ! kill -0 "$4" 2>/dev/null; then
      grep -qE -- "$3" "$1" 2>/dev/null
      return
    fi
    ((SECONDS < until)) || return 1
    sleep 0.05
  done
}
# Waits at most $1 seconds for the started process $2 to end; then kills it (status
# 124). Returns the process's status.
wait_at_most() {
  local until=$((SECONDS + $1))
  while kill -0 "$2" 2>/dev/null && ((SECONDS < until)); do sleep 0.1; done
  kill -0 "$2" 2>/dev/null && { kill -9 "$2"; wait "$2" 2>/dev/null || true; return 124; }
  wait "$2"
}
# The random picks of a run (a moment to kill, a step) come from a seed a failure
# shows, so a failing pick can be played again with E2E_SEED.
e2e_seed=${E2E_SEED:-$((SRANDOM % 32768))}
RANDOM=$e2e_seed
