#!/usr/bin/env bash
# A real single-node Slurm cluster, brought up by this test with a
# configuration of its own (munge, slurmctld, slurmd on free ports), runs a
# small study as a job array with a dependent merge job; the merged CSV must
# equal the same study run here, row by row. Everything is stopped after.
# Needs root (slurmd starts the jobs); skipped (77) without it.
set -u
cli=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "not root: skipped"; exit 77; }
for p in munged slurmctld slurmd; do
  command -v "$p" > /dev/null || [ -x "/usr/sbin/$p" ] || { echo "FAIL: $p is not installed (scripts/deps.sh installs it)"; exit 1; }
done
work=$(mktemp -d /tmp/tirrovel-slurm-XXXXXX)
stop() {
  for d in slurmd slurmctld munged; do
    [ -f "$work/$d.pid" ] && kill "$(cat "$work/$d.pid")" 2> /dev/null
  done
  sleep 1
  for d in slurmd slurmctld munged; do
    [ -f "$work/$d.pid" ] && kill -9 "$(cat "$work/$d.pid")" 2> /dev/null
  done
  rm -rf "$work"
}
trap stop EXIT
cd "$work" || exit 1
mkdir state spool
host=$(hostname -s)
# Two free ports next to each other for the controller and the node daemon.
port=$(python3 -c 'import socket
for p in range(17000, 18000, 2):
    try:
        s = [socket.socket() for _ in (0, 1)]
        s[0].bind(("", p)); s[1].bind(("", p + 1))
        print(p); break
    except OSError: pass')

dd if=/dev/urandom bs=1 count=1024 of=munge.key 2> /dev/null
chmod 400 munge.key
/usr/sbin/munged --key-file="$work/munge.key" --socket="$work/munge.sock" --pid-file="$work/munged.pid" \
  --log-file="$work/munged.log" --seed-file="$work/munge.seed" --force || { echo "FAIL: munged did not start"; exit 1; }

cat > slurm.conf <<CONF
ClusterName=tirrovel-test
SlurmctldHost=$host
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
AuthInfo=socket=$work/munge.sock
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
NodeName=$host CPUs=$(nproc) State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
/usr/sbin/slurmctld -f "$SLURM_CONF" || { echo "FAIL: slurmctld did not start"; exit 1; }
/usr/sbin/slurmd -f "$SLURM_CONF" || { echo "FAIL: slurmd did not start"; exit 1; }
for _ in $(seq 50); do sinfo -h -o %t 2> /dev/null | grep -q idle && break; sleep 0.2; done
sinfo -h -o %t | grep -q idle || { echo "FAIL: the node never came up"; tail -5 slurmctld.log slurmd.log; exit 1; }

"$cli" example -o case.dat
grid=(--D 1.6:2.2:0.1 --n 30:50:2 --types S2,S3,D8)
out=$("$cli" study case.dat "${grid[@]}" --slurm "$work/run" --shards 3 --submit 2> submit.err)
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAIL: submitting ($status)"; cat submit.err; exit 1; }
echo "$out" | grep -qE '^job array [0-9]+, merge job [0-9]+$' || { echo "FAIL: no job ids printed"; exit 1; }
for _ in $(seq 600); do
  [ -z "$(squeue -h 2> /dev/null)" ] && [ -f run/study.csv ] && break
  sleep 0.2
done
[ -f run/study.csv ] || { echo "FAIL: the merged study never appeared"; squeue; tail run/*.log; exit 1; }

"$cli" study case.dat "${grid[@]}" -o local.csv
rows=$(($(wc -l < local.csv) - 1))
if diff local.csv run/study.csv > /dev/null; then
  echo "the cluster's merged study equals the local one: $rows rows"
else
  echo "FAIL: the merged study differs from the local one"
  diff local.csv run/study.csv | head
  exit 1
fi
