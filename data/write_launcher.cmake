# Run by `cmake --install`: writes the launcher with the installed program's path, as
# QORVA_PROGRAM says, from QORVA_LAUNCHER_IN to QORVA_LAUNCHER_OUT. A path with blanks is
# quoted on the Exec line; one with characters the launcher would have to escape is refused
# rather than written wrong.
if(QORVA_PROGRAM MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "The launcher cannot name ${QORVA_PROGRAM}: choose an install prefix "
                      "without quotes, dollars or backslashes")
endif()
set(QORVA_EXEC "${QORVA_PROGRAM}")
if(QORVA_PROGRAM MATCHES " ")
  set(QORVA_EXEC "\"${QORVA_PROGRAM}\"")
endif()
configure_file("${QORVA_LAUNCHER_IN}" "${QORVA_LAUNCHER_OUT}" @ONLY)
