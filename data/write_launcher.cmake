# Run by `cmake --install`: writes the launcher with the installed program's path, as
# QORVA_PROGRAM says, from QORVA_LAUNCHER_IN to QORVA_LAUNCHER_OUT. The path is written as the
# desktop-entry format asks: on the Exec line it is quoted when it holds a character the
# format reserves, with ", `, $ and \ escaped inside the quotes; then, as in every value of
# the file, \ itself, line breaks, tabs and carriage returns are escaped. A percent sign is
# refused, as are other control characters: the format would take %% for it, but GLib looks
# for the program before undoing that, so the launcher would start nothing on most desktops.
set(program "${QORVA_PROGRAM}")
set(refusal "")
string(FIND "${program}" "%" percent)
if(NOT percent EQUAL -1)
  set(refusal "a percent sign")
endif()
foreach(code RANGE 1 31)
  if(NOT code EQUAL 9 AND NOT code EQUAL 10 AND NOT code EQUAL 13)
    string(ASCII ${code} control)
    string(FIND "${program}" "${control}" at)
    if(NOT at EQUAL -1)
      set(refusal "a control character")
    endif()
  endif()
endforeach()
string(ASCII 127 delete)
string(FIND "${program}" "${delete}" at)
if(NOT at EQUAL -1)
  set(refusal "a control character")
endif()
if(refusal)
  message(FATAL_ERROR "The launcher cannot name ${QORVA_PROGRAM}: its path holds ${refusal}. "
                      "Choose an install prefix without one.")
endif()

# Quoted only when it must be, so a plain path reads as it is. The reserved characters are
# looked at one by one: as a list, ";" and "\" would not stay items of their own.
set(reserved " \t\n\"'\\><~|&;$*?#()`")
string(LENGTH "${reserved}" count)
math(EXPR last "${count} - 1")
set(quote OFF)
foreach(index RANGE ${last})
  string(SUBSTRING "${reserved}" ${index} 1 character)
  string(FIND "${program}" "${character}" at)
  if(NOT at EQUAL -1)
    set(quote ON)
  endif()
endforeach()

set(exec "${program}")
if(quote)
  # The backslash first, so the ones added for the others stay single.
  foreach(character "\\" "\"" "`" "$")
    string(REPLACE "${character}" "\\${character}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
endif()

# The escapes of every string value of the file.
function(escape_value name)
  set(text "${${name}}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${name} "${text}" PARENT_SCOPE)
endfunction()
escape_value(exec)
escape_value(program)

set(QORVA_EXEC "${exec}")
set(QORVA_TRY_EXEC "${program}")
configure_file("${QORVA_LAUNCHER_IN}" "${QORVA_LAUNCHER_OUT}" @ONLY)
