/*
 * Keeps the running program registered for start at log-on and replaces it from a newer copy on a
 * removable disk. Neither function keeps state: both work through the platform object and report
 * through the prompts. The update gathers the disk root, two file times and the updater's
 * presence, and leaves the choice to decideUpdate.
 */
#include "app/ui/program_upkeep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <optional>

#include "app/update_rule.h"
#include "common/data_files.h"
#include "common/removable_disk.h"
#include "platform/autorun.h"
#include "qtcommon/utf8_text.h"

namespace app {

using qtcommon::qs;

void ensureAutorun(platform::Platform& platform, session::Prompts& prompts, QWidget* parent) {
  // The path is quoted so that one with spaces, such as under "Program Files", stays a single
  // argument.
  const std::string command =
      "\"" + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString() + "\"";
  if (!platform::ensureAutorun(platform, "classbell", command).result.ok) {
    prompts.noticeOnce(parent, "autorun",
                       "无法写入注册表，请检查是否有杀毒软件阻止了，请重新启动本软件。\r杀毒软件提示时，请选择允许！");
  }
}

void updateFromDisk(const session::Context& ctx, session::Prompts& prompts, QWidget* parent,
                    const std::function<void()>& quit) {
  const std::string root = common::findRemovableDiskRoot(ctx.platform.drives());
  std::optional<std::int64_t> diskTime, ownTime;
  if (!root.empty()) {
    const std::string onDisk =
        root + (root.back() == '/' ? "" : "/") + std::string(common::files::kProgram);
    if (auto t = ctx.platform.fileTimes(onDisk)) diskTime = t->modified;
    if (auto t = ctx.platform.fileTimes(QCoreApplication::applicationFilePath().toStdString())) {
      ownTime = t->modified;
    }
  }
  const std::string updater = ctx.fileUtf8(common::files::kUpdater);
  // Without a disk, root is empty and both times stay unset.
  const UpdateDecision d = decideUpdate(root, diskTime, ownTime, QFileInfo::exists(qs(updater)));
  if (d == UpdateDecision::StartUpdater) {
    if (auto r = ctx.platform.startProgram(updater, {}); !r) {
      prompts.message(parent, qs(r.error), "升级");
      return;
    }
    // Runs only after the updater has started; a failed start returns above and the program keeps
    // running.
    quit();
    return;
  }
  prompts.message(parent, qs(updateMessage(d)), "升级");
}

}  // namespace app
