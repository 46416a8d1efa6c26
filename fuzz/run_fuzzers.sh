#!/bin/sh
# Runs every fuzz target of a libFuzzer build at once, one process each, for
# the given number of seconds, each on a copy of its seed corpus inside the
# build directory. Prints per target the executions done and whether it
# found a crash; fails when any did.
#   run_fuzzers.sh <build directory> <seconds>
set -u
seconds=$2
source=$(cd "$(dirname "$0")" && pwd)
# Absolute paths: the targets change their current directory.
build=$(cd "$1" && pwd)
runs=$build/fuzz-runs

targets=$(cd "$source/corpus" && ls)
for target in $targets; do
  work=$runs/$target
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/crashes"
  cp "$source/corpus/$target/"* "$work/corpus/"
  (
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/crashes/" "$work/corpus" >"$work/log" 2>&1
    echo $? >"$work/status"
  ) &
done
echo "fuzzing $(echo $targets | wc -w) targets for $seconds s each..."
wait

failed=0
for target in $targets; do
  work=$runs/$target
  status=$(cat "$work/status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  executions=${executions:-0}
  rate=$((executions / (seconds > 0 ? seconds : 1)))
  if [ "$status" = 0 ]; then
    verdict="no crash"
  else
    verdict="CRASH (exit $status): see $work/log and $work/crashes/"
    failed=1
  fi
  printf '%-18s %12s executions %9s/s  %s\n' "$target" "$executions" "$rate" "$verdict"
done
exit $failed
