# Sourced by the test and build commands: runs a named phase, printing a line as it starts and
# as it ends with its wall and CPU time, and remembers the times for phase_summary. The CPU time
# (user + system of the phase's commands) is what compares between runs on a shared machine.
#   phase "normal build" cmake --build build
_phase_names=()
_phase_secs=()
_phase_cpus=()
_phase_start=$(date +%s)

# Sets _phase_cpu to the seconds of CPU (user + system) used so far by this shell's finished
# children. `times` must run in this shell: in a subshell ($(...)) it would count none of them.
_phase_cpu=0
_phase_cpu_now() {
  local f
  f=$(mktemp)
  times >"$f"
  _phase_cpu=$(awk 'NR == 2 {
                      t = 0
                      for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
                      printf "%d\n", t
                    }' "$f")
  rm -f "$f"
}

phase() {
  local name=$1
  shift
  local start cpu0
  start=$(date +%s)
  _phase_cpu_now
  cpu0=$_phase_cpu
  echo "==> $name: started at $(date +%T)"
  local code=0
  "$@" || code=$?
  local secs=$(( $(date +%s) - start ))
  _phase_cpu_now
  local cpu=$(( _phase_cpu - cpu0 ))
  _phase_names+=("$name")
  _phase_secs+=("$secs")
  _phase_cpus+=("$cpu")
  [ -n "${PHASE_TIMES:-}" ] && echo "$name	$secs	$cpu" >> "$PHASE_TIMES"
  if [ "$code" != 0 ]; then
    echo "==> $name: FAILED (exit $code) after $(_phase_clock "$secs")"
    exit "$code"
  fi
  echo "==> $name: done in $(_phase_clock "$secs"), CPU $(_phase_clock "$cpu")"
}

_phase_clock() { printf '%d min %02d s' $(( $1 / 60 )) $(( $1 % 60 )); }

phase_summary() {
  echo "==> phases:                  wall          CPU"
  local i
  for i in "${!_phase_names[@]}"; do
    printf '    %-22s %s   %s\n' "${_phase_names[$i]}" "$(_phase_clock "${_phase_secs[$i]}")" \
      "$(_phase_clock "${_phase_cpus[$i]}")"
  done
  printf '    %-22s %s\n' "all" "$(_phase_clock $(( $(date +%s) - _phase_start )))"
}
