#!/usr/bin/env bash
# A run given no limit stops after the minute its --help states, unless the autopilot
# plays a road that ends the run by itself; every play run's summary says how its
# feeds went, whatever scene it starts in.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
# The limit --help gives a run without --frames, in seconds.
help_limit() { "$bin" "$@" --help | grep -o -- 'default without --frames: [0-9]*' | awk '{print $NF}'; }
for sub in play demo kit; do
  [[ $(help_limit $sub) == 60 ]] || fail "$sub --help: default limit '$(help_limit $sub)'"
done
grep -qF -- "900 while the autopilot plays a level" <<<"$("$bin" play --help)" || fail "play --help: no level limit"
grep -qF -- "600 for the tour, 300 for one --scene" <<<"$("$bin" kit --help)" || fail "kit --help: no tour limits"
minute_frames=$(($(help_limit play) * 60))

# Runs nobody plays to an end: a scene of the game off the level's road, the demo, a
# kit run without its autopilot. command and options | the scene it ends in
idle=(
  "play --scene Login_scene|Login_scene"
  "play --scene MenuSample|MenuSample"
  "play --scene LevelSelectionSample|LevelSelectionSample"
  "play --scene UpgradeSample|UpgradeSample"
  "play --scene InGameSample|InGameSample"
  "play --scene AdsCheckPage|AdsCheckPage"
  "play --scene WeaponRig|WeaponRig"
  "play --scene RigOrbitRange|RigOrbitRange"
  "demo|Demo_Field"
  "kit --autopilot off|KitMenu"
)
for c in "${idle[@]}"; do
  args=${c%%|*} scene=${c#*|}
  # shellcheck disable=SC2086
  out=$("$bin" $args --data-dir "$data/${args// /_}")
  [[ $(stat stop) == seconds && $(stat frames) == "$minute_frames" ]] ||
    fail "$args: stopped by $(stat stop) after $(stat frames) frames, not the $minute_frames of --help"
  [[ $(stat scene) == "$scene" ]] || fail "$args: ended in $(stat scene)"
  [[ $args != play* || -n $(stat feeds) ]] || fail "$args: no feeds= in the summary"
done

# Every play run reports its feeds: read to their end, or not. options | feeds=
feeds=(
  "--frames 0|unread"
  "--frames 1|unread"
  "--scene 1_Loader --frames 30|unread"
  "--scene Menu --frames 30|unread"
  "--scene 2-GamePlay --frames 30|unread"
  "--until-scene 1_Loader --seconds 20|applied"
  "--offline --until-scene 1_Loader --seconds 20|offline"
)
for c in "${feeds[@]}"; do
  args=${c%%|*} want=${c#*|}
  # shellcheck disable=SC2086
  out=$("$bin" play $args --data-dir "$data/feeds")
  [[ $(stat feeds) == "$want" ]] || fail "play $args: feeds=$(stat feeds), not $want"
done
echo "run limits: ok"
