#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The Slurm example on a real one-node cluster: munged, slurmctld and slurmd from Debian's
# packages are started here with every file (key, sockets, state, spool, logs) in a temporary
# folder and ports of their own; a submission that finds no renderer queues nothing, a failed
# array's join is cancelled, the example's job array draws a poster in three parts, the
# dependent join job stacks them, and the poster must equal a render on this machine byte for
# byte; then a job array of three tasks shares out a small film's frames, and the folder must
# hold exactly the files of a single run. Every daemon started here is stopped on the way out, also after a failure; every wait
# is bounded and says what it waited for.
#
#   bash slurm-cluster-test.sh path/to/vortane-render path/to/examples/farm
#
# Exits 77 (skipped) when a Slurm or munge program is missing, or when not run as root:
# slurmctld and slurmd switch to the users of their configuration, which only root can do.
set -euo pipefail
render="$(realpath "$1")"
examples="$(realpath "$2")"

if [[ "$(id -u)" -ne 0 ]]; then
    echo "skipped: slurmctld and slurmd need root (they switch users); run as root to include the cluster"
    exit 77
fi

for tool in munged mungekey slurmctld slurmd sbatch sinfo scontrol; do
    if ! command -v "$tool" > /dev/null; then
        echo "skipped: $tool is not installed (Debian: munge slurmctld slurmd slurm-client)"
        exit 77
    fi
done

work="$(mktemp -d /tmp/vortane-slurm.XXXXXX)"
chmod 700 "$work"
daemons=()  # pid files of the daemons started here

