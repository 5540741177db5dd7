#!/usr/bin/env bash
# A second run of the kit tour's first road reads the config file the first one wrote:
# the slider starts at the stored sensitivity, the road's one change moves it on from
# there, and the file keeps every other line. The road holds the tour's sensitivity
# change; the whole tour plays on the release runner (release/kit_tour.sh).
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
config="$data/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt"
out=$("$bin" kit --scene KitTestScene --data-dir "$data")
[ "$(sed -n 2p "$config")" = 1.5 ] || fail "the first run did not store 1.5"
sed -i '1s/.*/4321/; 30s/.*/1/' "$config"  # cash and a stage unlocked by hand
out=$("$bin" kit --scene KitTestScene --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the second run did not end by itself"
grep -q "Create file in" <<<"$out" && grep -q "Armory_Config" <<<"$(grep "Create file in" <<<"$out")" &&
  fail "the config file was created again"
[ "$(sed -n 2p "$config")" = 2 ] || fail "the second change did not start from the stored 1.5"
[ "$(sed -n 1p "$config")" = 4321 ] || fail "cash was lost"
[ "$(sed -n 30p "$config")" = 1 ] || fail "an unlock flag was lost"
[ "$(wc -l < "$config")" -eq 221 ] || fail "config file is not 221 lines"
echo "kit config rerun: ok"
