#!/usr/bin/env bash
# Runs the release build's road walks; without that build they are skipped, and fail in CI.
if [[ ! -x ${1:-} ]]; then
  echo "no release walks at '${1:-}': cmake --preset release && cmake --build --preset release --target test_walks"
  [[ -n ${CI:-} ]] && exit 1
  exit 77  # skipped outside CI
fi
exec "$1"
