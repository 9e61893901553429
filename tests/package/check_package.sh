#!/usr/bin/env bash
# Checks of the Debian package, as a user's package manager would see it.
#   check_package.sh build    <build dir> <version>   make the package and unpack it
#   check_package.sh <check>  <build dir> <version>   one check of the unpacked package
# The package is unpacked with dpkg -x into <build dir>/package-root, a throwaway root.
set -uo pipefail
check=$1 build=$2 version=$3
arch=$(dpkg --print-architecture)
deb="$build/vornictamsk_${version}_${arch}.deb"
root="$build/package-root"
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Every hicolor size the desktop may ask for.
icon_sizes=(16 22 24 32 36 48 64 72 96 128 192 256 512)

expected_files() {
  cat <<LIST
usr/bin/vornictamsk
usr/bin/vornictamsk-cli
usr/share/vornictamsk/Ostra.html
usr/share/vornictamsk/VornicTamskRES/101.png
usr/share/vornictamsk/VornicTamskRES/143.png
usr/share/vornictamsk/VornicTamskRES/1128.png
usr/share/applications/vornictamsk.desktop
usr/share/metainfo/io.github.vornictamsk.metainfo.xml
usr/share/man/man1/vornictamsk.1.gz
usr/share/man/man1/vornictamsk-cli.1.gz
usr/share/bash-completion/completions/vornictamsk-cli
usr/lib/udev/rules.d/70-vornictamsk.rules
LIST
  for size in "${icon_sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/vornictamsk.png"; done
}

