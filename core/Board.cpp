/*
 * Gives each board a canvas for its pieces, reusing a child of that name if found, and forwards
 * feedback to the play context.
 */
#include "core/Board.h"

#include <memory>

Board::Board() {
    sliderCanvas = Find("SliderCanvas");
    if (!sliderCanvas) {
        sliderCanvas = &Add<eng::Node>();
        sliderCanvas->name = "SliderCanvas";
    }
}

void Board::Vibrate(int amplitude) const {
    if (context_) context_->Vibrate(amplitude);
}

void Board::PlaySound(const std::string& soundName, bool force) const {
    if (context_) context_->PlaySound(soundName, force);
}
