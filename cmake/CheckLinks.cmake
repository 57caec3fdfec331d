# Every link of the links file goes into the policy texts or the store buttons, so each is checked when
# the build is configured: https with a host name, or mailto with one address; printable ASCII only, no
# spaces, quotes or backslashes. The three store pages must be https. Anything else stops the configure.
#
# Included by the build (dressup_check_links), or run alone: cmake -DLINKS_FILE=<file> -P CheckLinks.cmake
set(_dressup_https_link "^https://[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*(:[0-9]+)?([/?#][!-~]*)?$")
set(_dressup_mail_link "^mailto:[A-Za-z0-9._%+-]+@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+(\\?[!-~]*)?$")

# Sets <prefix><key> in the caller for every link of _file.
function(dressup_check_links _file _prefix)
  file(READ "${_file}" _json)
  string(JSON _count ERROR_VARIABLE _error LENGTH "${_json}")
  string(JSON _type ERROR_VARIABLE _type_error TYPE "${_json}")
  if(_error OR NOT _type STREQUAL "OBJECT")
    message(FATAL_ERROR "${_file}: not a JSON object of links")
  endif()
  if(_count GREATER 0)
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE ${_last})
      string(JSON _key MEMBER "${_json}" ${_i})
      if(_key STREQUAL "comment")
        continue()
      endif()
      string(JSON _type TYPE "${_json}" "${_key}")
      if(NOT _type STREQUAL "STRING")
        message(FATAL_ERROR "${_file}: \"${_key}\" is not a text")
      endif()
      string(JSON _value GET "${_json}" "${_key}")
      string(FIND "${_value}" "\"" _quote)
      string(FIND "${_value}" "\\" _backslash)
      if(_quote GREATER -1 OR _backslash GREATER -1 OR
         NOT (_value MATCHES "${_dressup_https_link}" OR _value MATCHES "${_dressup_mail_link}"))
        message(FATAL_ERROR "${_file}: \"${_key}\" must be an https link with a host name or a mailto "
                            "address, without spaces, control characters, quotes or backslashes")
      endif()
      set(${_prefix}${_key} "${_value}" PARENT_SCOPE)
      set(_seen_${_key} "${_value}")
    endforeach()
  endif()
  foreach(_key storePage developerPage developerPageSecond)
    if(NOT _seen_${_key} MATCHES "^https://")
      message(FATAL_ERROR "${_file}: \"${_key}\" must be an https link to the store")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED LINKS_FILE)
  dressup_check_links("${LINKS_FILE}" LINK_)
endif()
