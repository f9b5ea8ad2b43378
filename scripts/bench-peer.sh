#!/usr/bin/env bash
# Times the engines beside the vectorized numpy peer (../shared/peer, or
# PEER_DIR) in one run, alternating the two so that both see the same load,
# and prints the median seconds of each and their ratio per engine.
#
#   scripts/bench-peer.sh [rounds]     (default 3 rounds)
#
# The engines use SUITE_THREADS threads (all hardware threads when unset).
# Installs python3-numpy and python3-scipy for the peer when they are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
peer="${PEER_DIR:-$root/../shared/peer}"
# A worktree one folder further down finds the peer beside the main checkout.
[ -n "${PEER_DIR:-}" ] || [ -f "$peer/peer.py" ] || peer="$root/../../shared/peer"
if [ ! -f "$peer/peer.py" ]; then
  echo "bench-peer.sh: $peer/peer.py not found. The numpy peer (peer.py, a vectorized numpy version of the engines that is the time to beat) is not part of the repository: it comes from the team's shared folder beside the repository, ../shared/peer/ (or the folder PEER_DIR names)." >&2
  exit 1
fi
rounds="${1:-3}"
# The Debian interpreter, where the Debian packages install numpy and scipy.
py="${PEER_PYTHON:-/usr/bin/python3}"
[ -x "$py" ] || py=python3

"$root/scripts/setup.sh" python3-numpy python3-scipy
BUILD_DIR="$build" "$root/scripts/build.sh" >/dev/null

bench="$build/bench/bench_engines"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# engine benchmark name | peer request (the inputs of bench_peer.py) | label
cat >"$work/pairs" <<'EOF'
DifferenceRun/Standard$|{"engine":"BayesDifferenceStandard","N":20,"meanX":100,"sdX":15,"meanY":100,"sdY":15,"r":0.6,"caseX":70,"caseY":95}|difference, standard
DifferenceRun/Calibrated$|{"engine":"BayesDifferenceCalibrated","N":20,"meanX":100,"sdX":15,"meanY":100,"sdY":15,"r":0.6,"caseX":70,"caseY":95}|difference, calibrated
CovariateDifferenceRun/Standard/1$|{"engine":"BayesDifferenceCovariatesStandard","N":20,"m":1,"means":[100,100,50],"sds":[15,15,10],"case":[70,95,45],"R":[[1,0.6,0.4],[0.6,1,0.3],[0.4,0.3,1]]}|covariate difference, standard, m = 1
CovariateDifferenceRun/Standard/5$|COV5:BayesDifferenceCovariatesStandard|covariate difference, standard, m = 5
CovariateDifferenceRun/Calibrated/1$|{"engine":"BayesDifferenceCovariatesCalibrated","N":20,"m":1,"means":[100,100,50],"sds":[15,15,10],"case":[70,95,45],"R":[[1,0.6,0.4],[0.6,1,0.3],[0.4,0.3,1]]}|covariate difference, calibrated, m = 1
CovariateDifferenceRun/Calibrated/5$|COV5:BayesDifferenceCovariatesCalibrated|covariate difference, calibrated, m = 5
DeficitRun/1$|{"engine":"BayesDeficitCovariates","N":20,"m":1,"means":[100,50],"sds":[15,10],"case":[70,45],"R":[[1,0.5],[0.5,1]]}|deficit, m = 1
DeficitRun/5$|DEF5:BayesDeficitCovariates|deficit, m = 5
EOF

# The five-covariate requests, built as bench_peer.py builds them.
python3 - "$work" <<'EOF'
import json, sys
R7 = [[1.00, 0.60, 0.40, 0.30, 0.20, 0.35, 0.25], [0.60, 1.00, 0.30, 0.25, 0.30, 0.20, 0.30],
      [0.40, 0.30, 1.00, 0.30, 0.20, 0.25, 0.15], [0.30, 0.25, 0.30, 1.00, 0.35, 0.20, 0.10],
      [0.20, 0.30, 0.20, 0.35, 1.00, 0.30, 0.20], [0.35, 0.20, 0.25, 0.20, 0.30, 1.00, 0.25],
      [0.25, 0.30, 0.15, 0.10, 0.20, 0.25, 1.00]]
means, sds, case = [100, 100, 50, 20, 10, 30, 60], [15, 15, 10, 4, 3, 6, 12], [70, 95, 45, 22, 9, 28, 55]
def sub(keep):
    return dict(N=30, m=5, means=[means[i] for i in keep], sds=[sds[i] for i in keep],
                case=[case[i] for i in keep], R=[[R7[i][j] for j in keep] for i in keep])
cov5, def5 = sub(range(7)), sub([0, 2, 3, 4, 5, 6])
for name, d in (("COV5", cov5), ("DEF5", def5)):
    open(f"{sys.argv[1]}/{name}.json", "w").write(json.dumps(d))
EOF

request() {  # the peer's JSON request for a pair's second field
  local spec="$1" explicit="$2"
  if [[ "$spec" == COV5:* || "$spec" == DEF5:* ]]; then
    python3 -c "import json,sys; d=json.load(open(sys.argv[1])); d['engine']=sys.argv[2]; d['explicit']=sys.argv[3]=='1'; print(json.dumps(d))" \
      "$work/${spec%%:*}.json" "${spec#*:}" "$explicit"
  else
    python3 -c "import json,sys; d=json.loads(sys.argv[1]); d['explicit']=sys.argv[2]=='1'; print(json.dumps(d))" "$spec" "$explicit"
  fi
}

engine_seconds() {  # one run of one engine benchmark, in seconds
  "$bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null |
    python3 -c "import json,sys; b=json.load(sys.stdin)['benchmarks'][0]; print(b['real_time']/1000 if b['time_unit']=='ms' else b['real_time'])"
}

peer_seconds() {  # one run of the peer (the computation alone, as it reports)
  request "$1" "$2" | env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$py" "$peer/peer.py" |
    python3 -c "import json,sys; print(json.load(sys.stdin)['seconds'])"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Engines on SUITE_THREADS=${SUITE_THREADS:-all} threads ($(nproc) hardware threads available); median of $rounds alternating rounds"
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-42s %9s %9s %7s %12s %9s\n' "engine" "engines s" "peer s" "ratio" "peer expl. s" "ratio"
while IFS='|' read -r name spec label; do
  e=() p=() x=()
  covariate=0
  [[ "$name" == Covariate* || "$name" == Deficit* ]] && covariate=1
  for ((k = 0; k < rounds; ++k)); do
    e+=("$(engine_seconds "$name")")
    p+=("$(peer_seconds "$spec" 0)")
    [ "$covariate" = 1 ] && x+=("$(peer_seconds "$spec" 1)")
  done
  me=$(printf '%s\n' "${e[@]}" | median)
  mp=$(printf '%s\n' "${p[@]}" | median)
  if [ "$covariate" = 1 ]; then
    mx=$(printf '%s\n' "${x[@]}" | median)
    printf '%-42s %9.3f %9.3f %7s %12.3f %9s\n' "$label" "$me" "$mp" "$(ratio "$me" "$mp")" \
      "$mx" "$(ratio "$me" "$mx")"
  else
    printf '%-42s %9.3f %9.3f %7s %12s %9s\n' "$label" "$me" "$mp" "$(ratio "$me" "$mp")" "-" "-"
  fi
done <"$work/pairs"
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
