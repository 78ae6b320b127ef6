# Finds RDKit's C++ libraries, which ship without a CMake package of their
# own: headers under <prefix>/include/rdkit and one shared library per RDKit
# module.
#
# Defines RDKit_FOUND, RDKit_INCLUDE_DIR and the imported target RDKit::RDKit,
# which carries the modules thornring uses, in the order they must be linked,
# and Boost's headers, which RDKit's own headers include.

find_path(RDKit_INCLUDE_DIR GraphMol/ROMol.h PATH_SUFFIXES rdkit)

# Each module before the modules it uses.
set(_rdkit_modules MolDraw2D Depictor FileParsers SmilesParse GraphMol RDGeneral)
set(_rdkit_library_vars)
foreach(_module IN LISTS _rdkit_modules)
  find_library(RDKit_${_module}_LIBRARY NAMES RDKit${_module})
  list(APPEND _rdkit_library_vars RDKit_${_module}_LIBRARY)
endforeach()

find_package(Boost QUIET)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RDKit
  REQUIRED_VARS RDKit_INCLUDE_DIR ${_rdkit_library_vars} Boost_FOUND)

if(RDKit_FOUND AND NOT TARGET RDKit::RDKit)
  add_library(RDKit::RDKit INTERFACE IMPORTED)
  # An imported target's include folders count as system folders, so RDKit's
  # and Boost's headers do not trip our warning flags.
  target_include_directories(RDKit::RDKit INTERFACE ${RDKit_INCLUDE_DIR})
  foreach(_var IN LISTS _rdkit_library_vars)
    target_link_libraries(RDKit::RDKit INTERFACE ${${_var}})
  endforeach()
  target_link_libraries(RDKit::RDKit INTERFACE Boost::headers)
endif()

# RDKit's descriptors, on their own target: only the tests compare with them.
find_library(RDKit_Descriptors_LIBRARY NAMES RDKitDescriptors)
if(RDKit_FOUND AND RDKit_Descriptors_LIBRARY AND NOT TARGET RDKit::Descriptors)
  add_library(RDKit::Descriptors INTERFACE IMPORTED)
  target_link_libraries(RDKit::Descriptors INTERFACE ${RDKit_Descriptors_LIBRARY} RDKit::RDKit)
endif()

mark_as_advanced(RDKit_INCLUDE_DIR ${_rdkit_library_vars} RDKit_Descriptors_LIBRARY)
unset(_rdkit_modules)
unset(_rdkit_library_vars)
