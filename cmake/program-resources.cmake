# Gives a Windows program what Windows programs carry: an icon drawn by
# resources/make_icon.py, an application manifest (common controls 6, the
# supported Windows versions, the execution level, DPI awareness) and a
# version resource.
#
#   korvane_program_resources(TARGET ICON <name in make_icon.py>
#     DESCRIPTION <text> PRODUCT <text> EXECUTION_LEVEL asInvoker|requireAdministrator)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The licence is MIT (LICENSE); the version resource and the About box say so.
set(KORVANE_COPYRIGHT "Copyright (C) 2026 The Korvane DX8 fix developers")
set(KORVANE_LICENCE "Released under the MIT licence")
set(KORVANE_COMPANY "Korvane DX8 fix project")

function(korvane_program_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ICON;DESCRIPTION;PRODUCT;EXECUTION_LEVEL" "")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/resources/${target})
  set(RESOURCE_ICON ${out}/${target}.ico)
  set(RESOURCE_MANIFEST ${out}/${target}.manifest)
  set(RESOURCE_NAME ${target})
  set(RESOURCE_ASSEMBLY_NAME "Korvane.${target}")
  set(RESOURCE_DESCRIPTION "${ARG_DESCRIPTION}")
  set(RESOURCE_PRODUCT "${ARG_PRODUCT}")
  set(RESOURCE_EXECUTION_LEVEL ${ARG_EXECUTION_LEVEL})
  set(RESOURCE_COPYRIGHT "${KORVANE_COPYRIGHT}")
  set(RESOURCE_COMPANY "${KORVANE_COMPANY}")
  set(RESOURCE_LICENCE "${KORVANE_LICENCE}")
  set(RESOURCE_VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(RESOURCE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "64")
    set(RESOURCE_ARCHITECTURE amd64)
  else()
    set(RESOURCE_ARCHITECTURE x86)
  endif()

  set(source_dir ${PROJECT_SOURCE_DIR}/resources)
  configure_file(${source_dir}/program.manifest.in ${RESOURCE_MANIFEST} @ONLY)
  configure_file(${source_dir}/program.rc.in ${out}/${target}.rc @ONLY)
  add_custom_command(OUTPUT ${RESOURCE_ICON}
                     COMMAND Python3::Interpreter ${source_dir}/make_icon.py ${ARG_ICON} ${RESOURCE_ICON}
                     DEPENDS ${source_dir}/make_icon.py
                     COMMENT "Drawing the icon of ${target}")
  # windres reads the icon and the manifest while compiling the script.
  set_source_files_properties(${out}/${target}.rc PROPERTIES OBJECT_DEPENDS "${RESOURCE_ICON};${RESOURCE_MANIFEST}")
  target_sources(${target} PRIVATE ${out}/${target}.rc)
endfunction()
