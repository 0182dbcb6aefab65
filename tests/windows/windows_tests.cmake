# The Windows build's tests, run under Wine on the Linux machine that cross-built it
# (`bash scripts/windows.sh --test` builds what they need and runs them).

set(SKALVENTOR_LINUX_BINARY "" CACHE FILEPATH
    "The Linux build's skalventor, whose headless runs the Windows build must equal")
set(SKV_WINDOWS_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/windows)

# The prefix is made once (wineboot takes a while), before any test uses it.
add_test(NAME Windows.WinePrefix COMMAND bash -c "build='${CMAKE_BINARY_DIR}' && source '${SKV_WINDOWS_TESTS}/wine_prefix.sh'")
set_tests_properties(Windows.WinePrefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 180)

add_test(NAME Windows.OnlyWindowsOwnDlls COMMAND bash ${SKV_WINDOWS_TESTS}/static_check.sh $<TARGET_FILE:skalventor>)
set_tests_properties(Windows.OnlyWindowsOwnDlls PROPERTIES ENVIRONMENT "OBJDUMP=${CMAKE_OBJDUMP}")
add_test(NAME Windows.ManifestSaysWhatWindowsReads
         COMMAND /usr/bin/python3 ${SKV_WINDOWS_TESTS}/manifest_check.py $<TARGET_FILE:skalventor>)

# One Wine process for the whole suite: one per test case would take minutes.
add_test(NAME Windows.UnitAndScenarioTestsUnderWine
         COMMAND bash ${SKV_WINDOWS_TESTS}/run_in_wine.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:skalventor_tests>
                 --gtest_brief=1)
set_tests_properties(Windows.UnitAndScenarioTestsUnderWine PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)

if(SKALVENTOR_LINUX_BINARY)
  add_test(NAME Windows.HeadlessRunsEqualLinux
           COMMAND bash ${SKV_WINDOWS_TESTS}/headless_compare.sh ${SKALVENTOR_LINUX_BINARY} $<TARGET_FILE:skalventor>
                   ${CMAKE_BINARY_DIR})
  set_tests_properties(Windows.HeadlessRunsEqualLinux PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
endif()

if(TARGET windows_packages)
  add_test(NAME Windows.InstallerUnderWine
           COMMAND bash ${SKV_WINDOWS_TESTS}/installer_test.sh
                   ${CMAKE_BINARY_DIR}/skalventor-${PROJECT_VERSION}-setup.exe ${CMAKE_BINARY_DIR})
  # Alone: it installs into the prefix's user folders.
  set_tests_properties(Windows.InstallerUnderWine PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 RUN_SERIAL TRUE)
endif()

# The window itself under Wine on Xvfb: its host's keys and pacing with messages posted to
# it, then the program driven with xdotool, beside the Linux program's SDL window when
# there is one.
if(SKALVENTOR_WINDOW_HOST STREQUAL "win32")
  add_executable(skalventor_win32_host_check windows/win32_host_check.cpp)
  target_link_libraries(skalventor_win32_host_check PRIVATE skalventor_win32_window)
  add_executable(skalventor_end_session windows/end_session.cpp)
  set(SKV_LINUX_WINDOW_ARGS)
  if(SKALVENTOR_LINUX_BINARY)
    set(SKV_LINUX_WINDOW_ARGS --linux ${SKALVENTOR_LINUX_BINARY})
  endif()
  add_test(NAME Windows.WindowUnderWineAndXvfb
           COMMAND bash ${SKV_WINDOWS_TESTS}/window_test.sh $<TARGET_FILE:skalventor>
                   --host-check $<TARGET_FILE:skalventor_win32_host_check>
                   --end-session $<TARGET_FILE:skalventor_end_session> ${SKV_LINUX_WINDOW_ARGS})
  # Alone: it types on a display of its own and finds windows by their titles.
  set_tests_properties(Windows.WindowUnderWineAndXvfb PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 RUN_SERIAL TRUE)
endif()
