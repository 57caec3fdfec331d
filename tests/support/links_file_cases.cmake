# The links file check against a table of links files: each hostile link must stop the configure, and
# the good ones must pass. Run: cmake -DSOURCE=<repo> -DOUT=<folder> -P links_file_cases.cmake
set(_store "\"storePage\": \"https://store.example/app?id=x\", \"developerPage\": \"https://store.example/dev\", \"developerPageSecond\": \"https://store.example/dev\"")
set(_cases
  "ok|1|\"privacyPolicy\": \"https://studio.example/privacy\", \"contact\": \"mailto:hello@studio.example\""
  "ok with a port and a fragment|1|\"parents\": \"https://studio.example:8443/p#top\""
  "plain http|0|\"privacyPolicy\": \"http://studio.example/privacy\""
  "store app scheme|0|\"parents\": \"market://details?id=x\""
  "script|0|\"contact\": \"javascript:alert(1)\""
  "file|0|\"contact\": \"file:///etc/passwd\""
  "no host|0|\"parents\": \"https:///parents\""
  "user in the host|0|\"parents\": \"https://user@studio.example/\""
  "tab|0|\"parents\": \"https://studio.example/a\\tb\""
  "newline|0|\"parents\": \"https://studio.example/a\\nb\""
  "space|0|\"parents\": \"https://studio.example/a b\""
  "quote|0|\"parents\": \"https://studio.example/a\\\"b\""
  "not a text|0|\"parents\": 7"
  "mail without a domain|0|\"contact\": \"mailto:hello\""
  "store page by mail|0|\"storePage\": \"mailto:hello@studio.example\""
)
set(_failed "")
file(MAKE_DIRECTORY "${OUT}")
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _what)
  list(GET _parts 1 _passes)
  list(GET _parts 2 _links)
  file(WRITE "${OUT}/links.json" "{\"comment\": \"test\", ${_store}, ${_links}}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLINKS_FILE=${OUT}/links.json -P ${SOURCE}/cmake/CheckLinks.cmake
                  RESULT_VARIABLE _result OUTPUT_QUIET ERROR_QUIET)
  if(_passes AND NOT _result EQUAL 0)
    list(APPEND _failed "${_what}: refused")
  elseif(NOT _passes AND _result EQUAL 0)
    list(APPEND _failed "${_what}: let through")
  endif()
endforeach()
if(_failed)
  message(FATAL_ERROR "links file check: ${_failed}")
endif()
message(STATUS "links file check: every case as expected")
