/*
 * Saves a picture of the screen and tells the player where it went, in a coroutine that waits one
 * frame between asking for the capture and reading it. Share() cancels a run still under way
 * before starting another, so two runs never write Share.png side by side. An empty image falls
 * back to the text share, and a failed write ends in a toast.
 */
#include "ui/ShareShot.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Routine.h"
#include "engine/base/Scheduler.h"
#include "services/Common.h"
#include "services/Services.h"
#include "services/StoreLinks.h"
#include "state/GameFacade.h"
#include "ui/Game.h"
#include "ui/RootCalls.h"

namespace ShareShot {

namespace {

constexpr eng::Rect kWholeScreen{-360, -640, 720, 1280};

// The path as a player reads it: the home folder as "~".
std::string ShortPath(const std::filesystem::path& file) {
    const std::string path = file.string();
    const char* home = std::getenv("HOME");
    // The slash added to HOME keeps a sibling folder from matching. With HOME=/home/me,
    // /home/me/game/Share.png becomes ~/game/Share.png, while /home/me2/Share.png stays whole. An
    // unset or empty HOME leaves the path as it is.
    if (home && *home && path.rfind(std::string(home) + "/", 0) == 0) return "~" + path.substr(std::strlen(home));
    return path;
}

eng::Routine ShareRoutine(std::filesystem::path file) {
    GameFacade* root = GameFacade::Instance();
    if (!root) co_return;
    root->ShotScreen(kWholeScreen);
    co_await eng::NextFrame();
    const std::vector<uint8_t> bytes = root->GetImg();
    const bool chinese = RootCalls::Get().language() == Language::Chinese;
    if (bytes.empty()) {
        eng::LogWarning("share: the capture gave no image; sharing the text instead");
        SocialShare::Share();
        co_return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close(), which flushes: a failed open, write or flush leaves the stream in a
    // failed state, so this one test covers all three.
    if (!out) {
        eng::LogWarning("share: could not write " + file.string());
        Toast::PopTip(chinese ? "截图无法保存" : "The screenshot could not be saved");
        co_return;
    }
    const bool copied =
        Services::GetPlatform().SetClipboard(SocialShare::ShareText(chinese) + "\n" + file.string());
    eng::LogInfo("share: screenshot saved to " + file.string() + (copied ? ", text and path copied" : ""));
    Toast::PopTip((chinese ? "截图已保存" : "Screenshot saved") +
                  std::string(copied ? (chinese ? "，路径已复制：\n" : ", path copied:\n") : (chinese ? "：\n" : ":\n")) +
                  ShortPath(file));
}

eng::Handle& Running() {
    static eng::Handle handle;
    return handle;
}

}  // namespace

std::filesystem::path FileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "Share.png";
}

void Share() {
    if (Game::dataFolder.empty() || !GameFacade::Instance()) {
        SocialShare::Share();
        return;
    }
    Running().Cancel();
    Running() = eng::StartRoutine(ShareRoutine(FileIn(Game::dataFolder)));
}

}  // namespace ShareShot
