# Writes the page's service worker (web/service_worker.js) into PAGE_DIR with the files it keeps for
# playing offline and a version made from their contents, so each build that changes a file is a new
# worker with a cache of its own.
#   cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES=index.html,quillmore.js,... -P web_offline.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(listed "'./'")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${PAGE_DIR}/${file}")
    message(FATAL_ERROR "The page has no ${file} to keep for playing offline")
  endif()
  file(SHA256 "${PAGE_DIR}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 QUILL_PAGE_VERSION)
set(QUILL_PAGE_FILES "${listed}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/service_worker.js" @ONLY)
