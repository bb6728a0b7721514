# Fails when a file of the core includes a header of a layer above its own, or of another layer
# beside its own (the ground floor excepted). The layers, lowest first:
#   text, model, tasks < charset, html < net, store < forum, watermark < update < collect < monitor
#   cmake -DCORE=<src/core> -P CheckLayers.cmake
set(_layers text model tasks charset html net store forum watermark update collect monitor)
set(_levels 0 0 0 1 1 2 2 3 3 4 5 6)

function(level_of name out)
    list(FIND _layers "${name}" index)
    if(index LESS 0)
        set(${out} -1 PARENT_SCOPE)
    else()
        list(GET _levels ${index} value)
        set(${out} ${value} PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE _files RELATIVE "${CORE}" "${CORE}/*.h" "${CORE}/*.cpp")
set(_bad "")
foreach(_file IN LISTS _files)
    string(REGEX MATCH "^[a-z]+" _from "${_file}")
    level_of("${_from}" _fromLevel)
    file(STRINGS "${CORE}/${_file}" _includes REGEX "^#include \"core/[a-z]+/")
    foreach(_include IN LISTS _includes)
        string(REGEX MATCH "core/([a-z]+)/" _ignored "${_include}")
        set(_to "${CMAKE_MATCH_1}")
        level_of("${_to}" _toLevel)
        if(_fromLevel GREATER_EQUAL 0 AND (_toLevel GREATER _fromLevel
                OR (_toLevel EQUAL _fromLevel AND _fromLevel GREATER 0 AND NOT _from STREQUAL _to)))
            string(APPEND _bad "\n  ${_file}: ${_include}")
        endif()
    endforeach()
endforeach()
if(_bad)
    message(FATAL_ERROR "includes that go up or beside the core's layers:${_bad}")
endif()
