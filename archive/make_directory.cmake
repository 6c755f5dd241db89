# Turns the directory data file into the compiled table. Invoked with -DIN= and -DOUT=.
# The number of rows is the one compiled_directory.h declares the table with.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/compiled_directory.h" count_line
     REGEX "kEntryCount = [0-9]+")
if(NOT count_line MATCHES "kEntryCount = ([0-9]+)")
  message(FATAL_ERROR "compiled_directory.h: no kEntryCount")
endif()
set(entry_count "${CMAKE_MATCH_1}")
file(STRINGS "${IN}" lines)
set(key "")
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^key[ \t]+0[xX]([0-9A-Fa-f][0-9A-Fa-f]?)$")
    set(key "0x${CMAKE_MATCH_1}")
    continue()
  endif()
  if(NOT line MATCHES "^([!-~]+)[ \t]+([0-9]+)[ \t]+([0-9]+)$")
    message(FATAL_ERROR "${IN}: cannot read row: ${line}")
  endif()
  string(LENGTH "${CMAKE_MATCH_1}" name_length)
  if(name_length GREATER 12)
    message(FATAL_ERROR "${IN}: name longer than 12 characters: ${CMAKE_MATCH_1}")
  endif()
  string(APPEND rows "    {\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(key STREQUAL "")
  message(FATAL_ERROR "${IN}: no key line")
endif()
if(NOT count EQUAL entry_count)
  message(FATAL_ERROR "${IN}: ${count} rows, ${entry_count} expected")
endif()
file(WRITE "${OUT}.tmp" "// Generated from the directory data file; do not edit.
#include \"archive/compiled_directory.h\"

namespace karvonel {

const uint8_t kCompiledScrambleKey = ${key};

const CompiledRow kCompiledRows[kEntryCount] = {
${rows}};

}  // namespace karvonel
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
