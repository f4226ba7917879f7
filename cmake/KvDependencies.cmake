# Third-party libraries, all from Debian 12 packages (see tools/packages.txt and docs/dependencies.md).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
# Shaping and subsetting of the fonts embedded in PDF files; zlib compresses their streams.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)
find_package(ZLIB REQUIRED)

find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY zint REQUIRED)
add_library(kv::zint UNKNOWN IMPORTED)
set_target_properties(kv::zint PROPERTIES IMPORTED_LOCATION ${ZINT_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${ZINT_INCLUDE_DIR})

find_path(SHP_INCLUDE_DIR shapefil.h REQUIRED)
find_library(SHP_LIBRARY shp REQUIRED)
add_library(kv::shp UNKNOWN IMPORTED)
set_target_properties(kv::shp PROPERTIES IMPORTED_LOCATION ${SHP_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${SHP_INCLUDE_DIR})

find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(KV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# CUPS for raw text sent to line printers (plain-text reports).
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
add_library(kv::cups UNKNOWN IMPORTED)
set_target_properties(kv::cups PROPERTIES IMPORTED_LOCATION ${CUPS_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${CUPS_INCLUDE_DIR})
