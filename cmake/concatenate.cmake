# Writes the package: the main program, the password utility and the
# manual, end to end, executable.
#   cmake -DMAIN=payrota -DKZ=kz -DMANUAL=PAYROTA.DOC -DOUTPUT=payrota.the -P concatenate.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${MAIN}" "${KZ}" "${MANUAL}"
                OUTPUT_FILE "${OUTPUT}.tmp"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "could not concatenate ${MAIN}, ${KZ} and ${MANUAL}")
endif()
file(CHMOD "${OUTPUT}.tmp" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
