# Sourced by the process tests: check NAME EXPECTED ACTUAL prints one line and counts failures;
# finish ends the test with status 1 when any check failed.
failures=0
check() {
  local name=$1 expected=$2 actual=$3
  if [[ $actual == "$expected" ]]; then
    echo "ok   $name"
  else
    echo "FAIL $name: expected [$expected], got [$actual]"
    failures=$((failures + 1))
  fi
}
finish() { exit $((failures > 0)); }
