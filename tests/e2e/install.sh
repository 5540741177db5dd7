#!/usr/bin/env bash
# `cmake --install` puts the runner and the data it reads under a prefix, and the
# installed runner, started from another folder, reads that data: the feeds are served
# from it and the kit's demo level takes its shipped mesh instead of building one, also
# once the whole prefix has moved. Without its share folder it says so in one line and
# plays on as without feeds, building the mesh; it never reads the source tree.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
build=$(cd "$(dirname "$bin")/.." && pwd)
prefix="$data/prefix"
cmake --install "$build" --prefix "$prefix" >"$data/install.log" || { out=$(cat "$data/install.log"); fail "cmake --install failed"; }
for f in bin/ironquake share/ironquake/feeds/allcomman.xml share/ironquake/navmesh/KitTestScene.navmesh; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
mkdir "$data/elsewhere"
cd "$data/elsewhere"
missing='no shipped game data in'

# $1: the installed runner; $2: a fresh data folder; plays to the menu, then the kit's demo level.
play_installed() {
  out=$("$1" play --until-scene Menu --data-dir "$2/play" 2>&1) || fail "the installed play run failed"
  feeds=$(stat feeds)
  out=$("$1" kit --seconds 5 --data-dir "$2/kit" 2>&1) || fail "the installed kit run failed"
  [[ $(stat scene) == KitTestScene ]] || fail "the kit run did not reach its demo level: $(stat scene)"
}

for at in "$prefix" "$data/moved"; do
  [[ $at == "$prefix" ]] || mv "$prefix" "$at"
  play_installed "$at/bin/ironquake" "$data/run-${at##*/}"
  [[ $feeds == applied ]] || fail "installed at $at: feeds=$feeds"
  [[ ! -e $data/run-${at##*/}/kit/navmesh/KitTestScene.navmesh ]] || fail "installed at $at: the shipped mesh was built again"
  ! grep -qF "$missing" <<<"$out" || fail "installed at $at: it found no data"
done

# Without its data, and moved once more to a folder whose name breaks the line: the
# line names the folder as it is, written out on one line.
mv "$data/moved/share" "$data/share-away"
mv "$data/moved" "$data/moved"$'\n'"away"
play_installed "$data/moved"$'\n'"away/bin/ironquake" "$data/run-bare"
[[ $feeds == failed ]] || fail "without its data: feeds=$feeds"
[[ -s $data/run-bare/kit/navmesh/KitTestScene.navmesh ]] || fail "without its data the mesh was not built"
[[ $(grep -c "$missing" <<<"$out") == 1 ]] || fail "without its data: $(grep -c "$missing" <<<"$out") lines say so"
grep -qxF "warning: $missing $data/moved\\naway/share/ironquake: no feeds are served and every navigation mesh is built" \
  <<<"$out" || fail "the missing-data line does not name only the installed folder, on one line"
echo "install: ok"
