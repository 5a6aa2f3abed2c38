# Writes the manual page of quillmore from the program's own --help (help2man), with a section
# for each subcommand made from that subcommand's --help, so the page never drifts from the
# program. Run as a script:
#   cmake -DPROGRAM=... -DINCLUDE=dist/quillmore.h2m -DVERSION=0.1 -DOUTPUT=quillmore.6 -P man_page.cmake
foreach(var PROGRAM INCLUDE VERSION OUTPUT HELP2MAN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: ${var} is not set")
  endif()
endforeach()

set(subcommands "money" "simulate" "sweep" "formulas" "save export" "save import")

# help2man's include file: the hand-written sections, then [SUBCOMMANDS] as literal blocks.
file(READ "${INCLUDE}" text)
string(APPEND text "\n[SUBCOMMANDS]\n")
foreach(sub IN LISTS subcommands)
  separate_arguments(words UNIX_COMMAND "${sub}")
  execute_process(COMMAND "${PROGRAM}" ${words} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "man_page.cmake: '${PROGRAM} ${sub} --help' failed (${rc})")
  endif()
  # Backslashes and lines that start with a control character would be read as roff requests.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS \"quillmore ${sub}\"\n.nf\n${help}.fi\n")
endforeach()
file(WRITE "${OUTPUT}.h2m" "${text}")

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=6 --source=Quillmore "--version-string=${VERSION}"
          "--include=${OUTPUT}.h2m" "--output=${OUTPUT}" "${PROGRAM}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "man_page.cmake: help2man failed (${rc})")
endif()
