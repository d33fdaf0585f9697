#!/usr/bin/env bash
# Makes the MSI package from the portable folder:
#   scripts/make-msi.sh <portable folder> <version> <output .msi>
# with wixl (Debian's wixl) from packaging/windows/jiangtaitong.wxs. Every file of the folder is a
# component of its own (its key path), under the same relative path as in the zip. The program's
# files are replaced by an upgrade and removed by an uninstall; the shipped data files are
# installed only where no file of that name is (an account that may write into the program's
# folder, an administrator's without UAC, keeps its data there) and an uninstall leaves them,
# as the installer does.
#
# Chinese names: wixl stores the database's strings in the code page that libgsf takes from
# WINDOWS_LANGUAGE (without it, every non-ASCII name, such as the install folder "晴川讲台通",
# comes out empty); zh_CN gives code page 936 (GBK), and the database stays code-page neutral,
# so Windows Installer reads the names in the system's code page, which is 936 on a Chinese
# Windows. See docs/windows.md.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
stage=$(realpath "$1")
version=$2
out=$(realpath -m "$3")
[[ -f $stage/classbell.exe ]] || { echo "no classbell.exe in $stage" >&2; exit 1; }
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version $version is not N.N.N" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# The program's own files (as scripts/package.sh counts them); every other file is data.
is_program() { [[ $1 == classbell.exe || $1 == *.dll || $1 == *.qm || $1 == 使用说明.txt ]]; }
# An identifier for a path: the same file keeps the same component from version to version.
ident() { printf '%s%s' "$1" "$(printf '%s' "$2" | md5sum | cut -c1-32 | tr a-f A-F)"; }
xml() { local s=$1; s=${s//&/&amp;}; s=${s//</&lt;}; s=${s//>/&gt;}; s=${s//\"/&quot;}; printf '%s' "$s"; }

# The folder's tree as nested Directory elements, a component for each file.
emit_dir() {  # $1: folder relative to the stage ("" for the top)
  local rel=$1 path entry name
  path=$stage${rel:+/$rel}
  while IFS= read -r -d '' entry; do
    name=$(basename "$entry")
    local relf=${rel:+$rel/}$name
    if [[ -d $entry ]]; then
      printf '<Directory Id="%s" Name="%s">\n' "$(ident d "$relf")" "$(xml "$name")"
      emit_dir "$relf"
      printf '</Directory>\n'
    else
      local id
      id=$(ident c "$relf")
      printf '<Component Id="%s" Guid="*" Win64="yes">\n' "$id"
      printf '  <File Id="%s" Name="%s" Source="%s" KeyPath="yes"/>\n' \
        "$(ident f "$relf")" "$(xml "$name")" "$(xml "$relf")"
      printf '</Component>\n'
      echo "$id" >> "$work/components"
      is_program "$name" || echo "$id" >> "$work/data_components"
    fi
  done < <(find "$path" -mindepth 1 -maxdepth 1 -print0 | sort -z)
}
: > "$work/components"
: > "$work/data_components"
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<Include>'
  emit_dir ""
  echo '</Include>'
} > "$work/files.wxi"
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<Include>'
  sed 's/.*/<ComponentRef Id="&"\/>/' "$work/components"
  echo '</Include>'
} > "$work/refs.wxi"

# wixl takes no absolute source path: the files are named relative to the folder it runs in.
cd "$stage"
WINDOWS_LANGUAGE=zh_CN wixl -a x64 -o "$out" -D Version="$version" -D Stage=. \
  -I "$work" -D Files=files.wxi -D FileRefs=refs.wxi "$repo/packaging/windows/jiangtaitong.wxs"

# deploy.ini: the IniFile rows of the Deployment component and the standard actions that write
# them at install and take them out at uninstall (wixl has no IniFile element).
printf '%s\r\n' $'IniFile\tFileName\tDirProperty\tSection\tKey\tValue\tAction\tComponent_' \
  $'s72\tl255\tS72\tl96\tl128\tl255\ti2\ts72' $'IniFile\tIniFile' \
  $'DeploySchoolShare\tdeploy.ini\tINSTALLDIR\tinfo\tschoolshare\t[SCHOOLSHARE]\t0\tDeployment' \
  $'DeploySchoolName\tdeploy.ini\tINSTALLDIR\tinfo\tschoolname\t[SCHOOLNAME]\t0\tDeployment' \
  > "$work/IniFile.idt"
msibuild "$out" -i "$work/IniFile.idt" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveIniValues', 3800)" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteIniValues', 5100)"

# The data files' components: 256 (64-bit) + 128 (never overwrite an existing key file) + 16
# (permanent: an uninstall leaves them).
updates=()
while IFS= read -r id; do
  updates+=(-q "UPDATE Component SET Attributes = 400 WHERE Component = '$id'")
done < "$work/data_components"
((${#updates[@]} == 0)) || msibuild "$out" "${updates[@]}"
