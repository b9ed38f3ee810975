#!/usr/bin/env bash
# Installs what Tavelo needs on Debian 12, and nothing that is already there.
#
#   tools/install-deps.sh run    what building and starting the window needs (run.sh):
#                                cmake, ninja, clang, Qt 6 and a Chinese font
#   tools/install-deps.sh test   what the whole suite needs (test.sh): the above, and g++,
#                                clang's sanitizer runtime, GoogleTest, 7z, bsdtar, Python,
#                                the installed-tree checkers, MinGW-w64 and Wine for the
#                                Windows build and its tests, and the zh_CN.UTF-8 and
#                                en_US.UTF-8 locales those tests run under
#
# Installs as root, or through sudo, and says in a few lines what it does (apt's and dpkg's
# output goes to a log, shown when a step fails). With neither root nor sudo it stops and
# prints the missing packages, the missing locales, and the one command that installs
# them; after that command, the same call finds nothing missing.
set -euo pipefail
mode=${1:-}
case "$mode" in
  run) again=./run.sh ;;
  test) again=./test.sh ;;
  *) echo "usage: tools/install-deps.sh run|test" >&2; exit 64 ;;
esac

# A build that names no compiler uses clang (see CMakeLists.txt); one that names g++ gets it.
case "${CXX:-}" in
  *g++*) compiler=g++ ;;
  *) compiler=clang ;;
esac
packages=(cmake ninja-build "$compiler" qt6-base-dev fonts-wqy-microhei)
locales=()
if [ "$mode" = test ]; then
  packages+=(g++ clang libclang-rt-14-dev googletest libgtest-dev
             p7zip-full libarchive-tools python3 zlib1g-dev libdeflate-dev
             bsdutils util-linux desktop-file-utils appstream groff-base
             g++-mingw-w64-x86-64-posix mingw-w64 wine wine64 locales)
  # The Windows tests run once under zh_CN.UTF-8 (Wine's code page 936) and once under
  # en_US.UTF-8.
  locales=(zh_CN en_US)
fi

missing=()
for p in "${packages[@]}"; do
  case " ${missing[*]} " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qi "^$l\.utf-\?8$" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

# The locales' lines of /etc/locale.gen, uncommented, and locale-gen by its full path: the
# command below also works through "su -c", which keeps the user's PATH (no /usr/sbin).
locale_names=""
locale_pattern=""
for l in "${missing_locales[@]}"; do
  locale_names+="${locale_names:+ }$l.UTF-8"
  locale_pattern+="${locale_pattern:+|}$l"
done
[ ${#missing_locales[@]} -gt 1 ] && locale_pattern="($locale_pattern)"
uncomment="sed -i -E '/^# *${locale_pattern}[.]UTF-8 UTF-8/s/^# *//' /etc/locale.gen"

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 &&
     { sudo -n true 2>/dev/null || id -nG | grep -qw -e sudo -e admin; }; then
  as_root=(sudo)
else
  steps=()
  [ ${#missing[@]} -gt 0 ] &&
    steps+=("apt-get update && apt-get install -y --no-install-recommends ${missing[*]}")
  [ ${#missing_locales[@]} -gt 0 ] && steps+=("$uncomment && /usr/sbin/locale-gen")
  command=""
  for s in "${steps[@]}"; do command+="${command:+ && }$s"; done
  {
    echo "Tavelo needs what is not installed here:"
    [ ${#missing[@]} -gt 0 ] && echo "  Debian packages: ${missing[*]}"
    [ ${#missing_locales[@]} -gt 0 ] && echo "  locales to generate: $locale_names"
    echo "This account is neither root nor allowed to use sudo. Run this one command (it asks"
    echo "for the root password), then $again again:"
    echo
    echo "  su - -c \"$command\""
  } >&2
  exit 1
fi

# The steps' output goes to this log, which is shown (its end) only when a step fails.
log=$(mktemp "${TMPDIR:-/tmp}/tavelo-install-deps.XXXXXX")
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    echo "tools/install-deps.sh: this failed: $*" >&2
    echo "The end of its log ($log):" >&2
    tail -n 25 "$log" >&2
    exit 1
  fi
}
# sudo asks for its password now, before the output goes to the log.
[ ${#as_root[@]} -eq 0 ] || sudo -v
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing with apt-get: ${missing[*]}"
  quietly "${as_root[@]}" apt-get update -qq
  quietly "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating the locales $locale_names"
  quietly "${as_root[@]}" bash -c "$uncomment"
  # A locale.gen without the commented line for a locale gets it added.
  for l in "${missing_locales[@]}"; do
    grep -q "^$l\.UTF-8 UTF-8" /etc/locale.gen ||
      quietly "${as_root[@]}" bash -c "echo '$l.UTF-8 UTF-8' >> /etc/locale.gen"
  done
  quietly "${as_root[@]}" /usr/sbin/locale-gen
fi
rm -f "$log"
echo "Installed what was missing."
