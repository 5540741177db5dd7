#!/usr/bin/env bash
# One seed, one run: the solo road, an online match with bots (embedded rooms) and each
# kit road, each played three times at one seed: from a short data-folder path with a
# small environment, from a long path with a large one, and beside busy loops that load
# every core. Their logs (wall times and frame costs left out, the data folder's path
# and the feed server's port made neutral) and the state they stored must match.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner

declare -A roads=(
  [solo]="play --seed 11"
  [online]="play --mode online --world 1 --seed 11"
  [kit_tour]="kit --seed 11"
  [kit_race]="kit --scene KitRace --seed 11"
  [kit_waves]="kit --scene KitWaveArena --seed 11"
  [kit_heliport]="kit --scene KitHeliport --seed 11"
  [kit_bike]="kit --scene KitBikeTrack --seed 11"
  [kit_airstrip]="kit --scene KitAirstrip --seed 11"
  [kit_city]="kit --scene KitCity --seed 11 --seconds 300"
)

short="$data/s"
long="$data/a-data-folder-whose-path-is-much-longer-than-the-others-so-every-string-built-from-it-moves-the-heap/x"
mkdir -p "$short" "$long"
big_env=()
for i in $(seq 1 200); do big_env+=("IQ_PADDING_$i=$(head -c $((i * 37)) /dev/zero | tr '\0' 'p')"); done

# Busy loops on every core for as long as the loaded runs take; killed by their ids.
loops=()
stop_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null || true; done
  loops=()
}
trap 'stop_loops; rm -rf "$data"' EXIT

# One play of a road into $dir/<road>: its log made neutral, then what it stored.
play() {
  local road=$1 dir=$2/$1
  shift 2
  mkdir -p "$dir/data"
  # shellcheck disable=SC2086
  "$@" "$bin" ${roads[$road]} --data-dir "$dir/data" >"$dir/log" 2>&1 || echo "exit code $?" >>"$dir/log"
  {
    sed -E -e "s#$dir/data#DATA#g" -e "s#127\.0\.0\.1:[0-9]+#127.0.0.1:PORT#g" \
      -e "s#[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z#WALLCLOCK#g" \
      -e 's/ (wall_ms|frame_us_mean|frame_us_worst)=[0-9]+//g' "$dir/log"
    "$bin" prefs list --data-dir "$dir/data" | sed -E "s#[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z#WALLCLOCK#g"
    (cd "$dir/data" && find . -type f ! -name ironquake.lock ! -name 'prefs.sqlite3*' -print0 | sort -z |
      xargs -0 -r sha256sum)
  } >"$dir/seen"
}

# Every road at once, in one way of playing; the runs' order on the machine is its own.
play_all() {
  local into=$1
  shift
  local pids=()
  for road in "${!roads[@]}"; do
    play "$road" "$into" "$@" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
}

play_all "$short" env -i PATH="$PATH" HOME="$HOME"
play_all "$long" env "${big_env[@]}"
loaded="$data/l"
mkdir -p "$loaded"
for _ in $(seq 1 "$(($(nproc) < 8 ? $(nproc) : 8))"); do
  (while :; do :; done) &
  loops+=($!)
done
play_all "$loaded" env
stop_loops

failed=0
for road in "${!roads[@]}"; do
  out=$(cat "$short/$road/log")
  grep -q '^summary: ' "$short/$road/log" || fail "$road did not finish: no summary line"
  for other in "$long" "$loaded"; do
    if ! cmp -s "$short/$road/seen" "$other/$road/seen"; then
      echo "FAIL: $road differs between $short and $other:"
      diff "$short/$road/seen" "$other/$road/seen" | head -n 20
      failed=1
    fi
  done
done
((failed == 0)) || exit 1
echo "determinism: ok (${#roads[@]} roads, three plays each)"
