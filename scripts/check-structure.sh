#!/usr/bin/env bash
# Checks the shape of the tree beside the include rules of check-layering.sh:
#  - a class declared in a ui/ header keeps its data private: no public non-static data member
#    (widgets and state are reached through accessors or objectName; plain aggregate structs,
#    such as hooks and options, are allowed);
#  - the bar (src/app/ui/bar_window.*) includes no header of a subsystem: it knows them only
#    through the descriptions main hands it;
#  - in src/pointer only the catalogue (tool_catalogue.cpp) compares a tool code with a number
#    or switches on a bare number;
#  - lessontimer.ini is written only by the settings owner, src/session/session_state.cpp.
# Usage: scripts/check-structure.sh [source root]      (default: the repository's src/)
# Prints every offending line and exits non-zero when there is one.
set -uo pipefail

src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
src=${src%/}
status=0

report() {  # heading, then the offending lines
  local heading=$1 lines=$2
  if [[ -n "$lines" ]]; then
    echo "$heading"
    echo "$lines"
    status=1
  fi
}

# Public data members of classes in ui/ headers. The scan drops comments, string and character
# literals and preprocessor lines, then reads each class body statement by statement: a
# statement at the class's own level, in a public section, that is neither a function nor
# static (nor a type, alias or friend) declares a data member.
public_members() {
  awk '
    function trim(s) { sub(/^[ \t\n]+/, "", s); sub(/[ \t\n]+$/, "", s); return s }
    # Removes template arguments (nested <...>) so that std::function<void(int)> reads as a type.
    function untemplate(s,   t) {
      while (1) { t = s; gsub(/<[^<>]*>/, "", s); if (s == t) return s }
    }
    function isHead(s) {
      return s ~ /(^|[^A-Za-z0-9_])(class|struct|union|enum|namespace)([^A-Za-z0-9_]|$)/
    }
    function isData(s,   t) {
      t = trim(s)
      if (t == "") return 0
      if (t ~ /(^|[^A-Za-z0-9_])(static|using|typedef|friend|template|operator|static_assert)([^A-Za-z0-9_]|$)/) return 0
      if (isHead(t)) return 0
      sub(/=.*/, "", t)
      t = untemplate(t)
      if (t ~ /\(/) return 0
      return trim(t) != ""
    }
    function check(s) {
      if (depth > 0 && kind[depth] == "class" && access[depth] == "public" && isData(s)) {
        t = trim(s); gsub(/[ \t\n]+/, " ", t)
        printf "%s:%d: class %s: public data member: %s\n", FILENAME, stmtLine, name[depth], t
      }
    }
    FNR == 1 { depth = 0; stmt = ""; stmtLine = 1; inBlock = 0; paren = 0 }
    {
      line = $0
      if (!inBlock && line ~ /^[ \t]*#/) next
      if (!inBlock && line ~ /^[ \t]*Q_[A-Z_]+(\(.*\))?[ \t]*$/) next
      n = length(line)
      for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        if (inBlock) {
          if (c == "*" && substr(line, i + 1, 1) == "/") { inBlock = 0; i++ }
          continue
        }
        if (c == "/" && substr(line, i + 1, 1) == "/") break
        if (c == "/" && substr(line, i + 1, 1) == "*") { inBlock = 1; i++; continue }
        if (c == "\"" || c == "\047") {
          q = c
          for (i++; i <= n; i++) {
            d = substr(line, i, 1)
            if (d == "\\") { i++; continue }
            if (d == q) break
          }
          stmt = stmt "0"
          continue
        }
        if (trim(stmt) == "") stmtLine = FNR
        if (depth > 0 && kind[depth] == "block") {
          if (c == "{") { depth++; kind[depth] = "block" }
          else if (c == "}") { depth--; stmt = "" }
          continue
        }
        # Braces inside parentheses are default arguments ({}), not blocks.
        if (c == "(") paren++
        if (c == ")") paren--
        if (paren > 0) { stmt = stmt c; continue }
        if (c == "{") {
          head = trim(stmt)
          if (isHead(head) && head !~ /(^|[^A-Za-z0-9_])enum([^A-Za-z0-9_]|$)/ && head !~ /\(/) {
            k = (head ~ /(^|[^A-Za-z0-9_])class([^A-Za-z0-9_]|$)/) ? "class" : "struct"
            if (head ~ /(^|[^A-Za-z0-9_])namespace([^A-Za-z0-9_]|$)/) k = "namespace"
            nm = head; sub(/[ \t\n]*(:[^:].*|final.*)?$/, "", nm); sub(/.*[ \t\n]/, "", nm)
            depth++; kind[depth] = k; name[depth] = nm
            access[depth] = (k == "class") ? "private" : "public"
          } else {
            # A brace initialiser of a member, a function body, an enum or an unnamed block.
            check(head)
            depth++; kind[depth] = "block"; name[depth] = ""; access[depth] = ""
          }
          stmt = ""; paren = 0
          continue
        }
        if (c == "}") {
          if (depth > 0) depth--
          stmt = ""; paren = 0
          continue
        }
        if (c == ";") {
          if (depth > 0) check(stmt)
          stmt = ""; paren = 0
          continue
        }
        if (c == ":" && depth > 0) {
          label = trim(stmt)
          if (label ~ /^(public|protected|private)([ \t\n]+(slots|Q_SLOTS))?$/) {
            split(label, w, /[ \t\n]+/); access[depth] = w[1]; stmt = ""; continue
          }
          if (label ~ /^(signals|Q_SIGNALS)$/) { access[depth] = "signals"; stmt = ""; continue }
        }
        stmt = stmt c
      }
      if (!inBlock && depth >= 0) stmt = stmt "\n"
    }
  ' "$@"
}

ui_headers=()
while IFS= read -r -d '' f; do ui_headers+=("$f"); done \
  < <(find "$src" -path '*/ui/*' -name '*.h' -print0 | sort -z)
if ((${#ui_headers[@]})); then
  report "a class in a ui/ header declares a public data member (keep it private, give an accessor):" \
    "$(public_members "${ui_headers[@]}")"
fi

subsystems='rollcall|pointer|tools|quickopen|examcountdown'
bar_files=()
for f in "$src"/app/ui/bar_window.h "$src"/app/ui/bar_window.cpp; do [[ -f "$f" ]] && bar_files+=("$f"); done
if ((${#bar_files[@]})); then
  report "the bar includes a header of a subsystem (it knows them only through their descriptions):" \
    "$(grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($subsystems)/" "${bar_files[@]}")"
fi

if [[ -d "$src/pointer" ]]; then
  report "a pointer source outside tool_catalogue.cpp compares a tool code with a number:" \
    "$(grep -rnE --include='*.h' --include='*.cpp' \
         '(^|[^A-Za-z0-9_])code[A-Za-z_]*(\(\))?[[:space:]]*(==|!=|<=|>=|<|>)[[:space:]]*[0-9]+|case[[:space:]]+[0-9]+[[:space:]]*:' \
         "$src/pointer" | grep -v "^$src/pointer/tool_catalogue\.cpp:")"
fi

# A file that names the settings file (common::files::kMainSettings or "lessontimer.ini") and
# calls a writer of an ini file writes lessontimer.ini.
settings_names='kMainSettings([^A-Za-z0-9_]|$)|"lessontimer\.ini"'
ini_writers='(saveMainSettings|writeMany|writeString|writeInteger|writeBool|writeFloat|writeSeasonMap|eraseSection|deleteKey)[[:space:]]*\('
writers=""
while IFS= read -r f; do
  [[ "$f" == "$src/session/session_state.cpp" ]] && continue
  lines=$(grep -nE "$ini_writers" "$f") || continue
  writers+="${writers:+$'\n'}$(sed "s|^|$f:|" <<<"$lines")"
done < <(grep -rlE --include='*.h' --include='*.cpp' "$settings_names" "$src" | sort)
report "a file other than src/session/session_state.cpp writes lessontimer.ini (change it through session::SessionState):" \
  "$writers"

exit $status
