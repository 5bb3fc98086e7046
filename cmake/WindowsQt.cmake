# Finds the static Qt for Windows that scripts/windows-qt builds, for a cross build of the editor:
#   -DKESTRAVA_QT_WINDOWS=<its folder> (default: the script's cache folder)
# Qt's own code generators (moc, rcc, uic) come from the build machine's Qt of the same version.
set(KESTRAVA_QT_WINDOWS "$ENV{HOME}/.cache/kestrava/qt-6.4.2-windows-x64"
    CACHE PATH "Static Qt 6 for Windows, as scripts/windows-qt builds it")
if(NOT EXISTS "${KESTRAVA_QT_WINDOWS}/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake")
  message(FATAL_ERROR "No Qt for Windows in ${KESTRAVA_QT_WINDOWS}: run scripts/windows-qt, or "
                      "pass -DKESTRAVA_QT_WINDOWS=<folder> or -DKESTRAVA_UI=OFF")
endif()
list(APPEND CMAKE_PREFIX_PATH ${KESTRAVA_QT_WINDOWS})
list(APPEND CMAKE_FIND_ROOT_PATH ${KESTRAVA_QT_WINDOWS})
set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, for its tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The build machine's Qt")

# kestrava_static_qt_plugins(TARGET [PLUGIN...]): links the Windows platform plugin and the named
# ones into TARGET, and none of Qt's image readers: our pictures are raw pixels and PNG, which Qt
# reads without a plugin.
function(kestrava_static_qt_plugins target)
  qt_import_plugins(${target} INCLUDE Qt6::QWindowsIntegrationPlugin ${ARGN}
                    EXCLUDE_BY_TYPE imageformats)
endfunction()

# The build machine's rcc packs resources with zstd, which this Qt cannot unpack.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
