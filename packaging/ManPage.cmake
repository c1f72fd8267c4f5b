# Writes one program's manual page, gzipped, from its own --help and
# --version, so the page never tells other than the program does.
#   cmake -DHELP2MAN=... -DPROGRAM=... -DNAME_LINE=... -DSEE_ALSO=... -DOUTPUT=x.1.gz
#         [-DCOMMANDS=ON] [-DSECTIONS=file.h2m] -P ManPage.cmake
# COMMANDS adds a section with the --help of every command that the
# program's --help lists (lumetra-cli COMMAND --help). SECTIONS adds the
# sections of a help2man include file, written in roff, for what --help
# does not tell.

get_filename_component(page ${OUTPUT} NAME_WE)
get_filename_component(work ${OUTPUT} DIRECTORY)
set(include_file ${work}/${page}.h2m)
set(page_file ${work}/${page}.1)

# Text shown as it stands: roff must not take a backslash, a leading dot or
# quote for a request, and a hyphen in an option must stay a minus sign.
function(roff_literal text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(run_program out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(sections "")
if(COMMANDS)
  run_program(usage --help)
  string(REGEX MATCHALL "\n  [a-z]+ " listed "${usage}")
  string(APPEND sections "[COMMANDS]\n")
  foreach(entry IN LISTS listed)
    string(STRIP "${entry}" command)
    run_program(help ${command} --help)
    roff_literal("${help}" help)
    string(APPEND sections ".SS \"${page} ${command}\"\n.nf\n${help}.fi\n")
  endforeach()
endif()
if(SECTIONS)
  file(READ ${SECTIONS} own_sections)
  string(APPEND sections "${own_sections}")
endif()
string(APPEND sections "[SEE ALSO]\n")
set(first TRUE)
foreach(other IN LISTS SEE_ALSO)
  if(NOT first)
    string(APPEND sections ",\n")
  endif()
  string(APPEND sections ".BR ${other} (1)")
  set(first FALSE)
endforeach()
string(APPEND sections "\n")
file(WRITE ${include_file} "${sections}")

execute_process(COMMAND ${HELP2MAN} --no-info --section=1 "--name=${NAME_LINE}"
                        --include=${include_file} --output=${page_file} ${PROGRAM}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
execute_process(COMMAND gzip -9 -n -c ${page_file} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${page_file}")
endif()
