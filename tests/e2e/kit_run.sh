#!/usr/bin/env bash
# `ironquake kit --scene KitTestScene` plays the kit tour's first road from a fresh
# folder: the menu, the demo level, pause and continue, one sensitivity change, every
# weapon fired at the targets (the bazooka until it runs dry) and bullet time, a deadly
# fall with the automatic restart, and back to the menu; it keeps its save files and its
# config file. The whole tour, which goes on to the race and the rides, plays on the
# release runner (release/kit_tour.sh).
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
config="$data/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt"
out=$("$bin" kit --scene KitTestScene --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the tour did not end by itself"
[ "$(stat scene)" = KitMenu ] || fail "the tour did not end in the menu"
[ "$(stat kit_scene)" = KitTestScene ] || fail "kit_scene"
[ "$(stat kit_deaths)" = 1 ] || fail "kit_deaths"
[ "$(stat kit_restarts)" = 1 ] || fail "kit_restarts"
[[ "$(stat sun_angle)" =~ ^6[0-9]\.[0-9]$ ]] || fail "sun_angle: the sun turns from 60 degrees in the restarted level"
[ "$(stat config_writes)" = 2 ] || fail "config_writes: one after reading, one for the slider"
[ "$(stat kit_weapons_fired)" = 6 ] || fail "kit_weapons_fired: the tour fires every weapon of the wheel"
[ "$(stat kit_shots)" -ge 20 ] || fail "kit_shots"
[ "$(stat kit_bullet_times)" = 1 ] || fail "kit_bullet_times"
[ "$(stat kit_pickups)" = 2 ] || fail "kit_pickups: the ammunition box and the medicament box on the walk to the pit"
[ "$(stat kit_explosions)" -ge 5 ] || fail "kit_explosions: the tour's grenade, the three mines it sets off and the barrel they set on fire"
grep -qx "HUD: YOU NEED AMMO!" <<<"$out" || fail "the bazooka was not run dry"
grep -q "^ContinueToGame$" <<<"$out" || fail "no continue"
grep -q "^BackToMenu$" <<<"$out" || fail "no way back"
[ -f "$config" ] || fail "no config file"
[ "$(wc -l < "$config")" -eq 221 ] || fail "config file is not 221 lines"
[ "$(sed -n 2p "$config")" = 1.5 ] || fail "the X sensitivity is not the slider's new value"
[ "$(sed -n 3p "$config")" = 0.25 ] || fail "the Y sensitivity changed"
[ -f "$data/_Missions.dat" ] || fail "no mission file"
[ "$(wc -l < "$data/____SaveGames.dat")" -eq 53 ] || fail "save game is not 53 lines"
# A plain reload of the level reads the files it wrote and changes nothing in them.
cp "$data/____SaveGames.dat" "$data/before"
out=$("$bin" kit --frames 200 --input /dev/null --data-dir "$data")
cmp -s "$data/before" "$data/____SaveGames.dat" || fail "save game changed on a plain reload"
# The game's scene list is not the kit's: play still boots the game.
out=$("$bin" play --frames 1 --data-dir "$data")
grep -q " scene=Kit" <<<"$(tail -n 1 <<<"$out")" && fail "play booted the kit"
echo "kit run: ok"
