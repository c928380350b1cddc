# Files whose file-local names (helpers, constants, test fixtures) clash
# with a neighbour's in the same batch of a unity build: they compile alone.
set(PICTAVA_UNITY_SKIPS
  src/frame/getstatus.cpp
  src/frame/operatormessages.cpp
  src/howto/howtoclshiftadjust.cpp
  src/howto/howtocutposadjust.cpp
  src/howto/howtohdangadjust.cpp
  src/howto/howtopfadjust.cpp
  src/howto/howtopgadjust.cpp
  src/virtualprinterwindow/outputtrayview.cpp
  tests/printing/streamdecode_test.cpp
  tests/printing/testpatterns_test.cpp
  tests/records/maintenance_test.cpp
  tests/virtualprinter/printerlimits_test.cpp
  tests/virtualprinterwindow/virtualprinterwindow_test.cpp
)
