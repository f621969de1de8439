# Tests of `cmake --install` (app/CMakeLists.txt, res/desktop/Install.cmake): the program installed
# under a fresh prefix finds every library it needs, and its sample estimates open there without a
# question (the laid-sample test of AppTests run over the installed folder).
#   cmake -DVEMO_BUILD_DIR=<build> -DVEMO_PREFIX=<fresh folder> -DVEMO_APP_TESTS=<AppTests> -P InstallCheck.cmake
file(REMOVE_RECURSE "${VEMO_PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${VEMO_BUILD_DIR}" --prefix "${VEMO_PREFIX}"
                RESULT_VARIABLE _installed OUTPUT_VARIABLE _log ERROR_VARIABLE _log)
if(NOT _installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${_log}")
endif()
set(_program_dir "${VEMO_PREFIX}/lib/vemo-ovra")
if(NOT EXISTS "${_program_dir}/VemoMlit")
  file(GLOB_RECURSE _programs "${VEMO_PREFIX}/*/VemoMlit")
  list(GET _programs 0 _program)
  get_filename_component(_program_dir "${_program}" DIRECTORY)
endif()

# The loader lists what the installed program needs; none may be missing.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LD_TRACE_LOADED_OBJECTS=1 "${_program_dir}/VemoMlit"
                OUTPUT_VARIABLE _libraries ERROR_VARIABLE _libraries)
if(_libraries MATCHES "not found" OR NOT _libraries MATCHES "libQt6Widgets")
  message(FATAL_ERROR "The installed program does not find its libraries:\n${_libraries}")
endif()

# The command in the prefix's bin folder starts the installed program.
set(_command "${VEMO_PREFIX}/bin/vemo-ovra")
file(STRINGS "${_command}" _exec REGEX "^exec ")
execute_process(COMMAND test -x "${_command}" RESULT_VARIABLE _not_executable)
if(_not_executable OR NOT _exec STREQUAL "exec \"${_program_dir}/VemoMlit\" \"$@\"")
  message(FATAL_ERROR "${_command} does not start the installed program: ${_exec}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VEMO_INSTALLED_PROGRAM_DIR=${_program_dir}"
                        "${VEMO_APP_TESTS}" --gtest_filter=LaidSampleData.*
                RESULT_VARIABLE _opened OUTPUT_VARIABLE _log ERROR_VARIABLE _log)
if(NOT _opened EQUAL 0)
  message(FATAL_ERROR "The installed samples do not open without a question:\n${_log}")
endif()

# Staged for a package, afresh and again over what is there: each file lands once under
# DESTDIR/prefix, and the install manifest names each file installed once. A staging folder is the
# package's, not a user's: the data folders are laid and named by every staged install, over edits
# too, so that a package built from any manifest has its data.
# 初期データ is laid anew each time, the first over a link to a folder of the user's, left as it was.
string(REPLACE "${VEMO_PREFIX}" "${VEMO_PREFIX}/stage/opt/vemo-ovra" _staged_program "${_program_dir}")
file(WRITE "${VEMO_PREFIX}/user/old.txt" "")
file(MAKE_DIRECTORY "${_staged_program}")
file(CREATE_LINK "${VEMO_PREFIX}/user" "${_staged_program}/初期データ" SYMBOLIC)
set(_edited データ格納/単価データ.daa サンプル/設計サンプル.sei フォーム/マスター用.xlsx)
foreach(_round afresh again "again over edits")
  if(_round STREQUAL "again over edits")
    foreach(_file ${_edited})
      file(WRITE "${_staged_program}/${_file}" "edited")
    endforeach()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${VEMO_PREFIX}/stage" "${CMAKE_COMMAND}" --install
                          "${VEMO_BUILD_DIR}" --prefix /opt/vemo-ovra RESULT_VARIABLE _installed OUTPUT_QUIET)
  file(GLOB_RECURSE _staged RELATIVE "${VEMO_PREFIX}/stage/opt/vemo-ovra" "${VEMO_PREFIX}/stage/*")
  list(TRANSFORM _staged PREPEND /opt/vemo-ovra/)
  file(STRINGS "${VEMO_BUILD_DIR}/install_manifest.txt" _listed ENCODING UTF-8)
  list(SORT _listed)
  if(NOT _installed EQUAL 0 OR NOT _staged STREQUAL _listed OR NOT EXISTS "${VEMO_PREFIX}/user/old.txt")
    message(FATAL_ERROR "Staged ${_round}:\n${_staged}\nThe manifest:\n${_listed}")
  endif()
  foreach(_file ${_edited})
    file(READ "${_staged_program}/${_file}" _bytes HEX)
    if(_round STREQUAL afresh)
      set("_laid_${_file}" "${_bytes}")
    elseif(NOT _bytes STREQUAL "${_laid_${_file}}")
      message(FATAL_ERROR "Staged ${_round}: ${_file} is not as the first staged install laid it")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${VEMO_PREFIX}")
