# Sourced by the scripts that need Debian packages (.ci/run, fuzz/run.sh, bench/compare.sh).
#
#   need_packages pkg...
#
# Installs the missing ones where the script runs as root; otherwise names them and returns 1,
# and the caller decides whether it can go on without them.
need_packages() {
    command -v dpkg-query >/dev/null || return 0
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "== installing ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "missing Debian packages: ${missing[*]} (as root: apt-get install ${missing[*]})" >&2
        return 1
    fi
}
