# cmake -DFILE=<file> -DRECORD=<include file> -P record_file.cmake
#
# Writes the size and the SHA-256 of a file as a C++ initializer, `{size, "digest"}`, by which the program
# knows the file that this build made. The record is rewritten only when it changes.
file(SIZE ${FILE} size)
file(SHA256 ${FILE} digest)
set(record "{${size}, \"${digest}\"}\n")
if(EXISTS ${RECORD})
    file(READ ${RECORD} old)
endif()
if(NOT old STREQUAL record)
    file(WRITE ${RECORD} ${record})
endif()
