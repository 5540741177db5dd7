#!/usr/bin/env bash
# Fixed-seed runs hashed: the solo road (boot, gift, menus, level 1 to its result, home)
# and the kit's scene. Each hash covers the run's log (wall times and frame costs left
# out, the data folder's path made neutral) and the state it stored. Speed work must keep
# them; a change of behaviour updates them on purpose, in the same commit:
#   IQ_UPDATE_GOLDEN=1 ctest --preset debug -R golden
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
file="$(dirname "${BASH_SOURCE[0]}")/golden/runs.txt"

# The run's log as it reads on any machine and in any build: the data folder, the wall
# clock's dates and the loopback feed server's port made neutral, frame costs left out.
neutral() { sed -E -e "s#$1#DATA#g" -e "s#[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z#WALLCLOCK#g" -e "s#127\.0\.0\.1:[0-9]*#127.0.0.1:PORT#g" -e 's/ (wall_ms|frame_us_mean|frame_us_worst)=[0-9]*//g'; }

solo() {
  local dir="$data/solo"
  mkdir -p "$dir"
  "$bin" play --level 1 --seed 3 --data-dir "$dir" | neutral "$dir"
  "$bin" prefs list --data-dir "$dir" | neutral "$dir"
}

kit() {
  local dir="$data/kit"
  mkdir -p "$dir"
  "$bin" kit --seconds 10 --seed 3 --data-dir "$dir" | neutral "$dir"
  for f in "$dir"/*.dat; do echo "== $(basename "$f")"; cat "$f"; done
  "$bin" prefs list --data-dir "$dir" | neutral "$dir"
}

now=$(printf 'solo_road %s\nkit_scene %s\n' "$(solo | sha256sum | cut -d' ' -f1)" "$(kit | sha256sum | cut -d' ' -f1)")
if [[ ${IQ_UPDATE_GOLDEN:-} == 1 ]]; then
  printf '%s\n' "$now" > "$file"
  echo "golden values written to $file"
  exit 0
fi
[[ -f $file ]] || { echo "FAIL: no golden values; run IQ_UPDATE_GOLDEN=1 ctest --preset debug -R golden"; exit 1; }
while read -r run hash; do
  want=$(sed -n "s/^$run //p" "$file")
  [[ $hash == "$want" ]] || { out=""; fail "$run differs from its golden value ($hash, kept: ${want:-none}); if the change of behaviour is meant, IQ_UPDATE_GOLDEN=1 ctest --preset debug -R golden"; }
done <<<"$now"
echo "golden runs: ok"
