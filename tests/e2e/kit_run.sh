#!/usr/bin/env bash
# `ironquake kit` boots the kit's own index 0 with the hero and keeps its two save files.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
out=$("$bin" kit --seconds 3 --data-dir "$data")
grep -q " scene=KitTestScene " <<<"$(tail -n 1 <<<"$out")" || fail "kit scene not active"
[ -f "$data/_Missions.dat" ] || fail "no mission file"
[ -f "$data/____SaveGames.dat" ] || fail "no save game"
[ "$(wc -l < "$data/____SaveGames.dat")" -eq 53 ] || fail "save game is not 53 lines"
# A second run reads the files it wrote and changes nothing in them.
cp "$data/____SaveGames.dat" "$data/before"
out=$("$bin" kit --seconds 1 --data-dir "$data")
cmp -s "$data/before" "$data/____SaveGames.dat" || fail "save game changed on a plain reload"
# The game's scene list is not the kit's: play still boots the game.
out=$("$bin" play --frames 1 --data-dir "$data")
grep -q " scene=KitTestScene " <<<"$(tail -n 1 <<<"$out")" && fail "play booted the kit"
echo "kit run: ok"
