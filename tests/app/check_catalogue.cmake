# Every text the user sees has its translation in every catalogue: each
# catalogue is refreshed from the sources into a copy, as
# update_translations refreshes it, and the test fails when the copy holds
# a text without a translation (one a source added and the catalogue never
# took, or one left unfinished).
#
# The catalogues of PLURAL_CATALOGUES hold only the forms of the texts that
# count (English), and are refreshed as such.
#
#   cmake -DLUPDATE=<lupdate> -DSRC=<src> -DWORK=<scratch dir> "-DCATALOGUES=<ts;...>"
#         "-DPLURAL_CATALOGUES=<ts;...>" -P check_catalogue.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failed "")
foreach(catalogue IN LISTS CATALOGUES PLURAL_CATALOGUES)
  get_filename_component(name "${catalogue}" NAME)
  set(copy "${WORK}/${name}")
  file(COPY_FILE "${catalogue}" "${copy}")
  set(only "")
  list(FIND PLURAL_CATALOGUES "${catalogue}" plural)
  if(plural GREATER -1)
    set(only -pluralonly)
  endif()
  execute_process(COMMAND "${LUPDATE}" -silent -locations none ${only} "${SRC}" -ts "${copy}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  file(STRINGS "${copy}" lines)
  set(source "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<source>")
      set(source "${line}")
    elseif(line MATCHES "type=\"unfinished\"")
      string(APPEND failed "\n  ${name}: ${source}")
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "Texts without a translation (refresh with the update_translations target, then translate):${failed}")
endif()
