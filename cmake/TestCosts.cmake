# The longest test cases, so that CTest starts their suites first: it orders a
# parallel run by each test's COST, or by the times of the run before (its
# cost file in Testing/Temporary), which a fresh clone has not got. Started in
# the order of the list, a long window suite near its end would still run
# alone after the rest. fc_test_costs(<folder> <seconds> <case>...): the whole
# seconds are about what the case takes on a core of its own; a suite's cost
# is the sum of its cases' (cmake/AddSuiteTests.cmake reads the folder's
# list when its test program is built); a name no longer defined is passed
# over.
function(fc_test_costs folder cost)
  set(file ${CMAKE_BINARY_DIR}/${folder}/fc_test_costs.txt)
  get_property(started GLOBAL PROPERTY fc_test_cost_files)
  if(NOT file IN_LIST started)
    file(WRITE ${file} "")
    set_property(GLOBAL APPEND PROPERTY fc_test_cost_files ${file})
  endif()
  foreach(test IN LISTS ARGN)
    file(APPEND ${file} "${test} ${cost}\n")
  endforeach()
endfunction()

fc_test_costs(pictures 20
  DevicePicturesTest.MakersFitColourAndWriteForTheirDevice
  PalmPicturesTest.AHopelessPictureLeavesNoFileAndAMissingSourceTouchesNothing)
fc_test_costs(mainwin/forms 15
  PageImageNovel.TxtNovelForRocket PageImageNovel.Fb2NovelForRocket
  PageImageNovel.TxtNovelForKavoVarnel PageImageNovel.Fb2NovelForKavoVarnel)
fc_test_costs(mainwin/forms 10 FreshStart.TheMainWindowShowsTheBookAtItsFirstSizeAtEveryStart)
fc_test_costs(mainwin/forms 7 StartAfterStart.TheWindowKeepsItsSizeAndTheCorrectorStandsBesideIt)
fc_test_costs(platform/html 10 Edit.ReplacingElementsKeepsTheIndexInPlaceAndItsLookups)
fc_test_costs(navhelp/forms 9 ElementBrowserWindow.ARealBooksMissingPicturesAreListed)
fc_test_costs(readview/forms 9
  LongBookOpening.ItsFirstPageComesBeforeTheRestAndTheWholeBookIsMeasuredAfter)
fc_test_costs(mainwin 8 HyphenatedBook.EveryStyleAndWriterBreaksWordsOnlyBetweenSyllables)
fc_test_costs(mainwin 6
  IliadCorpus.TheWebPageOfANovelHoldsItsPicturesOnTheIliadPage
  ExportRoundTrip.Colonel ExportRoundTrip.KatrineVuviderBook ExportRoundTrip.Katrine
  LitCorpus.RealBooksKeepTheirWordsInTheContentDocument)
fc_test_costs(notes/forms 6
  BookmarksWindow.ListsChoosesJumpsAndAdds ReadableWindows.BookMarksWbF)
fc_test_costs(kyr/forms 6
  PreviewWindow.ClosedRightAfterItsPageLoadsEndsCleanly ReadableWindows.Form1
  KyrRealBook.SpellCheckOffersTheWordsOfTheBooksText ReadableWindows.ToolWindows
  KyrRealBook.ClosingWithAnUnsavedEditAsksToSave)
fc_test_costs(shelfscope/forms 6
  Shelfscope.ABookFromAPlainWebServerStopsRestartsAndArrivesWhole
  Shelfscope.ListWindowsSnapTheirHeightAndTheStartPageIsNoLink)
fc_test_costs(navhelp/forms 5
  HelpWindows.TopicScrollsToItsTitleOrToTheElementOfThatId
  HelpWindows.LargeTextCarriesOverToTheNextPageAndTheViewer
  BookInfoWindow.TheLanguageAndTheContentsHeadingFollowTheBooksText)
fc_test_costs(mainwin/forms 5
  PalmRoutes.MobiPocketMakesABookWithItsPicturesCoverAndMetadata
  PalmRoutes.TheEBookManWindowMakesAMobiPocketBook
  PalmRoutes.PalmReaderMakesAnEReaderBookWithChaptersCoverAndPictures)
fc_test_costs(devwriters/forms 5 PsionWindow.ANovelMadeWithTheDefaultsOpensAgainWhole)
fc_test_costs(bookdoc 4 TagTree.LargeBookWithFaultsAtItsEnd TagTree.LargeSoundBookPasses)
fc_test_costs(formshifter 4 OfficeDocuments.RtfAndWordDocumentGiveTheirText)
fc_test_costs(mainwin/forms 60
  LayingOutStart.WordsTypedAfterALongJumpLandOrAreRefusedAsTheWindowSays)
fc_test_costs(mainwin/forms 17 ILiadWindow.TheIliadPdfOfABookOfAMegabyteIsMade)
