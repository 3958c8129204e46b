# Sources that FC_UNITY compiles alone, not in a batch with the other files of
# their target. A file goes here when a batch cannot hold it: it defines a
# name (in its unnamed namespace, or through a header) that another file of
# the same target defines too, or it reads a header whose macros break the
# files after it. Renaming the one or the other takes a file off this list;
# an entry ending in "/" keeps a whole folder apart.
set(FC_UNITY_APART
  # Both read the X headers, whose macros None and Status break the window
  # code batched after them.
  mainwin/forms/tests/ProgramStartRepaintTest.cpp
  mainwin/forms/tests/TwoInstancesTest.cpp
  mainwin/forms/tests/FreshStartTest.cpp
  platform/wintest/FileDrop.cpp
  # Each defines in its unnamed namespace a name that another file of its
  # target defines too (or reads a name a using-directive makes ambiguous).
  fb2/Fb2PlainElements.cpp
  fb2/Fb2Shape.cpp
  fb2/tests/Fb2RoundTripTest.cpp
  importers/tests/Fb2VariantsTest.cpp
  notes/NotesLists.cpp
  platform/webview/NavigationGestures.cpp
  readview/forms/tests/ReadingALongBookTest.cpp
  shelfscope/forms/PageBytes.cpp
  textlib/tests/CharsetDetectionTest.cpp
)
