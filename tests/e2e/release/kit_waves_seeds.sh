#!/usr/bin/env bash
# The wave arena's four waves at other seeds than the default one: each run clears them
# without the hero dying (no rocket or grenade fired into a wall at arm's length) and
# ends on the scene the arena leads to; an empty magazine's message is logged once per
# time it shows, not every frame the trigger is held.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
for seed in 2 6 12 18 23 31 57; do
  rm -rf "${data:?}"/*
  out=$("$bin" kit --scene KitWaveArena --seed "$seed" --seconds 400 --data-dir "$data")
  [ "$(stat stop)" = quit ] || fail "seed $seed: the arena was not won within 400 s of game time"
  [ "$(stat kit_waves)" = 4 ] || fail "seed $seed: kit_waves $(stat kit_waves)"
  [ "$(stat scene)" = KitTestScene ] || fail "seed $seed: the run did not end on the scene the arena leads to"
  [ "$(stat kit_deaths)" = 0 ] || fail "seed $seed: the hero died: $(grep -m1 '^WeAreDead' <<<"$out")"
  (( $(grep -cx "HUD: YOU NEED AMMO!" <<<"$out") <= 20 )) || fail "seed $seed: the ammunition message floods the log"
done
echo "kit waves at several seeds: ok"
