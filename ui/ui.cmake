# The Qt window: the program `vorn`, its widgets, the chart view, the desktop files and the package.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg Test)
find_package(Qt6Keychain REQUIRED)
include(GNUInstallDirs)

set(CMAKE_AUTOMOC ON)

add_library(vorn_ui STATIC
  window/application.cpp
  window/command_line.cpp
  window/focus_follower.cpp
  window/uPrincipal.cpp
  window/results_notice.cpp
  files/crash_recovery.cpp
  files/file_commands.cpp
  files/recent_files.cpp
  files/session_drop.cpp
  files/session_status.cpp
  files/unsaved_question.cpp
  files/changed_file_question.cpp
  files/question_box.cpp
  documents/report.cpp
  pages/banner.cpp
  pages/chart_panel.cpp
  pages/config_page.cpp
  pages/diagram_page.cpp
  pages/menu_column.cpp
  pages/pages_common.cpp
  pages/periods_page_view.cpp
  pages/results_page.cpp
  pages/stream_page.cpp
  pages/installation_box.cpp
  access/accessibility.cpp
  access/announcer.cpp
  access/keyboard_navigation.cpp
  access/page_keys.cpp
  help/help_menu.cpp
  help/help_tips.cpp
  charts/chart_axes.cpp
  charts/chart_axis_painting.cpp
  charts/chart_painter.cpp
  charts/chart_picture.cpp
  charts/chart_view.cpp
  charts/periods_chart_painter.cpp
  charts/periods_chart_view.cpp
  widgets/menu_label_widget.cpp
  widgets/periods_grid_view.cpp
  widgets/slider_widget.cpp
  widgets/stacked_column.cpp
  widgets/styled_label.cpp
  widgets/value_editor_widget.cpp
  widgets/wrapping_button.cpp
  binding/action_runner.cpp
  binding/binders.cpp
  look/contrast.cpp
  look/look.cpp
  look/focus_mark_style.cpp
  history/history_chart.cpp
  history/history_list_model.cpp
  history/history_place.cpp
  history/history_server_dialog.cpp
  history/history_window.cpp
  history/window_history.cpp
  live/live_sources_view.cpp
  live/password_store.cpp
  live/source_dialog.cpp
)
# The rooms of the window, each on the include path, so that a header is included by its bare name.
set(vorn_ui_rooms window files documents pages access help history live charts widgets binding look)
list(TRANSFORM vorn_ui_rooms PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE vorn_ui_room_dirs)
target_include_directories(vorn_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${vorn_ui_room_dirs})
target_link_libraries(vorn_ui PUBLIC vorn_session vorn_measurements vorn_history vorn_source_net Qt6::Widgets Qt6::Svg PRIVATE Qt6Keychain::Qt6Keychain)
# The form has a member named `slots`, which Qt's keyword macros would swallow.
target_compile_definitions(vorn_ui PUBLIC QT_NO_KEYWORDS)
qt_add_resources(vorn_ui vorn_ui_pictures
  PREFIX /vorn
  BASE resources
  FILES resources/diagram.svg resources/org.vorn.VORN.svg resources/como_ler_o_vorn.html)

add_executable(vorn window/main.cpp)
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
