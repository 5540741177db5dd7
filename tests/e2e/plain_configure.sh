#!/usr/bin/env bash
# A plain configure on a machine without GoogleTest or Google Benchmark builds the game
# and says the tests and the benchmarks are off; asked for by name (as the presets ask
# for the tests), a missing one stops the configure instead.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
none=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

out=$(cmake -S "$src" -B "$data/plain" -G Ninja -DCMAKE_BUILD_TYPE=Release "${none[@]}" 2>&1) || fail "the plain configure failed"
for line in "GoogleTest not found: the tests are off" "Google Benchmark not found: the benchmarks are off"; do
  grep -qF -- "-- $line (" <<<"$out" || fail "the configure did not say: $line"
done
grep -q '^build app/ironquake:' "$data/plain/build.ninja" || fail "the plain configure does not build the game"
! grep -qE '^build (tests|bench)/' "$data/plain/build.ninja" || fail "the plain configure builds tests or benchmarks"

for option in IQ_TESTS IQ_BENCH; do
  if out=$(cmake -S "$src" -B "$data/$option" -G Ninja "-D$option=ON" "${none[@]}" 2>&1); then
    fail "$option=ON configured without its library"
  fi
done
echo "plain configure: ok"