stop_daemons() {
    local status=$?
    for pidfile in "${daemons[@]}"; do
        if [[ -s "$pidfile" ]]; then
            kill "$(cat "$pidfile" 2> /dev/null)" 2> /dev/null || true
        fi
    done
    # Bounded wait for each to go, then the hard way.
    for pidfile in "${daemons[@]}"; do
        # A daemon that has ended removes its pid file: gone between the test and the read is gone.
        local pid
        pid="$(cat "$pidfile" 2> /dev/null)" || continue
        [[ -n "$pid" ]] || continue
        for _ in $(seq 50); do
            kill -0 "$pid" 2> /dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2> /dev/null || true
    done
    if (( status != 0 )); then
        for log in "$work"/*.log; do
            [[ -f "$log" ]] && { echo "--- $log"; tail -n 30 "$log"; }
        done
    fi
    # A daemon that is still ending may write a last file: a second pass takes what it left.
    rm -rf "$work" 2> /dev/null || rm -rf "$work" || true
    exit "$status"
}
trap stop_daemons EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" > /dev/null 2>&1; do
        if (( SECONDS >= deadline )); then
            echo "FAILED: $what did not happen within $seconds s" >&2
            return 1
        fi
        sleep 0.2
    done
}

# A port nothing listens on: bash's /dev/tcp connects to listeners only.
free_port() {
    local port
    for _ in $(seq 100); do
        port=$((20000 + RANDOM % 30000))
        if ! (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null; then
            echo "$port"
            return
        fi
    done
    echo "FAILED: no free port found" >&2
    return 1
}

# munge, with its key, socket and files here.
mungekey --create --keyfile="$work/munge.key" > /dev/null
chmod 400 "$work/munge.key"
daemons+=("$work/munged.pid")
munged --key-file="$work/munge.key" --socket="$work/munge.socket" --pid-file="$work/munged.pid" \
    --log-file="$work/munged.log" --seed-file="$work/munge.seed" --force
wait_for 20 "munged's socket" test -S "$work/munge.socket"

ctld_port="$(free_port)"
slurmd_port="$(free_port)"
while [[ "$slurmd_port" == "$ctld_port" ]]; do slurmd_port="$(free_port)"; done
host="$(hostname -s)"
cpus="$(nproc)"
mkdir -p "$work/state" "$work/spool" "$work/jobs"
cat > "$work/slurm.conf" << CONF
ClusterName=vortanetest
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge.socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/pgid
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
SlurmctldTimeout=30
SlurmdTimeout=30
InactiveLimit=0
MinJobAge=300
NodeName=vortanenode NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=vortane Nodes=vortanenode Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"

daemons+=("$work/slurmctld.pid")
slurmctld -c -f "$SLURM_CONF"
wait_for 30 "slurmctld answering" scontrol ping
daemons+=("$work/slurmd.pid")
slurmd -f "$SLURM_CONF" -N vortanenode
wait_for 60 "the node becoming idle" sh -c 'sinfo -h -n vortanenode -o %T | grep -qx idle'

# Without a renderer to be found, nothing is queued and the message names the variable.
view=(--plane p --size 640x481 --centre=-0.75,0.1 --half 1.25 --limit 300)
cd "$work/jobs"
export SBATCH_TIMELIMIT=5
unset VORTANE_RENDER
set +e
message="$(PATH=/usr/bin:/bin bash "$examples/submit-slurm.sh" 3 "$work/parts" "$work/poster.png" "${view[@]}" 2>&1)"
status=$?
set -e
if (( status != 2 )) || [[ "$message" != *VORTANE_RENDER* ]] || [[ -n "$(squeue -h)" ]]; then
    echo "FAILED: without a renderer the submission said ($status) '$message', queue: $(squeue -h)" >&2
    exit 1
fi
echo "without a renderer nothing is queued: $message"

# A failing array cancels its join instead of leaving it pending: every task is refused
# (a limit of 0), and the join must leave the queue.
ids="$(VORTANE_RENDER="$render" timeout 60 bash "$examples/submit-slurm.sh" 2 "$work/bad-parts" "$work/bad.png" \
    --plane p --limit 0)"
join="${ids##* }"
wait_for 120 "the join of a failed array leaving the queue" sh -c "[ -z \"\$(squeue -h -j $join 2>/dev/null)\" ]"
if ! scontrol show job "$join" | grep -q 'JobState=CANCELLED'; then
    echo "FAILED: the join of a failed array is not cancelled: $(scontrol show job "$join" | grep -o 'JobState=[A-Z]*')" >&2
    exit 1
fi
[[ ! -e "$work/bad.png" ]] || { echo "FAILED: a failed array's join wrote a poster" >&2; exit 1; }
echo "a failed array's join is cancelled (jobs $ids)"

# The example, as a user runs it with the renderer on the PATH: three parts in the array, the
# join after them.
export SBATCH_WAIT=1     # each sbatch returns when its job has ended
ids="$(PATH="$(dirname "$render"):$PATH" timeout 180 bash "$examples/submit-slurm.sh" 3 "$work/parts" "$work/poster.png" "${view[@]}")" || {
    echo "FAILED: the job array or the join did not succeed within 180 s (ids: ${ids:-none})" >&2
    cat "$work"/jobs/*.log 2> /dev/null || true
    exit 1
}
echo "jobs $ids done"

"$render" "${view[@]}" --quiet --image "$work/single.png"
ls "$work/parts"
if ! cmp "$work/single.png" "$work/poster.png"; then
    echo "FAILED: the joined poster differs from a single-machine render" >&2
    exit 1
fi
echo "the cluster's poster equals the single-machine render byte for byte"

# A film shared out by a job array of three tasks: its folder must hold exactly the files a
# single run writes (the manifests name their own folders).
film=(--plane p --centre=-0.743643887037151,0.131825904205330 --half 1e-6 --limit 300 --size 48x36 --frames 7)
mkdir -p "$work/film" "$work/film-single"
export VORTANE_RENDER="$render"
timeout 120 sbatch --parsable --array=0-2 "$examples/render-frames.sbatch" "${film[@]}" \
        --image "$work/film/f%02d.png" > /dev/null || {
    echo "FAILED: the film's job array did not succeed within 120 s" >&2
    cat "$work"/jobs/vortane-frames-*.log 2> /dev/null || true
    exit 1
}
"$render" "${film[@]}" --quiet --image "$work/film-single/f%02d.png"
sed -i "s|$work/film-single/|DIR/|" "$work/film-single/f.manifest"
sed -i "s|$work/film/|DIR/|" "$work/film/f.manifest"
if ! diff -r "$work/film-single" "$work/film"; then
    echo "FAILED: the cluster's film differs from a single-machine run" >&2
    exit 1
fi
echo "the cluster's film equals the single-machine run file for file"
