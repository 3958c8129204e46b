// The main of the test programs: GoogleTest's, run under a home folder of the
// program's own that is removed when the program and every process it
// started have ended.
//
// The view's engine keeps processes of its own (its network and web
// processes) that outlive the test program by a moment and still write under
// the home (their storage) as they end. So the program forks: the child runs
// the tests, and the parent, which takes in every orphan of the child
// (a subreaper), waits for the child and for those processes, then removes
// the home (platform/testmain/OwnHome.h).
#include <gtest/gtest.h>

#include "platform/testmain/OwnHome.h"

int main(int argc, char** argv) {
    if (!ownhome::ContinueUnderOwnHome("fc-test-home-")) return 1;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
