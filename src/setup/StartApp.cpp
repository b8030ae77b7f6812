// StartApp: the last stage of the set-up. Copies the user's fs9.cfg to the
// challenge configuration beside the program, sets the challenge keys, takes
// nine keyboard commands out, then hands over to the background window.
#include "setup/Init.h"

#include "challenge/Places.h"
#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "helpers/Pause.h"
#include "setup/ChallengeConfig.h"

void InitForm::StartApp() {
    Pause(1);
    Label1.SetCaption(L"Copy Flightsimulator fs9.cfg");
    const std::wstring programFolder = AppPath();
    const std::wstring config = ChallengeConfigPath(programFolder);
    RequireChallengePathsFit(programFolder);
    CopyUserConfig(strCfgDir + kSimulatorCfgName, config);
    Pause(2);
    Label1.SetCaption(L"Edit New fs9-Lindrova.cfg");
    EditChallengeConfig(config, programFolder);
    Pause(2);
    Label1.SetCaption(L"Start Applikation");
    Pause(1);
    intStep = 1;
    Hide();
    if (handOver_) handOver_->Show();
}
