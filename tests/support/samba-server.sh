#!/usr/bin/env bash
# A Samba server of the tests' own: smbd on 127.0.0.1, on a free port above 1024, with its
# configuration, state, locks and log under <root>, sharing <root>/share as "share" to guests
# (read only). No system service and no system file is touched.
#   samba-server.sh start <root>   prints the port; ends with status 77 (ctest's "skipped")
#                                  when smbd is not installed, and fails loudly (with smbd's
#                                  log) when it is installed but cannot be started here
#   samba-server.sh stop <root>    ends that server (its whole process group)
# <root>/smbd.pid holds the server's process id (also its process group), <root>/port its port.
# JT_SMBD names the smbd program to run instead of the one on PATH or in /usr/sbin.
set -euo pipefail
command=${1:?start or stop}
root=$(realpath -m "${2:?root folder}")

stop() {
  [[ -f $root/smbd.pid ]] || return 0
  local pid
  pid=$(cat "$root/smbd.pid")
  # Nothing of this server is kept, so it need not shut down in order.
  kill -KILL -- "-$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  rm -f "$root/smbd.pid"
}

if [[ $command == stop ]]; then
  stop
  exit 0
fi

if [[ -n ${JT_SMBD:-} ]]; then
  smbd=$(command -v "$JT_SMBD" || true)
else
  smbd=$(command -v smbd || true)
  [[ -n $smbd ]] || for c in /usr/sbin/smbd /usr/local/sbin/smbd; do [[ -x $c ]] && smbd=$c && break; done
fi
if [[ -z $smbd ]]; then
  echo "SKIPPED: smbd${JT_SMBD:+ ($JT_SMBD)} is not installed: the tests with a real Samba server need Debian's samba package (apt-get install samba, or scripts/install-deps.sh)" >&2
  exit 77
fi

stop
mkdir -p "$root"/{share,run,lock,state,cache,private,ncalrpc}
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# The guest is this user, so that the server can read the test files without changing user.
cat > "$root/smb.conf" <<CONF
[global]
  netbios name = JTTEST
  workgroup = WORKGROUP
  server role = standalone server
  map to guest = Bad User
  guest account = $(id -un)
  smb ports = $port
  interfaces = 127.0.0.1
  bind interfaces only = yes
  disable netbios = yes
  pid directory = $root/run
  lock directory = $root/lock
  state directory = $root/state
  cache directory = $root/cache
  private dir = $root/private
  ncalrpc dir = $root/ncalrpc
  log file = $root/log.smbd
  max log size = 1000
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
  unix charset = UTF-8
[share]
  path = $root/share
  guest ok = yes
  read only = yes
CONF
# Its own session and process group, so that stop (and a test that pauses the whole server)
# reaches every smbd child.
setsid "$smbd" --foreground --no-process-group --configfile="$root/smb.conf" \
  --debug-stdout --debuglevel=1 </dev/null >"$root/smbd.out" 2>&1 &
pid=$!
echo "$pid" > "$root/smbd.pid"
for _ in $(seq 150); do
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "$port" > "$root/port"
    echo "$port"
    exit 0
  fi
  sleep 0.1
done
echo "FAIL: smbd did not start on 127.0.0.1:$port; its output:" >&2
cat "$root/smbd.out" "$root/log.smbd" >&2 2>/dev/null || true
stop
exit 1
