# cmake -DFILE=<json> -DPATH="results;0;Area" -P jsonfield.cmake
# Parses the file as JSON (a real parser: CMake's) and prints the member at PATH; fails on text
# that is not JSON.
file(READ "${FILE}" text)
string(JSON value ERROR_VARIABLE error GET "${text}" ${PATH})
if(error)
  message(FATAL_ERROR "not valid JSON or no member ${PATH}: ${error}")
endif()
message("${value}")
