/*
 * With a node set, both conversions go through its transform; without one they only scale, so
 * world (200, 300) becomes board (2, 3).
 */
#include "play/BoardCamera.h"

eng::Vec2 BoardCamera::WorldToBoard(eng::Vec2 world) const {
    if (space_) return space_->InverseTransformPoint(eng::Vec3(world)).xy();
    return world / kLayoutUnitsPerBoardUnit;
}

eng::Vec2 BoardCamera::BoardToWorld(eng::Vec2 board) const {
    if (space_) return space_->TransformPoint(eng::Vec3(board)).xy();
    return board * kLayoutUnitsPerBoardUnit;
}
