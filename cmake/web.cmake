# The browser's programs, made from the same rooms (included by CMakeLists.txt under emcmake;
# the page's front end and its launcher are src/platform/web's and src/launcher's):
#   build-web/dist/          the page: a static bundle any web host serves as it is
#   build-web/karnolith-node the headless program under node, on the real files (for the
#                            end-to-end scripts)

set(web_dist "${CMAKE_BINARY_DIR}/dist")
# The page's script is page.js and its modules, one a job, in page/ (web/README.md).
set(page_modules bar.js contract.js ending.js files.js gamepad.js input.js loupe.js
                 orientation.js page_api.js picture.js program.js records.js replay.js sound.js
                 stage.js touch.js zoom.js)
list(TRANSFORM page_modules PREPEND "page/")
set(page_files index.html page.js page.css manifest.webmanifest icon-128.png icon-256.png
               icon-512.png ${page_modules})

# The game as the page runs it: main with the page's arguments, suspended (Asyncify) whenever
# it waits, so the browser's event loop goes on. Asyncify instruments every function that may
# be on the stack at a suspension; it must assume that of every function making an indirect
# call. The program suspends only under the PC's reads (a virtual call to the front end), so
# the functions of web/asyncify_remove.txt, which never reach a read (the C++ library, the
# C library's stdio, the script player the page does not use), are left alone: a third of
# the .wasm.
# page_file_check.cpp: the page's one call into the program (its file checks).
add_executable(karnolith_page src/main.cpp src/launcher/page_file_check.cpp)
target_link_libraries(karnolith_page PRIVATE karnolith_launcher_page)
set_target_properties(karnolith_page PROPERTIES
  OUTPUT_NAME karnolith SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${web_dist}"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page_glue.js;${CMAKE_SOURCE_DIR}/web/asyncify_remove.txt")
target_link_options(karnolith_page PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sMODULARIZE -sEXPORT_NAME=createKarnolith -sENVIRONMENT=web
  "-sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/web/asyncify_remove.txt"
  -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sMALLOC=emmalloc
  "--pre-js=${CMAKE_SOURCE_DIR}/web/page_glue.js")

# The same core headless under node, with the real files of the current folder.
add_executable(karnolith_node src/main.cpp)
target_link_libraries(karnolith_node PRIVATE karnolith_launcher)
set_target_properties(karnolith_node PROPERTIES
  OUTPUT_NAME karnolith SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node_environment.js")
target_link_options(karnolith_node PRIVATE -sNODERAWFS -sENVIRONMENT=node -sEXIT_RUNTIME
  -sALLOW_MEMORY_GROWTH "--pre-js=${CMAKE_SOURCE_DIR}/web/node_environment.js")
configure_file("${CMAKE_SOURCE_DIR}/web/karnolith-node.in" "${CMAKE_BINARY_DIR}/karnolith-node"
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The page's own files beside the program, and the service worker that keeps them offline,
# named after what it keeps so a new bundle replaces the old one.
set(page_sources "")
foreach(file ${page_files})
  list(APPEND page_sources "${CMAKE_SOURCE_DIR}/web/${file}")
endforeach()
string(REPLACE ";" "," page_file_list "${page_files}")
add_custom_command(
  OUTPUT "${web_dist}/sw.js"
  COMMAND "${CMAKE_COMMAND}" -DSOURCE=${CMAKE_SOURCE_DIR}/web -DDIST=${web_dist}
          -DFILES=${page_file_list} -P "${CMAKE_SOURCE_DIR}/cmake/web_bundle.cmake"
  DEPENDS karnolith_page ${page_sources} "${CMAKE_SOURCE_DIR}/web/sw.js"
          "${CMAKE_SOURCE_DIR}/cmake/web_bundle.cmake"
  COMMENT "Laying out the page's bundle in dist/" VERBATIM)
add_custom_target(web_page ALL DEPENDS "${web_dist}/sw.js")
