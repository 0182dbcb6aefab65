#!/usr/bin/env bash
# Runs a command with apt-get, dpkg and sudo standing guard in front of the PATH: a call that
# would change the system's packages (or act as root through sudo) fails, loudly, instead of
# running; looking and simulating go through. The test run's package checks run so, to show
# that they leave the system as it was.
#   system_guard.sh COMMAND [ARGS...]
set -euo pipefail
guard=$(mktemp -d)
trap 'rm -rf "$guard"' EXIT

cat >"$guard/apt-get" <<'SHIM'
#!/usr/bin/env bash
for word in "$@"; do
    case $word in -s | --simulate | --dry-run | --just-print | --no-act | --recon) exec /usr/bin/apt-get "$@" ;; esac
done
for word in "$@"; do
    case $word in
        install | reinstall | remove | purge | upgrade | dist-upgrade | full-upgrade | autoremove | build-dep | update)
            echo "system guard: 'apt-get $*' would change the system" >&2; exit 97 ;;
    esac
done
exec /usr/bin/apt-get "$@"
SHIM
cat >"$guard/dpkg" <<'SHIM'
#!/usr/bin/env bash
for word in "$@"; do
    case $word in
        -i | --install | -r | --remove | -P | --purge | --unpack | --configure | --triggers-only | --set-selections)
            echo "system guard: 'dpkg $*' would change the system" >&2; exit 97 ;;
    esac
done
exec /usr/bin/dpkg "$@"
SHIM
cat >"$guard/sudo" <<'SHIM'
#!/usr/bin/env bash
echo "system guard: 'sudo $*' would act as root" >&2
exit 97
SHIM
chmod +x "$guard"/*
PATH="$guard:$PATH" "$@"
