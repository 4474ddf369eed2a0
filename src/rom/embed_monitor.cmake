# cmake -DIMAGE=rom -DSYMBOLS=sym -DOUTPUT=cpp -P embed_monitor.cmake
# Checks the assembled monitor (size, and the tape routines where the tape unit traps
# them), then writes it as the C++ array builtinMonitor, and its symbols as the text
# builtinMonitorSymbols.
file(SIZE ${IMAGE} size)
if(NOT size EQUAL 16384)
  message(FATAL_ERROR "${IMAGE}: ${size} bytes, expected 16384")
endif()

file(STRINGS ${SYMBOLS} symbols)
foreach(entry IN ITEMS "TAPER $F9EB" "TAPERK $FA90" "TAPEW $FAC9" "TAPEWK $FAF2" "RESET")
  string(REPLACE " " ";" parts "${entry}")
  list(GET parts 0 name)
  set(found ${symbols})
  list(FILTER found INCLUDE REGEX "^${name} ")
  if(NOT found)
    message(FATAL_ERROR "${SYMBOLS}: the monitor defines no ${name}")
  endif()
  list(LENGTH parts count)
  if(count EQUAL 2)
    list(GET parts 1 address)
    if(NOT found STREQUAL "${entry}")
      message(FATAL_ERROR "${SYMBOLS}: ${found}, the tape unit needs ${entry}")
    endif()
  endif()
endforeach()

file(READ ${IMAGE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line keeps the generated file readable.
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
# The symbol file as it is, for the debugger: a raw string, whose delimiter no name can hold.
file(READ ${SYMBOLS} symbolText)
file(WRITE ${OUTPUT}.tmp
     "// Generated from rom/monitor.asm by embed_monitor.cmake; do not edit.\n"
     "#include \"rom/builtin_monitor.h\"\n\n"
     "const uint8_t builtinMonitor[16384] = {\n    ${bytes}\n};\n\n"
     "const char builtinMonitorSymbols[] = R\"symbols(${symbolText})symbols\";\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
