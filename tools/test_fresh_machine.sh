#!/bin/bash
# The README's set-up on a brand-new Debian 12 or 13: makes a minbase root of
# the release asked for with mmdebstrap (plus git), from this machine's own
# Debian mirror: the deb entries of the machine's release, each suite renamed
# for the one asked for (bookworm-updates becomes trixie-updates). It puts a
# clean clone of the committed project in, and inside it
#  1. as a user, runs bash tools/run_demo.sh: it must stop (exit 1) with one
#     apt-get install line naming every package the run needs; once root has
#     installed exactly those, the user's run must get past the package check
#     and save the 512 x 512 picture;
#  2. with --deb FILE, in the root still as made: apt-get install ./FILE pulls
#     in what the package needs, the program started as its desktop entry says
#     shows the sample disc, and a purge leaves none of the package's files;
#  3. as root runs the README's two Set-up commands exactly as written there:
#     both must pass, and the demo's PNG must show the sample disc.
#   bash tools/test_fresh_machine.sh [--release bookworm|trixie] [--deb FILE] [--skip-test-command]
# --release is the Debian release to make the root of, by default this
# machine's own. --skip-test-command leaves out the README's test command (the
# longest step). The root has deb entries only, as a new minbase system has:
# the Windows build's deb-src twins are for the test command to derive there.
# Downloaded packages are kept in $ALPHA_DEMO_FRESH_CACHE/RELEASE (default
# /var/cache/alpha-test-demo-fresh-root/RELEASE) for the next run. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
source tools/require_packages.sh
source tools/package_needs.sh

machine_codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
codename=$machine_codename
deb=
skip_test_command=
while [ $# -gt 0 ]; do
    case $1 in
        --release) codename=$2; shift 2 ;;
        --deb) deb=$(realpath "$2"); shift 2 ;;
        --skip-test-command) skip_test_command=1; shift ;;
        *) echo "usage: bash tools/test_fresh_machine.sh [--release bookworm|trixie] [--deb FILE] [--skip-test-command]" >&2
           exit 2 ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    echo "test_fresh_machine.sh makes and enters a root file system: run it as root" >&2
    exit 1
fi
require_packages "${fresh_machine_needs[@]}"
probe=$(mktemp -d)
if ! mount -t tmpfs probe "$probe" 2>/dev/null; then
    rmdir "$probe"
    echo "no mount rights on this machine: a fresh root cannot be entered here, so it is not tested" >&2
    exit 1
fi
umount "$probe"
rmdir "$probe"

cache=${ALPHA_DEMO_FRESH_CACHE:-/var/cache/alpha-test-demo-fresh-root}/$codename
mkdir -p "$cache"
root=$(mktemp -d "/var/tmp/alpha-test-demo-fresh-root-$codename.XXXXXX")
log=$root.log
user=newcomer
mounted=()

step_start=$SECONDS
step() {
    echo "== $* (after $((SECONDS - step_start)) s)"
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

mount_in_root() { # mount arguments..., the last one a path inside the root
    local target=$root${*: -1}
    mkdir -p "$target"
    mount "${@:1:$#-1}" "$target"
    mounted+=("$target")
}

# Whatever happened: the processes the steps left in the root ended, every
# mount undone (the last first), nothing left mounted, the root removed.
clean_up() {
    local status=$? process i
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] && kill -KILL "${process#/proc/}" 2>/dev/null
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    if mount | grep -qF " $root"; then
        echo "FAILED: still mounted, the root is left in $root:" >&2
        mount | grep -F " $root" >&2
        exit 1
    fi
    rm -rf --one-file-system "$root" "$log"
    echo "== nothing left mounted in the fresh root, and it is removed (after $((SECONDS - step_start)) s)"
    exit $status
}
trap clean_up EXIT
trap 'exit 130' INT TERM

# The machine's own deb entries of its release, as apt reads them, with the
# release's name in each suite changed to the one asked for.
mirrors=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk -v own="$machine_codename" -v codename="$codename" '
        $2 == own || index($2, own "-") == 1 { sub(/\/$/, "", $1); print $1, codename substr($2, length(own) + 1), $3 }' |
    sort -u | awk '{ key = $1 " " $2 } key != last { if (last != "") print line; line = "deb " key; last = key }
                   { line = line " " $3 } END { if (last != "") print line }')
[ -n "$mirrors" ] || fail "this machine has no deb entries for its own $machine_codename to derive $codename's from"
mapfile -t mirror_lines <<<"$mirrors"

step "making a minbase $codename root with git in $root from: ${mirror_lines[*]}"
# The cache goes in before the download and comes back out after it.
mmdebstrap --quiet --variant=minbase --include=git "$codename" "$root" "${mirror_lines[@]}" \
    --skip=download/empty --skip=essential/unlink \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
    --setup-hook="sync-in $cache /var/cache/apt/archives/" \
    --customize-hook="sync-out /var/cache/apt/archives $cache"

# The certificate authorities this machine trusts beyond Debian's own (a
# network that inspects TLS has one) are the root's too, as they would be on
# a new machine on the same network: npm reaches its registry over TLS.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi

mount_in_root -t proc proc /proc
mount_in_root -t sysfs sysfs /sys
mount_in_root --bind /dev /dev
mount_in_root --bind /dev/pts /dev/pts
mount_in_root -t tmpfs shm /dev/shm
mount_in_root --bind "$cache" /var/cache/apt/archives
chmod 1777 "$root/dev/shm"

in_root() { # as root, in a login-like environment with no display
    chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 bash -c "$1"
}
as_user() {
    chroot --userspec="$user:$user" "$root" env -i HOME="/home/$user" USER="$user" \
        PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 bash -c "$1"
}
installed_packages() { in_root "dpkg-query -W -f '\${Package}\n' | sort"; }

