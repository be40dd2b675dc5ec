# Lays out the page's bundle (run by cmake -P after the page's program is linked): copies the
# page's files into DIST and writes the service worker with the list of what it keeps and a
# cache name made from their contents.
#   cmake -DSOURCE=web -DDIST=build-web/dist -DFILES=index.html,page.js,... -P web_bundle.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(kept karnolith.js karnolith.wasm)
set(contents "")
foreach(file ${FILES})
  configure_file("${SOURCE}/${file}" "${DIST}/${file}" COPYONLY)
  list(APPEND kept "${file}")
endforeach()
foreach(file ${kept})
  file(SHA256 "${DIST}/${file}" hash)
  string(APPEND contents "${hash}")
endforeach()
string(SHA256 bundle_hash "${contents}")
string(SUBSTRING "${bundle_hash}" 0 16 BUNDLE_ID)
set(BUNDLE_FILES "")
foreach(file ${kept})
  string(APPEND BUNDLE_FILES "  \"./${file}\",\n")
endforeach()
configure_file("${SOURCE}/sw.js" "${DIST}/sw.js" @ONLY)
