#!/usr/bin/env bash
# `kit --scene NAME --input F` plays the script in that scene from its start (booted
# through the scene connector, never by the kit menu), and its summary has every key
# the kit promises whoever plays, and the scene's own where a watcher can read them.
# Each row: the scene, then the keys its summary must hold beside the common ones.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
common="kit_scene kit_deaths kit_restarts config_writes sun_angle kit_shots kit_weapons_fired kit_bullet_times kit_pickups kit_explosions kit_waves kit_kills kit_hero_switches"
rows=(
  "KitRace|laps race_place top_speed_kph wrecks"
  "KitCity|traffic_cars pedestrians vehicle_entries kit_money missions_done subscenes_loaded"
  "KitTestScene|"
)
for row in "${rows[@]}"; do
  IFS='|' read -r scene keys <<<"$row"
  # The menu, had the run passed through it, would have stopped it at once.
  out=$("$bin" kit --scene "$scene" --input /dev/null --until-scene KitMenu --seconds 5 --data-dir "$data/$scene")
  [[ $(stat stop) == seconds && $(stat scene) == "$scene" ]] || fail "$scene: the script did not start in $scene"
  [[ $(stat kit_scene) == "$scene" ]] || fail "$scene: kit_scene=$(stat kit_scene)"
  for key in $common $keys; do
    [[ -n $(stat "$key") ]] || fail "$scene: no $key= in the summary"
  done
  echo "$scene: ok"
done
echo "kit scripted scene: ok"
