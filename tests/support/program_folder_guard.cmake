# Run by CTest before and after every test (the fixture "program_folder"): a test that writes into
# the program folder (a user folder beside the program) fails the run. A user folder that was there
# before the tests (a developer's portable game) is left alone and not judged.
#   cmake -DMODE=before|after -DPROGRAM_DIR=<program folder> -DSTAMP=<file> -P program_folder_guard.cmake
set(user "${PROGRAM_DIR}/user")
if(MODE STREQUAL "before")
  if(EXISTS "${user}")
    file(WRITE "${STAMP}" "existed")
  else()
    file(WRITE "${STAMP}" "absent")
  endif()
elseif(MODE STREQUAL "after")
  if(NOT EXISTS "${STAMP}")
    return()
  endif()
  file(READ "${STAMP}" before)
  file(REMOVE "${STAMP}")
  if(before STREQUAL "absent" AND EXISTS "${user}")
    file(GLOB_RECURSE written LIST_DIRECTORIES false RELATIVE "${PROGRAM_DIR}" "${user}/*")
    # Gone again, so that the next run judges its own tests.
    file(REMOVE_RECURSE "${user}")
    message(FATAL_ERROR "A test wrote into the program folder ${PROGRAM_DIR}: ${written}")
  endif()
else()
  message(FATAL_ERROR "MODE must be before or after")
endif()
