# Sources that FC_UNITY compiles alone, not in a batch with the other files of
# their target: each defines a name (in its unnamed namespace, or through a
# header) that another file of the same target defines too. Renaming the one
# or the other takes a file off this list. A folder ("reader2/") keeps all of
# its sources apart; its files share such names throughout.
set(FC_UNITY_APART
  core/MsgBox.cpp
  core/OutputFolders.cpp
  fb2/Fb2Heading.cpp
  fb2/Fb2Notes.cpp
  fb2/Fb2Page.cpp
  fb2/forms/MakeFb2F.cpp
  kyr/forms/ToolListWindows.cpp
  lrsconv/typemill/Reading.cpp
  lrsconv/typemill/TextStream.cpp
  mainwin/MainToolbar.cpp
  mainwin/forms/tests/ProgramStartTest.cpp
  mainwin/forms/tests/UsingTheCorrectorTest.cpp
  mainwin/forms/tests/WindowKeysTest.cpp
  mainwin/tests/ExportRoundTripTest.cpp
  multibook/JobTableClick.cpp
  multibook/forms/MultiBookF.cpp
  navhelp/tests/BookStatisticsTest.cpp
  pictures/PalmPictures.cpp
  pictures/PictureMarkup.cpp
  pictures/forms/ColorsF1.cpp
  pictures/forms/InsertHTMLPicture.cpp
  pictures/forms/RocketPicPreviewF.cpp
  readview/PageScroll.cpp
  readview/forms/BookScreenControls.cpp
  readview/tests/PageCoversTest.cpp
)
