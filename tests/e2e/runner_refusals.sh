#!/usr/bin/env bash
# Options that could never end a run, or point it where it cannot write, are refused
# before it starts, with the reason and a non-zero exit; a paused game still ends.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
mkdir -p "$data/folder"
# option | a part of the reason
cases=(
  "--frames -1|--frames: must be a whole number"
  "--seconds nan|--seconds: must be a number of seconds"
  "--seconds inf|--seconds: must be a number of seconds"
  "--seconds 1e300|--seconds: must be a number of seconds"
  "--seconds -1|--seconds: must be a number of seconds"
  "--seed -1|--seed: must be a whole number"
  "--seed 18446744073709551616|--seed: must be a whole number"
  "--until-scene Nowhere|--until-scene: no scene \"Nowhere\"; the known scenes are"
  "--input $data/folder|is a folder, not a file of input"
  "--log $data/folder|is a folder, not a log file"
  "--log $data/missing/run.log|does not exist"
  "--autopilot maybe|--autopilot: maybe not in {on,off}"
)
# Refused options of one command alone.
declare -A own=(
  [play]="--scene Nowhere|--scene: no scene \"Nowhere\"
--rooms nowhere|--rooms: expected HOST:PORT
--world 4|--world: Value 4 not in range 1 to 3"
  [kit]="--scene Nope|--scene: no kit scene named 'Nope'"
  [demo]=""
)
for sub in play demo kit; do
  mapfile -t extra <<<"${own[$sub]}"
  for c in "${cases[@]}" "${extra[@]}"; do
    [[ -n $c ]] || continue
    opt=${c%%|*} reason=${c#*|}
    # A refused option touches nothing on disk: no data folder, lock or store appears.
    dir="$data/refused-$sub"
    # shellcheck disable=SC2086
    if out=$("$bin" $sub $opt --frames 1 --data-dir "$dir" 2>&1); then fail "$sub $opt was accepted"; fi
    grep -qF -- "$reason" <<<"$out" || fail "$sub $opt: no reason \"$reason\""
    [[ ! -e $dir ]] || fail "$sub $opt: the refused run made its data folder ($(ls -A "$dir" | paste -sd' ' -))"
  done
  if out=$("$bin" $sub --frames 1 --data-dir "" 2>&1); then fail "$sub accepted an empty --data-dir"; fi
  grep -qF -- "--data-dir: must not be empty" <<<"$out" || fail "$sub --data-dir \"\": no reason"
done
[[ ! -e "$data/missing" ]] || fail "a refused --log created its folder"

# The known scenes are listed by name.
out=$("$bin" demo --until-scene Nowhere --data-dir "$data/run" 2>&1) && fail "unknown scene accepted"
grep -qF "the known scenes are Demo_Start, Demo_Field" <<<"$out" || fail "known scenes not listed"
out=$("$bin" play --scene Nowhere --frames 1 --data-dir "$data/run" 2>&1) && fail "unknown start scene accepted"
grep -qF -- "--scene: no scene \"Nowhere\"; the known scenes are 0_AdManager" <<<"$out" || fail "unknown start scene: no reason"

# A script that pauses the game: the limit counts frames, so the run ends on time.
echo "20 click Pausebutton" >"$data/pause.txt"
out=$(timeout 90 "$bin" play --input "$data/pause.txt" --seconds 25 --data-dir "$data/run") || fail "paused run did not end"
[[ $(stat stop) == seconds && $(stat frames) == 1500 ]] || fail "paused run stopped at $(stat frames) frames"
[[ $(stat game_seconds) == 20.000 ]] || fail "the game was not paused (game_seconds=$(stat game_seconds))"
echo "runner refusals: ok"
