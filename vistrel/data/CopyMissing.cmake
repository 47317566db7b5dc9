# Puts the files delivered with vistrel (KeyData.dat, MenuData/*.mnu) beside
# the program, leaving alone any that are there already: they are the user's
# settings from then on.
#   cmake -DSOURCE=<data folder> -DDESTINATION=<program folder> -P CopyMissing.cmake
file(GLOB_RECURSE delivered RELATIVE ${SOURCE} ${SOURCE}/KeyData.dat ${SOURCE}/MenuData/*)
foreach(item ${delivered})
  if(NOT EXISTS ${DESTINATION}/${item})
    get_filename_component(folder ${DESTINATION}/${item} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY ${SOURCE}/${item} DESTINATION ${folder})
  endif()
endforeach()
