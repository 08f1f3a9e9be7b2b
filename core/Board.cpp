#include "core/Board.h"

#include <memory>

Board::Board() {
    sliderCanvas = Find("SliderCanvas");
    if (!sliderCanvas) {
        sliderCanvas = &Add<eng::Node>();
        sliderCanvas->name = "SliderCanvas";
    }
}

void Board::Vibrate(int amplitude) {
    if (PlayContext* context = PlayContext::Current()) context->Vibrate(amplitude);
}

void Board::PlaySound(const std::string& soundName, bool force) {
    if (PlayContext* context = PlayContext::Current()) context->PlaySound(soundName, force);
}
