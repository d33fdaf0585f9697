/*
 * Reads the expected files from the school's shared folder, judges each one and, if asked, stores
 * the good ones in the copy folder. The work is split in two: visitShare() does the network part
 * and settleVisit() the checking and writing, so a caller can limit the time of the first alone.
 * The resulting FetchOutcome holds one report per expected file, which statusWord() and describe()
 * turn into text. A missing, unreadable or refused file leaves the earlier copy as it was.
 */
#include "schoolshare/share_fetch.h"

#include <system_error>

#include "common/atomic_file.h"
#include "common/path_utf8.h"
#include "schoolshare/share_address.h"
#include "schoolshare/shared_files.h"

namespace schoolshare {
namespace {

std::string quoted(const std::string& name) { return "“" + name + "”"; }

// Takes the file name from `report`, which must be filled in before. `changed` is only ever set to
// true, so one new file marks the whole fetch.
void keep(FileReport& report, const std::string& bytes, const std::filesystem::path& folder,
          bool& changed) {
  std::error_code ec;
  // The error is not looked at here: if the folder could not be made, the write below fails and
  // its reason is reported.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path copy = folder / common::pathFromUtf8(report.name);
  std::string old;
  // Equal bytes are not written again and do not count as a change. On a first fetch there is no
  // copy to read, so the file goes on to be written.
  if (common::readWholeFile(copy, old) && old == bytes) {
    report.fate = FileFate::Unchanged;
    return;
  }
  if (const common::IoResult r = common::writeFileAtomic(copy, bytes); !r) {
    report.fate = FileFate::NotKept;
    report.reason = "无法保存到本机：" + r.error;
    return;
  }
  report.fate = FileFate::Taken;
  changed = true;
}

}  // namespace

platform::ShareVisit visitShare(platform::ShareReader& reader, const FetchRequest& request) {
  const ShareAddress address = parseShareAddress(request.address);
  if (!address.usable()) {
    platform::ShareVisit v;
    // An empty address carries no problem text, so it gets its own sentence. Either way the
    // failure travels in `reach`, and settleVisit() handles it like a server that did not answer.
    v.reach = common::IoResult::failure(address.problem.empty() ? "没有设置学校共享文件夹"
                                                                : address.problem);
    return v;
  }
  return reader.visit(address.text, sharedFileNames(), request.limits);
}

FetchOutcome settleVisit(const platform::ShareVisit& visit, const FetchRequest& request) {
  if (!visit.reach) return unreachableOutcome(visit.reach.error);
  FetchOutcome out;
  out.reached = true;
  // Goes by the expected list, not by what the visit brought: a file the visit does not mention is
  // reported as missing, and an unexpected one is ignored.
  for (const SharedFile& shared : sharedFiles()) {
    FileReport report;
    report.name = std::string(shared.name);
    const platform::ShareFile* got = nullptr;
    for (const platform::ShareFile& f : visit.files) {
      if (f.name == shared.name) got = &f;
    }
    if (!got || got->state == platform::ShareFileState::Missing) {
      report.fate = FileFate::Missing;
    } else if (got->state == platform::ShareFileState::Failed) {
      report.fate = FileFate::Unreadable;
      // Bytes are checked only after the missing and failed cases are ruled out, so a failed read
      // shows the reader's error and not a complaint about content.
      report.reason = got->error;
    } else if (std::string why = checkSharedBytes(shared.kind, got->bytes); !why.empty()) {
      report.fate = FileFate::Refused;
      report.reason = std::move(why);
    } else if (request.keep) {
      keep(report, got->bytes, request.copyFolder, out.copiesChanged);
    } else {
      // Without `keep` the file is only judged: nothing is written and copiesChanged is not
      // touched.
      report.fate = FileFate::Good;
    }
    out.files.push_back(std::move(report));
  }
  return out;
}

FetchOutcome fetchAndKeep(platform::ShareReader& reader, const FetchRequest& request) {
  return settleVisit(visitShare(reader, request), request);
}

FetchOutcome unreachableOutcome(std::string reason) {
  FetchOutcome out;
  out.unreachableReason = std::move(reason);
  return out;
}

std::string FetchOutcome::statusWord() const {
  if (!reached) return "unreachable";
  // The first problem in list order is returned and later ones are not mentioned. Missing files
  // are no problem here, so a reached share holding none of the files still gives "ok".
  for (const FileReport& f : files) {
    if (f.fate == FileFate::Refused || f.fate == FileFate::Unreadable ||
        f.fate == FileFate::NotKept) {
      return f.name + "：" + f.reason;
    }
  }
  return "ok";
}

std::string FetchOutcome::describe() const {
  if (!reached) return "无法连接学校共享文件夹：" + unreachableReason;
  std::string out = "已连接学校共享文件夹。";
  // Collected during the loop and added after it, so the files with problems come first, one line
  // each, followed by the joined names of the good and the missing ones.
  std::string good, missing;
  for (const FileReport& f : files) {
    switch (f.fate) {
      case FileFate::Taken:
      case FileFate::Unchanged:
      case FileFate::Good: good += (good.empty() ? "" : "、") + f.name; break;
      case FileFate::Missing: missing += (missing.empty() ? "" : "、") + f.name; break;
      case FileFate::Refused: out += "\n" + quoted(f.name) + "未采用：" + f.reason; break;
      case FileFate::Unreadable: out += "\n" + quoted(f.name) + "无法读取：" + f.reason; break;
      case FileFate::NotKept: out += "\n" + quoted(f.name) + "未采用：" + f.reason; break;
    }
  }
  if (!good.empty()) out += "\n通过检查：" + good;
  if (!missing.empty()) out += "\n共享文件夹中没有：" + missing;
  return out;
}

}  // namespace schoolshare
