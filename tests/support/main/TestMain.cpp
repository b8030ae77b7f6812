// Main of the test programs that open windows: a failure that no handler
// catches is thrown back to the test, and the program's other message boxes
// are recorded instead of shown.
#include <gtest/gtest.h>
#include <windows.h>
#include "support/main/Messages.h"
#include "toolkit/Toolkit.h"

namespace {
[[noreturn]] void ThrowFailure(const tk::Failure& failure) { throw failure; }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tk::StartOle();
    tk::SetAppTitle(L"Lindrova");
    tk::SetFailureReporter(&ThrowFailure);
    RecordMessages();
    return RUN_ALL_TESTS();
}
