# Turns the table of symbols into SymbolTable.inc, with each icon's outlines read from the installed icon set.

set(ZELK_ICON_DIR /usr/share/bootstrap-icons/svg CACHE PATH "The folder of Bootstrap Icons' SVG files")

function(zelk_compile_symbols target table)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} rows REGEX "^[a-z]")
    set(code "")
    foreach(row ${rows})
        separate_arguments(row UNIX_COMMAND "${row}")
        list(APPEND row plain)
        list(POP_FRONT row name icon variant)
        file(READ ${ZELK_ICON_DIR}/${icon}.svg svg)
        string(REGEX REPLACE "<svg[^>]*>|</svg>|\n" "" outlines "${svg}")
        string(APPEND code "{\"${name}\", Variant::${variant}, R\"svg(${outlines})svg\"},\n")
    endforeach()
    file(CONFIGURE OUTPUT generated/SymbolTable.inc CONTENT "${code}" @ONLY)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
