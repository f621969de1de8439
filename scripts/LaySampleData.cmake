# Lays the sample data the build generated beside a program: the folders データ格納, 初期データ,
# サンプル and フォーム, each only when the program folder has none yet (edited masters, estimates
# and forms are never overwritten). The sample estimates laid now name the master data of the folder
# they are laid into, so that they open there without a question.
#   cmake -DVEMO_PROGRAM_DIR=<program folder> -P <build>/LaySampleData.cmake
# As every installed file, they are written below DESTDIR when it is set (a staged install: the
# samples still name VEMO_PROGRAM_DIR, where the program will run from), and under `cmake --install`
# the install manifest names each file laid (not those of a folder kept because it was there).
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
  if(EXISTS "${_written_dir}/${_folder}")
    # Left as it is, and out of the install manifest: its files may be the user's edits, which an
    # uninstall by the manifest must not take.
    continue()
  endif()
  message(STATUS "Laying: ${_written_dir}/${_folder}")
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
