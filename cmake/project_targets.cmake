# payrota_project_targets(<variable>): every target that the project's
# CMakeLists.txt files define so far, in all directories.
function(payrota_project_targets variable)
  set(all "")
  set(directories ${CMAKE_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND all ${targets})
    list(APPEND directories ${subdirectories})
  endwhile()
  set(${variable} ${all} PARENT_SCOPE)
endfunction()
