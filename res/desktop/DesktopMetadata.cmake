# Writes the installed AppStream metadata and the package's changelog from the metadata's source.
#   METAINFO      the source, whose <languages> are replaced by those of TRANSLATIONS
#   TRANSLATIONS  the Qt translation sources, zeltplan_<language>.ts; each language's share of
#                 translated texts, in whole percent rounded down, goes into the metadata
#   VERSION       the project's version, which the newest release must carry
#   PACKAGE, MAINTAINER, GZIP, DATE_COMMAND
#   OUTPUT_DIR    receives the metadata under the source's name and changelog.gz, Debian's
#                 changelog of a native package made from the releases

file(READ ${METAINFO} metainfo)

# The languages.
set(languages "<languages>\n    <lang>en</lang>\n")
foreach(translation IN LISTS TRANSLATIONS)
  get_filename_component(name ${translation} NAME_WE)
  string(REGEX REPLACE "^[^_]*_" "" language ${name})
  file(READ ${translation} ts)
  string(REGEX MATCHALL "<message[ >]" messages "${ts}")
  string(REGEX MATCHALL "type=\"(vanished|obsolete)\"" retired "${ts}")
  string(REGEX MATCHALL "type=\"unfinished\"" unfinished "${ts}")
  list(LENGTH messages total)
  list(LENGTH retired retiredCount)
  list(LENGTH unfinished unfinishedCount)
  math(EXPR total "${total} - ${retiredCount}")
  if(total LESS_EQUAL 0)
    message(FATAL_ERROR "${translation} holds no texts")
  endif()
  math(EXPR percent "100 * (${total} - ${unfinishedCount}) / ${total}")
  string(APPEND languages "    <lang percentage=\"${percent}\">${language}</lang>\n")
endforeach()
string(APPEND languages "  </languages>")
string(REGEX REPLACE "<languages>.*</languages>" "${languages}" metainfo "${metainfo}")
get_filename_component(metainfoName ${METAINFO} NAME)
file(WRITE ${OUTPUT_DIR}/${metainfoName} "${metainfo}")

# The releases, newest first, as the changelog's entries. A semicolon would split CMake's lists.
string(REPLACE ";" "@SEMICOLON@" rest "${metainfo}")
set(changelog "")
set(newest "")
while(rest MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  set(version ${CMAKE_MATCH_1})
  set(date ${CMAKE_MATCH_2})
  string(FIND "${rest}" "<release " start)
  string(FIND "${rest}" "</release>" end)
  math(EXPR length "${end} - ${start}")
  string(SUBSTRING "${rest}" ${start} ${length} release)
  math(EXPR end "${end} + 10")
  string(SUBSTRING "${rest}" ${end} -1 rest)
  if(newest STREQUAL "")
    set(newest ${version})
  endif()
  execute_process(COMMAND ${DATE_COMMAND} -u -R -d ${date} OUTPUT_VARIABLE stamp
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND changelog "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
  string(REGEX MATCHALL "<li>[^<]*</li>" items "${release}")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "</?li>" "" item "${item}")
    string(REPLACE "&lt;" "<" item "${item}")
    string(REPLACE "&gt;" ">" item "${item}")
    string(REPLACE "&amp;" "&" item "${item}")
    # Lines of at most 80 characters: "  * " and then the item's words, continued after four blanks.
    string(REGEX MATCHALL "[^ \n]+" words "${item}")
    set(line "  *")
    foreach(word IN LISTS words)
      string(LENGTH "${line} ${word}" length)
      if(length GREATER 80)
        string(APPEND changelog "${line}\n")
        set(line "   ")
      endif()
      string(APPEND line " ${word}")
    endforeach()
    string(APPEND changelog "${line}\n")
  endforeach()
  string(APPEND changelog "\n -- ${MAINTAINER}  ${stamp}\n\n")
endwhile()
if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "The newest release in ${METAINFO} is '${newest}', not the project's version ${VERSION}: "
                      "add the release with its date and notes.")
endif()
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
string(REPLACE "@SEMICOLON@" ";" changelog "${changelog}")
file(WRITE ${OUTPUT_DIR}/changelog "${changelog}")
execute_process(COMMAND ${GZIP} -9nf ${OUTPUT_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
