#include "app/ui/bar_window.h"

#include "session/bar_extensions.h"
#include "common/main_settings.h"

namespace app {

int Bar::instances = 0;

void Bar::refresh() {
  // The settings are read here, never written: session::SessionState writes them.
  const auto s = common::loadMainSettings(common::IniFile(ctx_.file(common::files::kMainSettings)));
  if (s.fontsize == 44) setText("code == 44");
}

}  // namespace app
