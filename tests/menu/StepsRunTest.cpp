// The external runs for real: the simulator and the update installer are
// copies of this test program, which, told to run no test, writes its report
// named after the file it was started as and ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "challenge/Variablen.h"
#include "helpers/ErrorText.h"
#include "helpers/ExecCmd.h"
#include "helpers/Paths.h"
#include "menu/Commands.h"
#include "menu/Hintergrund.h"
#include "menu/MenuFixture.h"
#include "menu/start.h"
#include "support/Scratch.h"
#include "support/ScopedReplace.h"

using namespace menutest;

namespace {

// Sets an environment variable for the processes started meanwhile.
class EnvVar {
public:
    EnvVar(const wchar_t* name, const std::wstring& value) : name_(name) {
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~EnvVar() { SetEnvironmentVariableW(name_, nullptr); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;
private:
    const wchar_t* name_;
};

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class StepsRun : public MenuTest {
protected:
    // A stand-in program at `path`: a copy of this test program.
    static void PlantProgram(const std::wstring& path) {
        ASSERT_TRUE(CopyFileW(ThisProgram().c_str(), path.c_str(), FALSE)) << GetLastError();
    }
    // A simulator that runs, so that the challenge gets past step 2.
    void PlantSimulator() {
        ASSERT_NO_FATAL_FAILURE(PlantProgram(sim_ / L"fs9.exe"));
        strFSPath = sim_.Path();
    }
    ScratchDir reports_;
    ScratchDir sim_;
    EnvVar filter_{L"GTEST_FILTER", L"-*"};
    EnvVar output_{L"GTEST_OUTPUT", L"xml:" + reports_.Path() + L"\\"};
    std::vector<std::wstring> cmdlines_;
    // The real process runner, noting each command line.
    const ScopedReplace<CommandRunner> runner_{CommandRunnerInUse(), [this](const std::wstring& cmdline) {
                                                   cmdlines_.push_back(cmdline);
                                                   return RunAndWait(cmdline);
                                               }};
};

TEST_F(StepsRun, SimulatorInAFolderWithBlanksRunsAndNoDecoyDoes) {
    ScratchDir root(L"C:\\lindrova run");
    MakeDirs(root / L"Sim Folder");
    ASSERT_NO_FATAL_FAILURE(PlantProgram(root / L"Sim Folder\\fs9.exe"));
    // What an unquoted command line would start instead; removed however the test ends.
    struct RemovedAtEnd {
        const wchar_t* path;
        ~RemovedAtEnd() { DeleteFileW(path); }
    } const decoy{L"C:\\lindrova.exe"};
    ASSERT_NO_FATAL_FAILURE(PlantProgram(decoy.path));
    strFSPath = root / L"Sim Folder";

    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ClickStep();

    ASSERT_EQ(cmdlines_.size(), 1u);
    EXPECT_EQ(cmdlines_[0], L"\"C:\\lindrova run\\Sim Folder\\fs9.exe\" /CFG:" + AppPath() +
                                L"\\fs9_Lindrova.cfg");
    EXPECT_TRUE(Exists(reports_ / L"fs9.xml"));
    EXPECT_FALSE(Exists(reports_ / L"lindrova.xml"));
    EXPECT_EQ(intStep, 3);
    EXPECT_TRUE(start.txtLoesung.Visible());
    ASSERT_NO_FATAL_FAILURE(Settle());
}

TEST_F(StepsRun, SimulatorThatCannotStartIsNamedAndStep2Stays) {
    strFSPath = L"C:\\no such folder";
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_EQ(cmdlines_.size(), 1u);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_NE(ShownMessages()[0].find(L"cannot be started"), std::wstring::npos);
    EXPECT_NE(ShownMessages()[0].find(L"C:\\no such folder\\fs9.exe"), std::wstring::npos);
    EXPECT_EQ(intStep, 2);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic2.jpg"));
    EXPECT_FALSE(start.txtLoesung.Visible());
}

TEST_F(StepsRun, UpdateInstallerThatIsNoProgramIsNamedAndStep4Stays) {
    const std::wstring installer = L"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe";
    const ScratchDir cd(L"D:\\Kestrana_3");   // removed however the test ends
    MakeDirs(cd / L"Update");
    WriteFileBytes(installer, "not a program");
    ASSERT_NO_FATAL_FAILURE(PlantSimulator());
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep4());
    ClickStep();
    ASSERT_NO_FATAL_FAILURE(Settle());

    ASSERT_EQ(cmdlines_.size(), 2u);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_NE(ShownMessages()[0].find(installer), std::wstring::npos);
    // The system's text names the installer where it has an insert for it.
    EXPECT_NE(ShownMessages()[0].find(ErrorText(ERROR_BAD_EXE_FORMAT, installer)), std::wstring::npos);
    EXPECT_EQ(ShownMessages()[0].find(L"%1"), std::wstring::npos);
    EXPECT_EQ(intStep, 4);
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic4.jpg"));
    EXPECT_TRUE(start.Picture2.Visible());
    EXPECT_TRUE(start.Label6.Visible());
}

TEST_F(StepsRun, UpdateInstallerFromTheCdRuns) {
    const ScratchDir cd(L"D:\\Kestrana_3");   // removed however the test ends
    MakeDirs(cd / L"Update");
    ASSERT_NO_FATAL_FAILURE(PlantProgram(L"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe"));
    ASSERT_NO_FATAL_FAILURE(PlantSimulator());
    ASSERT_NO_FATAL_FAILURE(ShowMenu());
    ASSERT_NO_FATAL_FAILURE(GoToStep4());
    ClickStep();

    ASSERT_EQ(cmdlines_.size(), 2u);
    EXPECT_EQ(cmdlines_[1], L"\"D:\\Kestrana_3\\Update\\Kestrana3-Update1.exe\"");
    EXPECT_TRUE(Exists(reports_ / L"Kestrana3-Update1.xml"));
    EXPECT_EQ(intStep, 4);
    EXPECT_FALSE(start.Picture2.Visible());
    EXPECT_TRUE(Shows(start.CurrentPicture(), L"data\\pic5.jpg"));
    ASSERT_NO_FATAL_FAILURE(Settle());
}

}  // namespace
