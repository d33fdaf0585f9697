#pragma once
// School-wide settings given once for every user of a PC: deploy.ini beside the program, which
// school IT writes (by hand before copying the program out, or through the MSI package's
// SCHOOLSHARE and SCHOOLNAME) and the program only reads. Its section "info" holds keys of
// lessontimer.ini that a school may fix for everyone:
//   [info]
//   schoolshare=\\server\教务\时间表
//   schoolname=星河中学
// A key with a value fixes that setting: at every start the value goes into the teacher's
// lessontimer.ini, whatever the teacher set there. A key that is missing or empty leaves the
// setting to each teacher. Any other key is not taken, with a note.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ini_file.h"

namespace app {

inline constexpr std::string_view kDeploymentFile = "deploy.ini";
// The settings a school may fix for every teacher.
inline constexpr std::string_view kDeployableKeys[] = {"schoolshare", "schoolname"};

struct Deployment {
  // The settings the school fixed: key and value, in the order of kDeployableKeys.
  std::vector<std::pair<std::string, std::string>> fixed;
  std::vector<std::string> notes;  // Chinese: what in the file was not taken, and why
};

// The school's file read (a missing file fixes nothing). A value is not taken when it holds
// control characters, text that did not decode (a file saved in neither GBK nor UTF-8), or is
// longer than any folder or name the program keeps.
Deployment readDeployment(const common::IniFile& deployIni);

// Which value of one setting is in use: the school's where deploy.ini gives one (not empty),
// else the teacher's own (none: the program's default).
std::optional<std::string> settingInUse(const std::optional<std::string>& school,
                                        const std::optional<std::string>& teacher);

// The entries of the teacher's lessontimer.ini to write so that every setting follows
// settingInUse; none when the file already agrees.
std::vector<common::IniFile::Entry> deploymentChanges(const Deployment& school,
                                                      const common::IniFile& teacher);

// At start: the school's deploy.ini (never written here) into lessontimer.ini of `dataFolder`.
// Notes in Chinese for standard error: values not taken, a file that could not be read or
// written. Nothing happens, and nothing is said, when deploy.ini does not exist.
std::vector<std::string> applyDeployment(const std::filesystem::path& deployIni,
                                         const std::filesystem::path& dataFolder);

}  // namespace app
