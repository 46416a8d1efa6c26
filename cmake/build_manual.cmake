# Builds the printable manual from its readable source.
#   cmake -DSOURCE=docs/manual.txt -DOUTPUT=PAYROTA.DOC -P build_manual.cmake
#
# The source is plain ASCII text with LF line ends; a line holding only
# "@page" starts a new page. Every page gets a centred page number at its
# foot. The result has CR LF line ends and a form feed between pages. The
# build fails when a line is longer than 78 characters, a page longer than
# 60 lines (with its foot), or a character is not printable ASCII, and when
# a line of the contents ("  12   Title ......... 28") gives another page
# than the one on which that chapter's heading ("12   TITLE") stands.
cmake_minimum_required(VERSION 3.25)

set(kMaxColumns 78)
set(kMaxPageLines 60)
set(kMarker "@page")

file(READ "${SOURCE}" text)
string(REPLACE "\r" "" text "${text}")
if(NOT text MATCHES "\n$")
  string(APPEND text "\n")
endif()
string(REGEX MATCH "[^ -~\n]" stray "${text}")
if(NOT stray STREQUAL "")
  message(FATAL_ERROR "${SOURCE}: only printable ASCII, blanks and line ends may be used")
endif()

string(ASCII 12 formFeed)
set(document "")
set(page 0)
set(sourceLine 0)
while(NOT text STREQUAL "")
  math(EXPR page "${page} + 1")
  string(FIND "${text}" "\n${kMarker}\n" split)
  if(split EQUAL -1)
    set(body "${text}")
    set(text "")
  else()
    math(EXPR bodyLength "${split} + 1")
    string(SUBSTRING "${text}" 0 ${bodyLength} body)
    string(LENGTH "\n${kMarker}\n" markerLength)
    math(EXPR rest "${split} + ${markerLength}")
    string(SUBSTRING "${text}" ${rest} -1 text)
  endif()

  # Check the page line by line. The characters that CMake lists treat
  # specially are replaced first; only lengths are looked at.
  string(REGEX REPLACE "[][;\\\\]" "x" checked "${body}")
  string(REGEX REPLACE "\n$" "" checked "${checked}")
  string(REPLACE "\n" ";" lines "${checked}")
  set(pageLines 0)
  foreach(line IN LISTS lines)
    math(EXPR sourceLine "${sourceLine} + 1")
    math(EXPR pageLines "${pageLines} + 1")
    string(LENGTH "${line}" width)
    if(width GREATER kMaxColumns)
      message(FATAL_ERROR "${SOURCE}:${sourceLine}: line of ${width} characters (at most ${kMaxColumns})")
    endif()
    if(line MATCHES "^([0-9]+)   [A-Z]")
      set(chapterPage_${CMAKE_MATCH_1} ${page})
    elseif(line MATCHES "^ +([0-9]+)   [^.]*[.][.]+ +([0-9]+)$")
      list(APPEND contents "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    endif()
  endforeach()
  math(EXPR sourceLine "${sourceLine} + 1")  # the marker line

  # The foot: an empty line and the page number, centred.
  set(number "- ${page} -")
  string(LENGTH "${number}" numberWidth)
  math(EXPR indent "(${kMaxColumns} - ${numberWidth}) / 2")
  string(REPEAT " " ${indent} padding)
  math(EXPR pageLines "${pageLines} + 2")
  if(pageLines GREATER kMaxPageLines)
    message(FATAL_ERROR "${SOURCE}: page ${page} has ${pageLines} lines with its foot (at most ${kMaxPageLines})")
  endif()

  if(page GREATER 1)
    string(APPEND document "${formFeed}")
  endif()
  string(APPEND document "${body}\n${padding}${number}\n")
endwhile()

foreach(entry IN LISTS contents)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 chapter)
  list(GET entry 1 listed)
  if(NOT DEFINED chapterPage_${chapter})
    message(FATAL_ERROR "${SOURCE}: the contents list chapter ${chapter}, which has no heading")
  endif()
  if(NOT chapterPage_${chapter} EQUAL listed)
    message(FATAL_ERROR "${SOURCE}: the contents give page ${listed} for chapter ${chapter}, which starts on page ${chapterPage_${chapter}}")
  endif()
endforeach()

string(REPLACE "\n" "\r\n" document "${document}")
file(WRITE "${OUTPUT}.tmp" "${document}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
