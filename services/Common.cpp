/*
 * Answers language questions, holds the switch that sets the log level of diagnostic lines, and
 * passes toast texts on to the UI.
 */
#include "services/Common.h"

#include "engine/base/Log.h"
#include "services/ServicesConfig.h"

namespace {
// Kept in memory only, so it is off at every launch.
bool diagnostic = false;
}

bool Common::DeviceIsChinese() {
    return LocaleLanguage(Services::GetPlatform().DeviceLocale()) == "zh";
}

bool Common::ChineseTexts() {
    // Asked anew on each call, so a configured answer may change during a run.
    const auto& answer = Services::Config().chineseTexts;
    return answer ? answer() : DeviceIsChinese();
}

void ResetAD::AdLogSwitch() {
    diagnostic = !diagnostic;
    eng::LogInfo(diagnostic ? "services diagnostics on" : "services diagnostics off");
}

bool ResetAD::Diagnostic() {
    return diagnostic;
}

void ResetAD::Trace(std::string_view line) {
    eng::Log(diagnostic ? eng::LogLevel::Info : eng::LogLevel::Debug, line);
}

void Toast::PopTip(const std::string& tip) {
    eng::LogInfo("toast: " + tip);  // also the record of what the player was told
    if (ServiceUi* ui = Services::Ui()) ui->PopTip(tip);
}
