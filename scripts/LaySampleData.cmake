# Lays the sample data the build generated beside a program: the folders データ格納, サンプル and
# フォーム, each only when the program folder has none yet (edited masters, estimates and forms are
# never overwritten), and 初期データ every time: it is the program's own copy of the current year's
# data, which the master update merges from, never the user's. The sample estimates laid now name the
# master data of the folder they are laid into, so that they open there without a question.
#   cmake -DVEMO_PROGRAM_DIR=<program folder> -P <build>/LaySampleData.cmake
# As every installed file, they are written below DESTDIR when it is set (a staged install: the
# samples still name VEMO_PROGRAM_DIR, where the program will run from), and under `cmake --install`
# the install manifest names each file laid (not those of a folder kept because it was there). A
# staging folder below DESTDIR holds a package's files, not a user's: there every folder is laid
# afresh, and named, by every install, so that a package built from any manifest has its data.
# 初期データ is made beside the old one and renamed in its place, so that it is never found half laid
# and a link put in its place is replaced, not written through; an interrupted laying leaves at most
# the folders .初期データ.new and .初期データ.old, which the next one removes.
# <build>/LaySampleData.cmake sets VEMO_SAMPLE_DATA_DIR (the generated folders) and VEMO_PLACE_SAMPLES
# (the tool that rewrites the samples' header) and includes this script; ./run and `cmake --install`
# run it.
if(NOT VEMO_PROGRAM_DIR OR NOT VEMO_SAMPLE_DATA_DIR OR NOT VEMO_PLACE_SAMPLES)
  message(FATAL_ERROR "LaySampleData: VEMO_PROGRAM_DIR, VEMO_SAMPLE_DATA_DIR and VEMO_PLACE_SAMPLES are needed")
endif()
set(_written_dir "$ENV{DESTDIR}${VEMO_PROGRAM_DIR}")

foreach(_folder データ格納 初期データ サンプル フォーム)
  if(NOT EXISTS "${VEMO_SAMPLE_DATA_DIR}/${_folder}")
    continue()
  endif()
  set(_laid "${_written_dir}/${_folder}")
  if(_folder STREQUAL "初期データ")
    message(STATUS "Laying: ${_laid}")
    set(_new "${_written_dir}/.${_folder}.new")
    set(_old "${_written_dir}/.${_folder}.old")
    file(REMOVE_RECURSE "${_new}" "${_old}")
    file(COPY "${VEMO_SAMPLE_DATA_DIR}/${_folder}/" DESTINATION "${_new}")
    if(EXISTS "${_laid}" OR IS_SYMLINK "${_laid}")
      file(RENAME "${_laid}" "${_old}")
    endif()
    file(RENAME "${_new}" "${_laid}")
    file(REMOVE_RECURSE "${_old}")
    file(GLOB_RECURSE _files RELATIVE "${_written_dir}" "${_laid}/*")
    list(TRANSFORM _files PREPEND "${VEMO_PROGRAM_DIR}/")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${_files})
    continue()
  endif()
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    file(REMOVE_RECURSE "${_laid}")
  elseif(EXISTS "${_laid}")
    # Left as it is, and out of the install manifest: its files may be the user's edits, which an
    # uninstall by the manifest must not take.
    continue()
  endif()
  message(STATUS "Laying: ${_laid}")
  file(INSTALL "${VEMO_SAMPLE_DATA_DIR}/${_folder}" DESTINATION "${VEMO_PROGRAM_DIR}" MESSAGE_NEVER)
  if(_folder STREQUAL "サンプル")
    file(GLOB _samples "${_written_dir}/サンプル/*.sei")
    if(_samples)
      execute_process(COMMAND "${VEMO_PLACE_SAMPLES}" "${VEMO_PROGRAM_DIR}" ${_samples} RESULT_VARIABLE _placed)
      if(NOT _placed EQUAL 0)
        message(FATAL_ERROR "LaySampleData: the sample estimates could not be placed in ${_written_dir}")
      endif()
    endif()
  endif()
endforeach()
