#!/bin/bash
# tools/derive_deb_src.sh on fixture apt directories, in both forms of
# sources file. apt itself reads the fixtures and the derived files: after the
# derivation, every (mirror, suite, component) of the release that apt reads
# packages from, it also reads sources from, each once.
set -uo pipefail
derive=$(realpath "$(dirname "$0")/../tools/derive_deb_src.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $fixture: $*"
    failures=$((failures + 1))
}

# What apt reads from an apt directory: "site suite component" per target of
# the given kind (Packages or Sources), sorted, once each (packages come per
# architecture). apt's warnings, such as an entry configured twice, fail.
apt_targets() {
    local dir=$1 kind=$2 targets
    mkdir -p "$work/lists/partial"
    targets=$(apt-get -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
        -o Dir::State::Lists="$work/lists" indextargets --no-release-info \
        --format '$(SITE) $(RELEASE) $(COMPONENT)' "Created-By: $kind" 2>"$work/apt_warnings")
    [ -s "$work/apt_warnings" ] && fail "apt says: $(cat "$work/apt_warnings")"
    sed 's,/ , ,' <<<"$targets" | sort -u
}

# Runs the derivation on $work/$fixture for release $1 into its sources.list.d
# and checks apt's view; the expected package targets of the release follow
# on standard input. What the script printed is left in $output.
check_fixture() {
    local codename=$1 dir=$work/$fixture
    local expected
    expected=$(sort)
    output=$(bash "$derive" "$dir" "$codename" "$dir/sources.list.d" 2>&1) || fail "exit status $?: $output"
    [ "$(apt_targets "$dir" Packages | grep -E " $codename(-[a-z]+)? ")" = "$expected" ] ||
        fail "the fixture's release is not what the test expects"
    local sources
    sources=$(apt_targets "$dir" Sources)
    [ "$sources" = "$expected" ] || fail "apt reads sources from
$sources
where it reads packages from
$expected"
    # A second run reads its own files as apt's and adds the same again.
    local first second
    first=$(cat "$dir"/sources.list.d/alpha-test-demo-src.* 2>/dev/null)
    bash "$derive" "$dir" "$codename" "$dir/sources.list.d" >/dev/null 2>&1
    second=$(cat "$dir"/sources.list.d/alpha-test-demo-src.* 2>/dev/null)
    [ "$first" = "$second" ] || fail "a second run wrote other entries: $second"
}

fixture=one_line
mkdir -p "$work/$fixture/sources.list.d"
cat >"$work/$fixture/sources.list" <<'EOF'
# The mirror, with options and a trailing comment.
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian/ bookworm main contrib # main first
  deb	http://mirror.example/debian bookworm-updates main
deb-src http://mirror.example/debian bookworm-updates main
# deb http://old.example/debian bookworm main
deb https://vendor.example/apt stable main
EOF
echo "deb http://disabled.example/debian bookworm main" >"$work/$fixture/sources.list.d/vendor.list.disabled"
echo "deb http://security.example/debian-security bookworm-security main" >"$work/$fixture/sources.list.d/security.list"
check_fixture bookworm <<'EOF'
http://mirror.example/debian bookworm main
http://mirror.example/debian bookworm contrib
http://mirror.example/debian bookworm-updates main
http://security.example/debian-security bookworm-security main
EOF
grep -qx 'deb-src \[arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg\] http://mirror.example/debian/ bookworm main contrib' \
    "$work/$fixture/sources.list.d/alpha-test-demo-src.list" || fail "the options are not kept: $output"
grep -q "from $work/$fixture/sources.list.d/security.list" <<<"$output" || fail "does not say where an entry came from: $output"

fixture=deb822
mkdir -p "$work/$fixture/sources.list.d"
cat >"$work/$fixture/sources.list.d/debian.sources" <<'EOF'
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----

types: deb deb-src
uris: http://security.example/debian-security
suites: bookworm-security
components: main

Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no
EOF
cat >"$work/$fixture/sources.list.d/vendor.sources" <<'EOF'
Types: deb
URIs: https://vendor.example/node_20.x
Suites: nodistro
Components: main
EOF
check_fixture bookworm <<'EOF'
http://mirror.example/debian bookworm main
http://mirror.example/debian bookworm non-free-firmware
http://mirror.example/debian bookworm-updates main
http://mirror.example/debian bookworm-updates non-free-firmware
http://security.example/debian-security bookworm-security main
EOF
[ "$(grep -c -- '-----' "$work/$fixture/sources.list.d/alpha-test-demo-src.sources")" = 2 ] ||
    fail "the key block under Signed-By is not kept: $(cat "$work/$fixture/sources.list.d/alpha-test-demo-src.sources")"
[ ! -e "$work/$fixture/sources.list.d/alpha-test-demo-src.list" ] || fail "a one-line file from deb822 entries"

fixture=ubuntu
mkdir -p "$work/$fixture/sources.list.d"
cat >"$work/$fixture/sources.list" <<'EOF'
deb http://archive.ubuntu.com/ubuntu/ jammy main restricted
deb http://archive.ubuntu.com/ubuntu/ jammy-updates main restricted
deb http://archive.ubuntu.com/ubuntu/ jammy universe
deb http://security.ubuntu.com/ubuntu jammy-security main
EOF
check_fixture jammy <<'EOF'
http://archive.ubuntu.com/ubuntu jammy main
http://archive.ubuntu.com/ubuntu jammy restricted
http://archive.ubuntu.com/ubuntu jammy universe
http://archive.ubuntu.com/ubuntu jammy-updates main
http://archive.ubuntu.com/ubuntu jammy-updates restricted
http://security.ubuntu.com/ubuntu jammy-security main
EOF

fixture=nothing_to_add
mkdir -p "$work/$fixture/sources.list.d"
printf 'deb http://mirror.example/debian bookworm main\ndeb-src http://mirror.example/debian bookworm main\n' \
    >"$work/$fixture/sources.list"
bash "$derive" "$work/$fixture" bookworm "$work/$fixture/sources.list.d" >/dev/null 2>&1 && fail "exit status 0"
[ -z "$(ls "$work/$fixture/sources.list.d")" ] || fail "wrote $(ls "$work/$fixture/sources.list.d")"

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "deb-src entries derived as apt reads them, for all fixtures"
