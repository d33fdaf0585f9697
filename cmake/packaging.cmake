# What `cmake --install` lays out, and the Linux package.
# Windows: the portable folder, classbell.exe with the default data beside it (the program keeps
# its data in its own folder); scripts/package.sh adds Qt's DLLs and makes the zip and the
# installer from it.
# Linux: /usr/bin/classbell, the defaults under /usr/share/jiangtaitong (each user's own folder
# under the XDG data folder is seeded from them at first start), a desktop entry and its icon;
# `cpack -G DEB` in the build folder makes the .deb, its dependencies found by dpkg-shlibdeps.
set(jt_data_excludes PATTERN "README-data.md" EXCLUDE)
if(WIN32)
  install(TARGETS classbell RUNTIME DESTINATION .)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION . ${jt_data_excludes})
else()
  include(GNUInstallDirs)
  install(TARGETS classbell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/jiangtaitong
          ${jt_data_excludes})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/jiangtaitong.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/jiangtaitong.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jiangtaitong)
  # Debian wants the changelog compressed, without a time stamp inside.
  set(jt_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${jt_changelog}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/linux/changelog > ${jt_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
  add_custom_target(jt_changelog ALL DEPENDS ${jt_changelog})
  install(FILES ${jt_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jiangtaitong)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME jiangtaitong)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PACKAGE_CONTACT "晴川讲台通 developers <jiangtaitong@example.org>")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom assistant: timetable bar, roll call, pointer")
  # CPack writes the summary as the synopsis and this as the extended description below it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small always-on-top bar keeps the school timetable and counts
the lesson down. Around it: random roll call from class rosters, an
electronic pointer for drawing on the frozen screen, an exam countdown,
a courseware launcher, a screenshot tool, a classroom countdown timer
and a timed shutdown. (晴川讲台通)")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's own texts (OK, Cancel, the file dialog) in Chinese: the program loads qtbase_zh_CN.qm.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
  # Sound through GStreamer: the plugins that play WAV files.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good, fonts-wqy-microhei, xdotool")
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endif()