in_root "useradd --create-home $user"
# The root is thrown away after: dpkg need not sync every file it writes, nor
# man-db index the manual pages of the thousand packages the tests bring.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/alpha-test-demo-unsafe-io"
in_root "echo 'man-db man-db/auto-update boolean false' | debconf-set-selections"
# ca-certificates, once installed, adds them itself.
in_root "! command -v update-ca-certificates >/dev/null || update-ca-certificates >/dev/null"
# Both in folders whose paths have spaces and non-ASCII letters in them, as a
# course's folders have: every script and test must take them.
user_copy="/home/$user/Computer Graphics/alpha_test_demo"
root_copy="/root/Übungen zur Computergrafik/alpha_test_demo"
git clone --quiet "$project" "$root$user_copy"
git clone --quiet "$project" "$root$root_copy"
in_root "chown -R $user:$user '/home/$user/Computer Graphics'"

step "1. as a user: bash tools/run_demo.sh names what it needs"
status=0
as_user "cd '$user_copy' && bash tools/run_demo.sh" >"$log" 2>&1 || status=$?
cat "$log"
[ $status -eq 1 ] || fail "the user's run ended with status $status, not 1"
[ "$(grep -c 'apt-get install' "$log")" -eq 1 ] || fail "not exactly one apt-get install line"
needed=$(sed -n 's/.*apt-get install //p' "$log")
[ -n "$needed" ] || fail "the apt-get install line names no package"

if [ -n "$deb" ]; then
    step "2. apt-get install ./$(basename "$deb") in the root as made"
    before=$(installed_packages)
    cp "$deb" "$root/tmp/"
    in_root "cd /tmp && apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$(basename "$deb")"
    desktop=$root/usr/share/applications/alpha-test-demo.desktop
    [ -f "$desktop" ] || fail "no desktop entry $desktop"
    path=$(sed -n 's/^Path=//p' "$desktop" | head -1)
    exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -1 | sed 's/ *%[a-zA-Z]//g')
    [ -n "$path" ] && [ -n "$exec_line" ] || fail "the desktop entry lacks Path= or Exec="
    files=$(in_root "dpkg -L alpha-test-demo")
    # The tools that run and watch it: they go again with the package.
    in_root "DEBIAN_FRONTEND=noninteractive apt-get install -y -q xvfb xdotool imagemagick >/dev/null"
    step "2. the program as its desktop entry starts it ($path: $exec_line), on a virtual display"
    # The release check's own: the window found, the sample disc in it, the
    # reading line on the console, ESC ending it with 0. A desktop session's
    # PATH has the games in it (root's has not).
    in_root "export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games && cd '$root_copy' &&
        work=\$(mktemp -d) && source tests/release/virtual_display.sh && start_virtual_display &&
        expect_demo_on_sample '$path' $exec_line" ||
        fail "the program started as its desktop entry says did not show the sample disc"
    step "2. apt-get remove --purge alpha-test-demo"
    in_root "DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q alpha-test-demo"
    left=
    while read -r file; do
        if [ -e "$root$file" ] && [ ! -d "$root$file" ]; then
            left+=" $file"
        fi
    done <<<"$files"
    for dir in /usr/share/alpha-test-demo /usr/share/doc/alpha-test-demo; do
        if [ -e "$root$dir" ]; then
            left+=" $dir"
        fi
    done
    [ -z "$left" ] || fail "left after the purge: $left"
    # Back to the root as made for the steps that follow.
    extra=$(comm -13 <(echo "$before") <(installed_packages))
    if [ -n "$extra" ]; then
        # shellcheck disable=SC2086 # one package a word
        in_root "DEBIAN_FRONTEND=noninteractive apt-get purge -y -q $(echo $extra) >/dev/null"
    fi
    [ "$(installed_packages)" = "$before" ] || fail "the root could not be brought back to its packages as made"
fi

step "1. as root: apt-get install $needed; then the user's run again"
in_root "set -o pipefail && apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $needed |
    grep -E 'newly installed|^Fetched'"
status=0
as_user "cd '$user_copy' && bash tools/run_demo.sh" >"$log" 2>&1 || status=$?
cat "$log"
if grep -q 'apt-get install' "$log"; then
    fail "after installing what it named, the user's run named more"
fi
[ $status -eq 0 ] || fail "the user's run ended with status $status"
bash tools/shows_sample_disc.sh "$root$user_copy/build/alpha_test_demo.png" ||
    fail "the user's run saved no picture of the sample disc"

# The README's commands as written: the indented lines of its Set-up section.
mapfile -t readme_commands < <(awk '/^## / { in_setup = ($0 == "## Set-up") } in_setup && /^    [^ ]/ { sub(/^    /, ""); print }' \
    "$root$root_copy/README.md")
[ ${#readme_commands[@]} -eq 2 ] || fail "the README's Set-up section has ${#readme_commands[@]} commands, not 2"
picture=$root$root_copy/build/alpha_test_demo.png
step "3. as root: ${readme_commands[0]}"
in_root "cd '$root_copy' && ${readme_commands[0]}" || fail "${readme_commands[0]}"
bash tools/shows_sample_disc.sh "$picture" || fail "the README's demo command saved no picture of the sample disc"
different=$(compare -metric AE -fuzz 2% "$picture" docs/screenshot.png null: 2>&1 || true)
[ "${different%% *}" -le 2600 ] || fail "the demo's PNG differs from the README's picture in $different pixels"
if [ -n "$skip_test_command" ]; then
    step "3. as root: ${readme_commands[1]} (skipped)"
else
    step "3. as root: ${readme_commands[1]}"
    in_root "cd '$root_copy' && ${readme_commands[1]}" || fail "${readme_commands[1]}"
fi
step "all steps passed"
