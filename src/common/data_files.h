#pragma once
// The name of every file the program keeps in its data folder, each named once here.
#include <array>
#include <string_view>

namespace common::files {

// Main settings (section "info") and the month-to-season map (section "autotime").
inline constexpr std::string_view kMainSettings = "lessontimer.ini";
// The four seasonal timetables, in the order of the season map's values 1 … 4.
inline constexpr std::array<std::string_view, 4> kSeasonTimetables = {"春季时间表", "夏季时间表",
                                                                      "秋季时间表", "冬季时间表"};
// The school's shared timetables: the folder of the data folder that keeps the last good copy
// of the files taken from the school's file server, and the month-to-season map that the school
// shares beside its timetables (section "autotime", as in lessontimer.ini).
inline constexpr std::string_view kSchoolShareCopy = "schoolshare";
inline constexpr std::string_view kSchoolSeasonMap = "autotime.ini";
// The teacher's lesson flags, one line a period.
inline constexpr std::string_view kLessonFlags = "我的课程.txt";
// The lesson plan: the subject of each weekday and period.
inline constexpr std::string_view kLessonPlan = "mylesson.ini";
// The list of subject names offered by the lesson plan editor.
inline constexpr std::string_view kSubjectList = "subject.txt";
// Classes and students with their ratings.
inline constexpr std::string_view kClasses = "class.ini";
// How often each student was called (section "dianming").
inline constexpr std::string_view kCallCounts = "dianmingtongji.ini";
// The roll call's rounds without repeats: who was drawn in each class's current round.
inline constexpr std::string_view kFairRounds = "dianminglun.ini";
// The draw record: line i of each file is draw i.
inline constexpr std::array<std::string_view, 4> kDrawRecord = {"dianming1.txt", "dianming2.txt",
                                                                "dianming3.txt", "dianming4.txt"};
// The class timetable view's export, one file a period.
inline constexpr std::string_view kWeekExportPrefix = "week";
// Exam countdown settings.
inline constexpr std::string_view kCountdownSettings = "countdown.ini";
// The exam countdown's slogan categories 1 … 6, one slogan a line.
inline constexpr std::array<std::string_view, 6> kSloganFiles = {
    "slogan1.txt", "slogan2.txt", "slogan3.txt", "slogan4.txt", "slogan5.txt", "slogan6.txt"};
// The composed desktop wallpaper, and the black picture set when no own wallpaper is known.
inline constexpr std::string_view kComposedWallpaper = "wallpaper1.bmp";
inline constexpr std::string_view kFallbackWallpaper = "wallpaper2.bmp";
// The copy of the teacher's own wallpaper picture, kept while the countdown replaces it: this
// name and the picture's own extension.
inline constexpr std::string_view kOwnWallpaperCopy = "ownwallpaper";
// The default folder of the background photos.
inline constexpr std::string_view kPhotoFolder = "wallpaper";
// Courseware quick-open settings and its subject list.
inline constexpr std::string_view kQuickOpenSettings = "kejian.ini";
inline constexpr std::string_view kQuickOpenSubjects = "subjectlist.txt";
// Sounds and pictures shipped beside the program.
inline constexpr std::string_view kBellSound = "hint.wav";
inline constexpr std::string_view kTrayIcon = "icon1.ico";
inline constexpr std::string_view kHelpDocument = "讲台通使用说明.pdf";
inline constexpr std::string_view kUpdater = "update.exe";
inline constexpr std::string_view kProgram = "classbell.exe";

}  // namespace common::files
