#!/usr/bin/env bash
# What an installation holds: `cmake --install` of the build into a scratch prefix puts
# exactly the expected files in place, both programs print the project's version, the
# manual page renders without a warning and names every option of velmora-cli --help,
# the launcher entry passes desktop-file-validate and every icon PNG has the size its
# folder says. Then the Debian package and the tarball hold the same files, and the
# package depends on the Qt 6 runtime.
#
#   install_tree_test.sh BUILD_FOLDER VERSION
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
for tool in man desktop-file-validate dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/bootstrap.sh" >&2; exit 1; }
done

icons=share/icons/hicolor
expected=(
  bin/velmora
  bin/velmora-cli
  share/applications/velmora.desktop
  $icons/16x16/apps/velmora.png
  $icons/24x24/apps/velmora.png
  $icons/32x32/apps/velmora.png
  $icons/48x48/apps/velmora.png
  $icons/64x64/apps/velmora.png
  $icons/128x128/apps/velmora.png
  $icons/256x256/apps/velmora.png
  $icons/scalable/apps/velmora.svg
  share/man/man1/velmora-cli.1
)
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

# The files below a folder, one relative path a line, sorted; empty folders count too.
listing() {
  (cd "$1" && find . -mindepth 1 \( -type f -o -type l -o -type d -empty \) | sed 's|^\./||' | sort)
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u <(echo "$expected_list") <(listing "$prefix") || fail "the installed files differ"

[[ $("$prefix/bin/velmora-cli" --version) == "velmora-cli $version" ]] || fail "velmora-cli --version"
[[ $("$prefix/bin/velmora" --version) == "velmora $version" ]] || fail "velmora --version"

page=$prefix/share/man/man1/velmora-cli.1
rendered=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man.err") || fail "man -l failed"
[[ ! -s $scratch/man.err ]] || fail "man -l warns: $(cat "$scratch/man.err")"
grep -q "^VELMORA-CLI(1)" <<<"$rendered" || fail "the manual page has no VELMORA-CLI(1) header"
grep -q "^Velmora $version " <<<"$rendered" || fail "the manual page's footer lacks the version"
for option in $("$prefix/bin/velmora-cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$rendered" || fail "the manual page does not name $option"
done

desktop-file-validate "$prefix/share/applications/velmora.desktop" || fail "desktop-file-validate"

for png in "$prefix"/$icons/*/apps/velmora.png; do
  size=${png#"$prefix/$icons/"}
  size=${size%%/*}
  # The width and height of the PNG header, each four bytes, big-endian.
  read -r -a bytes < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))
  height=$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))
  [[ ${width}x$height == "$size" ]] || fail "$png is ${width}x$height"
done

# The packages, made in the scratch folder from the same install rules.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/packages" -G "DEB;TGZ" >/dev/null ||
  fail "cpack failed"
deb=$(ls "$scratch"/packages/*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort >"$scratch/deb.txt"
diff -u <(echo "$expected_list") "$scratch/deb.txt" || fail "the Debian package's files differ"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library"
done
tarball=$(ls "$scratch"/packages/*.tar.gz)
tar -tzf "$tarball" | grep -v '/$' | sed 's|^[^/]*/||' | sort >"$scratch/tgz.txt"
diff -u <(echo "$expected_list") "$scratch/tgz.txt" || fail "the tarball's files differ"

exit "$status"
