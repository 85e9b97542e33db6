# Run after each build of the page (cmake -P): names the build by its files'
# contents and writes that name into the page and its service worker, so that a
# new build is a new set of files to the browsers that keep the old one.
#   PAGE_DIR  the page's folder, holding the built files
#   WEB_DIR   the page's sources (index.html, service-worker.js)
#   PROGRAM   the program's files, comma-separated: fetched with the version in
#             their addresses (index.html asks for them so)
#   OTHERS    the page's other files, comma-separated: fetched as they are named
string(REPLACE "," ";" PROGRAM "${PROGRAM}")
string(REPLACE "," ";" OTHERS "${OTHERS}")
set(hashes "")
foreach(f index.html service-worker.js)
  file(SHA256 ${WEB_DIR}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
endforeach()
foreach(f ${PROGRAM} ${OTHERS})
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TAKRO_PAGE_VERSION)

set(TAKRO_PAGE_FILES "'index.html'")
foreach(f ${PROGRAM})
  string(APPEND TAKRO_PAGE_FILES ", '${f}?v=${TAKRO_PAGE_VERSION}'")
endforeach()
foreach(f ${OTHERS})
  string(APPEND TAKRO_PAGE_FILES ", '${f}'")
endforeach()
configure_file(${WEB_DIR}/index.html ${PAGE_DIR}/index.html @ONLY)
configure_file(${WEB_DIR}/service-worker.js ${PAGE_DIR}/service-worker.js @ONLY)
