# Sourced by the test and build commands: runs a named phase, printing a line as it starts and
# as it ends with its time, and remembers the times for phase_summary.
#   phase "normal build" cmake --build build
_phase_names=()
_phase_secs=()
_phase_start=$(date +%s)

phase() {
  local name=$1
  shift
  local start
  start=$(date +%s)
  echo "==> $name: started at $(date +%T)"
  local code=0
  "$@" || code=$?
  local secs=$(( $(date +%s) - start ))
  _phase_names+=("$name")
  _phase_secs+=("$secs")
  [ -n "${PHASE_TIMES:-}" ] && echo "$name	$secs" >> "$PHASE_TIMES"
  if [ "$code" != 0 ]; then
    echo "==> $name: FAILED (exit $code) after $(_phase_clock "$secs")"
    exit "$code"
  fi
  echo "==> $name: done in $(_phase_clock "$secs")"
}

_phase_clock() { printf '%d min %02d s' $(( $1 / 60 )) $(( $1 % 60 )); }

phase_summary() {
  echo "==> phases:"
  local i
  for i in "${!_phase_names[@]}"; do
    printf '    %-22s %s\n' "${_phase_names[$i]}" "$(_phase_clock "${_phase_secs[$i]}")"
  done
  printf '    %-22s %s\n' "all" "$(_phase_clock $(( $(date +%s) - _phase_start )))"
}
