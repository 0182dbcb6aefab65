# The test run's stages (scripts/stages/STAGE.sh) and what each one needs first.
# scripts/test.sh runs this with -k and the run's job count: the stages run side by side, and
# the builds in them share that one pool of jobs through make's jobserver (the + hands it on).
#   release   the Release build the package is made from (the Windows build takes its
#             font generator and the Linux program to compare with from it too)
#   linux     the tests' build and every test of the Linux program
#   package   the install and package checks, on the Release build, under a guard that fails
#             anything that would change the system's packages
#   tsan      the threaded tests under ThreadSanitizer
#   fuzz      the fuzzers
#   windows   the Windows build and its tests under Wine
STAGES := release linux windows tsan fuzz package
.PHONY: all $(STAGES)
all: $(STAGES)
package windows: release
$(STAGES):
	+@bash scripts/test_stage.sh $@
