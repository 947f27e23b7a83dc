# Fails when a source file includes a header of a layer above its own. The layers, lowest
# first: base <- engine (framework, search, games) <- store, view, remote, chat <- window <- app
# (the start-up, the settings and the program's entry point). The engine draws nothing on its own either: a file under
# engine/ that includes a Qt Widgets header (<QtWidgets/...>, or a class header found in
# QT_WIDGETS_DIR such as <QWidget>) fails too, and so does one that includes the widget code
# of base (its own library, zuvel_base_widgets: the files named in _baseWidgetFiles); in
# base, only those files include Qt Widgets headers.
# Run with -DROOT=<source folder> [-DQT_WIDGETS_DIR=<the QtWidgets include folder>].
#
cmake_minimum_required(VERSION 3.16)

# Each entry: a folder and the header folders its files may include.
set(_rules
  "base:base"
  "engine:base engine"
  "store:base engine store"
  "view:base engine view"
  "remote:base engine remote"
  "chat:base engine chat"
  "window:base engine store view remote chat window"
  "app:base engine store view remote chat window app"
  "tests/engine:base engine support")
set(_layers base engine store view remote chat window app)
# The widget code of base, by file name without its ending.
set(_baseWidgetFiles base/myQTAppl base/myLineEdit base/screenFit)

# The class headers of Qt Widgets, by name.
set(_widgetHeaders "")
if(QT_WIDGETS_DIR)
  file(GLOB _widgetHeaders RELATIVE ${QT_WIDGETS_DIR} ${QT_WIDGETS_DIR}/*)
endif()

set(_faults "")
foreach(rule ${_rules})
  string(REPLACE ":" ";" _parts "${rule}")
  list(GET _parts 0 _folder)
  list(GET _parts 1 _allowed)
  string(REPLACE " " ";" _allowed "${_allowed}")
  file(GLOB_RECURSE _files ${ROOT}/${_folder}/*.cpp ${ROOT}/${_folder}/*.h)
  foreach(f ${_files})
    file(RELATIVE_PATH _rel ${ROOT} ${f})
    string(REGEX REPLACE "\\.[^.]*$" "" _stem "${_rel}")
    # Whether the file may not use Qt Widgets: the engine's, and base's outside its widget code.
    set(_noWidgets FALSE)
    if(_folder STREQUAL "engine" OR (_folder STREQUAL "base" AND NOT _stem IN_LIST _baseWidgetFiles))
      set(_noWidgets TRUE)
    endif()
    file(STRINGS ${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${_includes})
      if(line MATCHES "<([^>]+)>")
        set(_header "${CMAKE_MATCH_1}")
        if(_noWidgets AND (_header MATCHES "^QtWidgets(/|$)" OR _header IN_LIST _widgetHeaders))
          string(APPEND _faults "  ${_rel} includes <${_header}> of Qt Widgets\n")
        endif()
        continue()
      endif()
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(_header "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "\\.[^.]*$" "" _headerStem "${_header}")
      if(_noWidgets AND _headerStem IN_LIST _baseWidgetFiles)
        string(APPEND _faults "  ${_rel} includes ${_header}, widget code of base\n")
        continue()
      endif()
      # The layer of the header; headers of no layer (a test's own helpers) are not judged.
      set(_layer "")
      foreach(layer ${_layers})
        if(_header MATCHES "^${layer}/")
          set(_layer ${layer})
        endif()
      endforeach()
      if(_layer STREQUAL "" OR _layer IN_LIST _allowed)
        continue()
      endif()
      string(APPEND _faults "  ${_rel} includes ${_header}\n")
    endforeach()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes against the direction of the layers:\n${_faults}")
endif()
