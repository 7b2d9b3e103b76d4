cmake_minimum_required(VERSION 3.25)
# cmake -DSRC=<src folder> -P check_writers.cmake
# Every file the program writes goes through writeFileWhole
# (src/seams/regular_file.h), which replaces a file only once its last byte
# is on the disk. Fails when code elsewhere in src/ opens a file for writing
# by any other road: QSaveFile (whose commit() renames a file cut short over
# the user's), QFile or a system call opened for writing, a temporary file,
# a C or C++ stream, a copy. Comment lines do not count.
set(roads
  "QSaveFile"
  "QTemporaryFile"
  "QFile::copy"
  "fopen[ \t]*\\("
  "ofstream"
  "O_WRONLY|O_RDWR|O_CREAT|O_APPEND|O_TRUNC"
  "(^|[^A-Za-z0-9_])::(write|ftruncate|truncate)[ \t]*\\("
  "open[ \t]*\\([^)]*(WriteOnly|ReadWrite|Append|Truncate)")
list(JOIN roads "|" pattern)
file(GLOB_RECURSE files ${SRC}/*.h ${SRC}/*.cpp)
set(faults 0)
foreach(f ${files})
  file(RELATIVE_PATH rel ${SRC} ${f})
  if(rel MATCHES "^seams/regular_file\\.(h|cpp)$")
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "${pattern}")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    string(STRIP "${line}" line)
    message("${rel}: writes a file past writeFileWhole: ${line}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} write(s) past writeFileWhole")
endif()
list(LENGTH files n)
message("${n} files write only through writeFileWhole")
