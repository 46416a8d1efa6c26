# The layers test:
#   cmake -DSOURCE_DIR=<source tree> -DLISTED=<build>/listed_sources.txt -P check_layers.cmake
# Fails, naming the file and the line, when a source or header of a product
# folder includes a header of another folder that the folder's row of
# cmake/layers.txt does not name. Fails too when a .cpp of a product folder,
# tests, fuzz or tools is in no target's source list (the build lists the
# compiled ones in LISTED) and when a folder of the tree holding C++ files
# has no row.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
payrota_read_layers(${SOURCE_DIR}/cmake/layers.txt)
file(STRINGS ${LISTED} listed)

# The folders outside the product, with build lines of their own. Each .cpp
# of these but bench (built only for make bench) is in a target too.
set(outside_product tests bench fuzz tools)
set(compiled_outside tests fuzz tools)

set(problems "")

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(tree_folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
    list(APPEND tree_folders ${entry})
  endif()
endforeach()

foreach(folder IN LISTS tree_folders)
  if(folder IN_LIST PAYROTA_FOLDERS OR folder IN_LIST outside_product
     OR EXISTS ${SOURCE_DIR}/${folder}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB code ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  if(code)
    list(APPEND problems "${folder}/: a folder of C++ files without a row in cmake/layers.txt")
  endif()
endforeach()

foreach(folder IN LISTS compiled_outside PAYROTA_FOLDERS)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    if(NOT file IN_LIST listed)
      list(APPEND problems "${file}: in no target's source list")
    endif()
  endforeach()
endforeach()

foreach(folder IN LISTS PAYROTA_FOLDERS)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(SORT files)
  foreach(file IN LISTS files)
    file(READ ${SOURCE_DIR}/${file} text)
    # One list element per line: characters that CMake's lists treat
    # specially give way first.
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/")
        continue()
      endif()
      set(used ${CMAKE_MATCH_1})
      if(used STREQUAL folder OR NOT used IN_LIST tree_folders
         OR used IN_LIST PAYROTA_USES_${folder})
        continue()
      endif()
      string(STRIP "${line}" line)
      list(APPEND problems "${file}:${number}: ${line}: ${folder} may not use ${used}")
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  message(FATAL_ERROR "${count} place(s) at odds with cmake/layers.txt")
endif()
