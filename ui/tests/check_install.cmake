# Installs the build into a scratch folder and checks that the program and its desktop files
# land in their standard places. Run with -DBUILD=<build folder> -DSTAGE=<scratch folder>.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path
    bin/vorn
    share/applications/org.vorn.VORN.desktop
    share/icons/hicolor/scalable/apps/org.vorn.VORN.svg
    share/metainfo/org.vorn.VORN.metainfo.xml
    share/mime/packages/org.vorn.VORN.xml
    share/doc/vorn/copyright)
  if(NOT EXISTS ${STAGE}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The session files' type, as the desktop's database takes it in.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
  execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${STAGE}/share/mime RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed OR errors MATCHES "[Ee]rror|[Ww]arning")
    message(FATAL_ERROR "update-mime-database refused the session type: ${errors}")
  endif()
  file(READ ${STAGE}/share/mime/globs2 globs)
  if(NOT globs MATCHES "application/x-vorn-session:\\*\\.vorn")
    message(FATAL_ERROR "the session type does not claim *.vorn")
  endif()
endif()