build_package() {
  rm -f "$build"/vornictamsk_*.deb
  cmake --build "$build" --target package >"$build/package.log" 2>&1 || { cat "$build/package.log" >&2; fail "the package target failed"; return; }
  [ -f "$deb" ] || { ls "$build"/*.deb >&2; fail "no $deb"; return; }
  rm -rf "$root" && mkdir -p "$root" && dpkg -x "$deb" "$root" || fail "dpkg -x failed"
}

check_contents() {
  while read -r f; do [ -f "$root/$f" ] || fail "missing $f"; done < <(expected_files)
  # Everything under /usr, nothing from the build machine, no file a user can't read.
  local listing
  listing=$(dpkg-deb -c "$deb") || { fail "dpkg-deb -c"; return; }
  local outside
  outside=$(awk '{print $6}' <<<"$listing" | grep -Ev '^\./(usr/.*)?$')
  [ -z "$outside" ] || fail "files outside /usr: $outside"
  grep -q "usr/local\|$build" <<<"$listing" && fail "paths of the build machine in the package"
  awk '$2 != "root/root"' <<<"$listing" | grep -q . && fail "files not owned by root"
  # The desktop entry's program and icon are in the package.
  local desktop="$root/usr/share/applications/vornictamsk.desktop"
  local exec icon
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$root/usr/bin/$exec" ] || fail "the desktop entry runs $exec, which the package lacks"
  [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the desktop entry's icon $icon is not in the package"
  # Each icon has the size its folder says.
  for size in "${icon_sizes[@]}"; do
    local png="$root/usr/share/icons/hicolor/${size}x${size}/apps/vornictamsk.png"
    [ -f "$png" ] || continue
    file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size: $(file -b "$png")"
  done
}

check_depends() {
  local depends recommends
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  [ "$(dpkg-deb -f "$deb" Package)" = vornictamsk ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
  # Computed from the binaries: each library with the version the binaries need.
  for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Fq ", $lib (>= " <<<", $depends" || fail "Depends lacks $lib with a version: $depends"
  done
  for pkg in qt6-wayland qt6-translations-l10n fonts-noto-cjk; do
    grep -Fq ", $pkg," <<<", $recommends," || fail "Recommends lacks $pkg: $recommends"
  done
  # Nothing that a removal could leave behind: no maintainer scripts, no conffiles.
  local control
  control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
  grep -Eq 'preinst|postinst|prerm|postrm|conffiles' <<<"$control" && fail "maintainer scripts or conffiles: $control"
}

check_programs_run() {
  local home
  home=$(mktemp -d) || return
  trap 'rm -rf "$home"' RETURN
  # From PATH, in a folder far from the build, with a fresh simulated keyboard.
  local out
  out=$(cd "$home" && PATH="$root/usr/bin:/usr/bin:/bin" XDG_STATE_HOME="$home/state" vornictamsk-cli version 2>&1) \
    || fail "vornictamsk-cli version from the package failed: $out"
  # The installed window program finds its skin under /usr/share/vornictamsk: without it, it
  # would say so on standard error at once.
  (cd "$home" && QT_QPA_PLATFORM=offscreen XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" \
     timeout 8 "$root/usr/bin/vornictamsk" >"$home/out" 2>&1)
  local status=$?
  [ $status -eq 124 ] || fail "the packaged program ended with status $status: $(cat "$home/out")"
  grep -q VornicTamskRES "$home/out" && fail "the packaged program misses its skin: $(cat "$home/out")"
}

check_metainfo() {
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.vornictamsk.metainfo.xml" >&2 \
    || fail "appstreamcli validate"
  grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.vornictamsk.metainfo.xml" \
    || fail "the metainfo's release is not $version"
}

check_man_pages() {
  for page in vornictamsk vornictamsk-cli; do
    local gz="$root/usr/share/man/man1/$page.1.gz" warnings
    warnings=$(zcat "$gz" | groff -man -ww -z 2>&1) || fail "groff failed on $page"
    [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
    zcat "$gz" | grep -q "VornicTamsk $version" || fail "$page does not carry version $version"
  done
  # Every command the tool offers is documented.
  local commands
  commands=$("$root/usr/bin/vornictamsk-cli" --help | sed -n '/^Commands:/,$ s/^  \([a-z][a-z-]*\) .*/\1/p')
  [ -n "$commands" ] || fail "no commands in vornictamsk-cli --help"
  for c in $commands; do
    zcat "$root/usr/share/man/man1/vornictamsk-cli.1.gz" | grep -Eq "^\.BI? $c( |$)" || fail "vornictamsk-cli.1 lacks the command $c"
  done
}

# Completions the installed script offers for a command line ending in the words given.
complete_words() {
  bash -c '
    source "$1/usr/share/bash-completion/completions/vornictamsk-cli"
    shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _vornictamsk_cli
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$root" "$@"
}

check_completion() {
  local dir
  dir=$(mktemp -d) || return
  trap 'rm -rf "$dir"' RETURN
  mkdir "$dir/profiles" && touch "$dir/keys.pro" "$dir/notes.txt"
  export PATH="$root/usr/bin:$PATH"
  local got
  got=$(complete_words vornictamsk-cli des | tr '\n' ' ')
  [ "$got" = "describe " ] || fail "'des' completes to '$got'"
  got=$(complete_words vornictamsk-cli "" | tr '\n' ' ')
  for c in version new describe encode check write read firmware --help; do
    grep -qw -- "$c" <<<"$got" || fail "the command list lacks $c: $got"
  done
  got=$(cd "$dir" && complete_words vornictamsk-cli describe "" | tr '\n' ' ')
  [ "$got" = "keys.pro profiles " ] || fail "describe completes profiles and folders, got '$got'"
  got=$(cd "$dir" && complete_words vornictamsk-cli firmware "" | tr '\n' ' ')
  [ "$got" = "keys.pro notes.txt profiles " ] || fail "firmware completes any file, got '$got'"
  got=$(complete_words vornictamsk-cli write --h | tr '\n' ' ')
  [ "$got" = "--help " ] || fail "an option completes to '$got'"
}

case $check in
  build) build_package ;;
  contents) check_contents ;;
  depends) check_depends ;;
  programs) check_programs_run ;;
  metainfo) check_metainfo ;;
  man) check_man_pages ;;
  completion) check_completion ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac
[ $failures -eq 0 ] || exit 1
