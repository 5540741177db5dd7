#!/usr/bin/env bash
# SIGINT, SIGTERM or SIGHUP in the middle of a run ends it at the end of the frame: the
# saves still queued reach the disk, one summary line says stop=signal, and the exit
# code names the signal (130, 143, 129). A kit city run is stopped once its first
# mission is paid, a paced play run once it has reached the menu.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
log="$data/run.log"

# Starts "$@" with its output in $log, waits (at most 1200 s of wall time) for a line
# matching $line, then sends signal $sig; the run's exit code (within 60 s) ends up in $rc.
stop_at() {
  local sig=$1 line=$2 pid
  shift 2
  # The run starts with the three at their default, as from a terminal, whatever this
  # script was started with: a background job of a shell ignores SIGINT, nohup SIGHUP,
  # and a run keeps what it was started with ignored.
  env --default-signal=INT,TERM,HUP "$@" >"$log" 2>&1 &
  pid=$!
  if ! await "$log" 1200 "$line" "$pid"; then
    out=$(cat "$log")
    kill -0 "$pid" 2>/dev/null || fail "the run ended before \"$line\""
    kill -9 "$pid"
    fail "no \"$line\" within 1200 s"
  fi
  kill "-$sig" "$pid"
  rc=0
  wait_at_most 60 "$pid" || rc=$?
  out=$(cat "$log")
}
# Exactly one summary, the last line, and it says the signal stopped the run.
one_signal_summary() {
  [[ $(grep -c '^summary: ' "$log") == 1 ]] || fail "$1: $(grep -c '^summary: ' "$log") summary lines"
  [[ $(tail -n 1 "$log") == summary:* ]] || fail "$1: the summary is not the last line"
  [[ $(stat stop) == signal ]] || fail "$1: stop=$(stat stop)"
  [[ $(stat saved) == yes ]] || fail "$1: saved=$(stat saved)"
}

# The kit: the city's missions save the money and the mission file as they are paid.
stop_at INT '^City missions: Mission_1 paid ' "$bin" kit --scene KitCity --seconds 400 --data-dir "$data"
[[ $rc == 130 ]] || fail "kit after SIGINT: exit code $rc"
one_signal_summary kit
[[ $(stat scene) == KitCity ]] || fail "the kit run did not stop in the city: $(stat scene)"
money=$(sed -n 1p "$data/____SaveGames.dat")
last=$(grep -E '^City missions: .*, money [0-9]+\$$' "$log" | tail -n 1 | sed -E 's/.*money ([0-9]+)\$$/\1/')
[[ $money == "$(stat kit_money)" ]] || fail "the save game holds $money\$, the summary says $(stat kit_money)\$"
((money >= last && last >= 500)) || fail "the save game holds $money\$, the purse was $last\$ at the last payment"
grep -qx "Mission_1 = 0" "$data/_Missions.dat" || fail "the mission file does not mark Mission_1 done"
(($(stat missions_done) >= 1)) || fail "missions_done=$(stat missions_done)"

# A paced play run, waiting for its next frame when the signal comes (SIGTERM, and
# SIGHUP as from a closed terminal): the welcome gift and the session are in the store.
for case in TERM:143 HUP:129; do
  sig=${case%:*}
  mkdir "$data/play-$sig"
  stop_at "$sig" '------- OnSceneLoaded Menu( |$)' "$bin" play --realtime --seconds 600 --data-dir "$data/play-$sig"
  [[ $rc == "${case#*:}" ]] || fail "play after SIG$sig: exit code $rc"
  one_signal_summary "play after SIG$sig"
  for want in "SessionCount 1" "IsGotWelcomeGift true" "TotalcashNewIronquake 1000"; do
    got=$("$bin" prefs get "${want% *}" --data-dir "$data/play-$sig")
    [[ $got == "${want#* }" ]] || fail "after SIG$sig, stored ${want% *}: $got, expected ${want#* }"
  done
done
echo "stop signal: ok"
