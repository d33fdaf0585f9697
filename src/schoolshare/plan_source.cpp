/*
 * Chooses the timetable name and folder to count with, and words that choice for the settings
 * dialog. choosePlanSource() reads the data folder and the copies inside it, never the share
 * itself, so its answer does not wait for the server. describeShareState() adds the last fetch's
 * outcome to the chosen source, and withSchoolSubjects() merges the copied subject list into the
 * classroom's own.
 */
#include "schoolshare/plan_source.h"

#include "common/atomic_file.h"
#include "common/data_files.h"
#include "common/main_settings.h"
#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "timetable/lesson_plan_edit.h"
#include "schoolshare/share_address.h"
#include "schoolshare/shared_files.h"
#include "timetable/timetable_file.h"

namespace schoolshare {

std::filesystem::path copyFolderOf(const std::filesystem::path& dataDir) {
  return dataDir / common::pathFromUtf8(common::files::kSchoolShareCopy);
}

std::string PlanSource::describe() const {
  const std::string name = "“" + timetable + "”";
  switch (kind) {
    case PlanSourceKind::Own: return "正在使用本机时间表" + name;
    case PlanSourceKind::School: return "正在使用学校共享时间表" + name;
    case PlanSourceKind::SchoolMissing:
      return "正在使用本机时间表" + name + "：还没有从学校共享文件夹取得它";
    case PlanSourceKind::TeacherChoice:
      return "正在使用教师自选的时间表" + name + "（“自动切换时间表”已关闭，学校共享时间表不用）";
  }
  return {};
}

PlanSource choosePlanSource(const common::IniFile& lessontimer,
                            const std::filesystem::path& dataDir, int month,
                            const std::string& current) {
  const common::MainSettings s = common::loadMainSettings(lessontimer);
  PlanSource source;
  // The default for every kind; only the School case below replaces it, so SchoolMissing points at
  // the classroom's own file.
  source.folder = dataDir;
  const bool shared = !s.schoolshare.empty();
  if (!shared || !s.autotimetable) {
    source.kind = shared ? PlanSourceKind::TeacherChoice : PlanSourceKind::Own;
    source.timetable = timetable::chooseTimetableName(lessontimer, month, current);
    return source;
  }
  const std::filesystem::path copies = copyFolderOf(dataDir);
  std::string mapBytes;
  std::optional<std::array<int, 12>> map;
  // When no copy of the map can be read, `map` stays empty and the name comes from
  // lessontimer.ini, as it does without a share.
  if (common::readWholeFile(copies / common::pathFromUtf8(common::files::kSchoolSeasonMap),
                            mapBytes, 64 * 1024)) {
    map = parseSeasonMap(mapBytes);
  }
  // The map counts months from 0, so March (3) reads entry 2. The range test comes first because
  // at() would throw for month 0 or 13.
  source.timetable = map && month >= 1 && month <= 12
                         ? std::string(timetable::seasonFileName(map->at(static_cast<size_t>(month - 1))))
                         : timetable::chooseTimetableName(lessontimer, month, current);
  std::error_code ec;
  // With `ec` a failing lookup does not throw but counts as "no file", and the same timetable name
  // is then used from the data folder.
  if (std::filesystem::is_regular_file(timetable::timetablePath(copies, source.timetable), ec)) {
    source.kind = PlanSourceKind::School;
    source.folder = copies;
  } else {
    source.kind = PlanSourceKind::SchoolMissing;
  }
  return source;
}

std::vector<std::string> withSchoolSubjects(const std::filesystem::path& dataDir,
                                            std::vector<std::string> own) {
  const common::IniFile ini(dataDir / common::pathFromUtf8(common::files::kMainSettings));
  // Copies left from an earlier share are ignored once the setting is empty.
  if (common::loadMainSettings(ini).schoolshare.empty()) return own;
  std::string bytes;
  const auto file = copyFolderOf(dataDir) / common::pathFromUtf8(common::files::kSubjectList);
  // The copy must pass the same check as a freshly fetched file; if it is unreadable or refused,
  // the classroom's list is returned unchanged.
  if (!common::readWholeFile(file, bytes, 64 * 1024) ||
      !checkSharedBytes(SharedKind::SubjectList, bytes).empty()) {
    return own;
  }
  for (std::string& s : timetable::cleanSubjectList(common::decodeText(bytes).utf8)) {
    bool known = false;
    // Compares with the growing list, so a repeated school subject is added once: own 语文, 数学 and
    // school 数学, 音乐, 音乐 give 语文, 数学, 音乐.
    for (const std::string& o : own) known = known || o == s;
    if (!known) own.push_back(std::move(s));
  }
  return own;
}

std::string describeShareState(const PlanSource& source, bool shareSet, bool fetching,
                               const FetchOutcome* last) {
  std::string out = source.describe();
  if (!shareSet) return out;
  // A finished fetch takes precedence over a running one, so the last result stays readable while
  // the next is under way.
  if (last) {
    out += "\n" + last->describe();
    if (!last->reached && source.kind == PlanSourceKind::School) out += "\n继续使用上次取得的学校时间表。";
  } else if (fetching) {
    out += "\n正在连接学校共享文件夹……";
  }
  return out;
}

}  // namespace schoolshare
