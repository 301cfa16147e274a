# The Qt window: the program `vorn`, its widgets, the chart view, the desktop files and the package.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg Test)
find_package(Qt6Keychain REQUIRED)
include(GNUInstallDirs)

set(CMAKE_AUTOMOC ON)

add_library(vorn_ui STATIC
  accessibility.cpp
  action_runner.cpp
  announcer.cpp
  application.cpp
  command_line.cpp
  banner.cpp
  binders.cpp
  chart_axes.cpp
  chart_axis_painting.cpp
  chart_painter.cpp
  chart_panel.cpp
  chart_picture.cpp
  chart_view.cpp
  config_page.cpp
  contrast.cpp
  crash_recovery.cpp
  diagram_page.cpp
  file_commands.cpp
  focus_follower.cpp
  keyboard_navigation.cpp
  live_sources_view.cpp
  look.cpp
  menu_column.cpp
  menu_label_widget.cpp
  pages_common.cpp
  periods_chart_painter.cpp
  periods_chart_view.cpp
  periods_grid_view.cpp
  password_store.cpp
  periods_page_view.cpp
  recent_files.cpp
  report.cpp
  results_page.cpp
  session_drop.cpp
  session_status.cpp
  slider_widget.cpp
  source_dialog.cpp
  stacked_column.cpp
  stream_page.cpp
  styled_label.cpp
  uPrincipal.cpp
  unsaved_question.cpp
  value_editor_widget.cpp
  wrapping_button.cpp
)
target_include_directories(vorn_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn_ui PUBLIC vorn_session vorn_measurements vorn_source_net Qt6::Widgets Qt6::Svg
                      PRIVATE Qt6Keychain::Qt6Keychain)
# The form has a member named `slots`, which Qt's keyword macros would swallow.
target_compile_definitions(vorn_ui PUBLIC QT_NO_KEYWORDS)
qt_add_resources(vorn_ui vorn_ui_pictures
  PREFIX /vorn
  BASE resources
  FILES resources/diagram.svg resources/org.vorn.VORN.svg)

add_executable(vorn main.cpp)
target_link_libraries(vorn PRIVATE vorn_ui)

# Desktop integration: the program, its menu entry, its icon, its AppStream description and the
# type of its session files.
set(VORN_APP_ID org.vorn.VORN)
set(VORN_HOMEPAGE "https://vorn.invalid" CACHE STRING "The project's home page, named in the AppStream file")
set(VORN_SCREENSHOT_URL "${VORN_HOMEPAGE}/docs" CACHE STRING "Where the AppStream file finds the pictures of docs/")
# The date of the release that PROJECT_VERSION names: the latest entry of the package's changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog vorn_release_line REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]" vorn_release_day "${vorn_release_line}")
execute_process(COMMAND date -u -d "${vorn_release_day}" +%Y-%m-%d OUTPUT_VARIABLE VORN_RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(desktop/${VORN_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${VORN_APP_ID}.metainfo.xml @ONLY)
install(TARGETS vorn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${VORN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${VORN_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES resources/${VORN_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VORN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

include(${PROJECT_SOURCE_DIR}/cmake/Packaging.cmake)

if(BUILD_TESTING)
  add_subdirectory(tests)
  add_subdirectory(scenario)
endif()
add_subdirectory(tools)
add_subdirectory(bench)
