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
    share/doc/vorn/copyright)
  if(NOT EXISTS ${STAGE}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
