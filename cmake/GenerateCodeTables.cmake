# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the code table data files (one "text<TAB>CODE" entry per line, in list
# order) into a C++ source that defines ObjectTable(), MonsterTable() and
# SpellbookTable() as constant tables.
#
# Run as a script:
#   cmake -DDATA_DIR=<dir with the .tsv files> -DOUTPUT=<generated .cpp> -P GenerateCodeTables.cmake
#
# Every line must be a non-empty printable ASCII text, one tab and an upper-case
# hexadecimal code of the table's width; anything else stops the build with the
# file and line named.

cmake_minimum_required(VERSION 3.25)

if(NOT DATA_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "GenerateCodeTables.cmake needs -DDATA_DIR=... and -DOUTPUT=...")
endif()

# Appends to OUT_VAR the C++ initialiser lines of one table.
function(karvel_code_table_entries file digits out_var out_count)
  file(READ "${file}" content)
  # Turn characters that CMake lists or C++ literals treat specially into
  # octal escapes before the text is split into lines. The backslash goes
  # first so the escapes added afterwards are left alone. Octal escapes take
  # at most three digits, so a following character can never extend them.
  string(REPLACE "\\" "\\134" content "${content}")
  string(REPLACE "\"" "\\042" content "${content}")
  string(REPLACE ";" "\\073" content "${content}")
  string(REPLACE "[" "\\133" content "${content}")
  string(REPLACE "]" "\\135" content "${content}")
  string(REPLACE "?" "\\077" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  # A final line end does not start another entry.
  string(REGEX REPLACE "\n$" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  set(entries "")
  set(count 0)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^([ -~]+)\t([0-9A-F]+)$")
      message(FATAL_ERROR "${file}:${line_number}: expected 'text<TAB>CODE', got '${line}'")
    endif()
    set(text "${CMAKE_MATCH_1}")
    set(code "${CMAKE_MATCH_2}")
    string(LENGTH "${code}" width)
    if(NOT width EQUAL digits)
      message(FATAL_ERROR "${file}:${line_number}: code '${code}' is not ${digits} digits wide")
    endif()
    string(APPEND entries "    {\"${text}\", \"${code}\"},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${file}: no entries")
  endif()
  set(${out_var} "${entries}" PARENT_SCOPE)
  set(${out_count} "${count}" PARENT_SCOPE)
endfunction()

set(body "")
foreach(table IN ITEMS "Object;object_table.tsv;3" "Monster;monster_table.tsv;3"
                      "Spellbook;spellbook_table.tsv;2")
  list(GET table 0 name)
  list(GET table 1 file)
  list(GET table 2 digits)
  karvel_code_table_entries("${DATA_DIR}/${file}" ${digits} entries count)
  string(APPEND body
    "constexpr CodeEntry k${name}Entries[${count}] = {\n${entries}};\n"
    "constexpr CodeTable k${name}Table{k${name}Entries, ${digits}};\n\n")
  string(APPEND accessors "const CodeTable& ${name}Table() { return k${name}Table; }\n")
endforeach()

set(source "// Generated from data/*_table.tsv by cmake/GenerateCodeTables.cmake. Do not edit.\n\n")
string(APPEND source "#include \"savefile/Codes.h\"\n\nnamespace karvel {\nnamespace {\n\n")
string(APPEND source "${body}}  // namespace\n\n${accessors}\n}  // namespace karvel\n")

file(WRITE "${OUTPUT}" "${source}")
