#pragma once
// The program's own file on this machine: its autorun entry, and its update from the newer copy
// on a removable disk ("升级").
#include <QWidget>
#include <functional>

#include "session/context.h"
#include "session/ui/prompts.h"

namespace app {

// Makes sure the system starts this program at log-on; says once when that cannot be written.
void ensureAutorun(platform::Platform& platform, session::Prompts& prompts, QWidget* parent);

// "升级": starts the updater when the removable disk holds a newer program, then `quit`s;
// otherwise says why nothing was done.
void updateFromDisk(const session::Context& ctx, session::Prompts& prompts, QWidget* parent,
                    const std::function<void()>& quit);

}  // namespace app
