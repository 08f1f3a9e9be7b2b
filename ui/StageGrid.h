#pragma once
// The stage grid inside the stage list's scroll view: five stage buttons per
// row, rows `rowPitch` apart from the top of the content down. Every row is a
// node of its own ("Row0", "Row1", ...); while drawing, the grid sets the
// alpha of the rows outside the scroll view's window to 0, so a frame draws
// only the handful of rows that show instead of all 200 buttons. Alpha
// leaves the buttons active and clickable, as scripts expect.

#include <vector>

#include "engine/base/Button.h"
#include "engine/base/Graphic.h"
#include "engine/base/ScrollView.h"

class StageGrid : public eng::Graphic {
public:
    static constexpr int kColumns = 5;
    static constexpr float kColumnPitch = 128;
    // 250 stages fill `height` = 6143 units: 50 rows.
    static constexpr float kRowPitch = 6143.f / 50;

    explicit StageGrid(std::string name = {});

    // Adds the row nodes and `count` buttons made by `make(row, index)`.
    template <class Make>
    void Build(int count, Make make) {
        for (int i = 0; i < count; ++i) {
            if (i % kColumns == 0) rows_.push_back(&Add<eng::Node>("Row" + std::to_string(i / kColumns)));
            eng::Button& b = make(*rows_.back(), i);
            b.localPosition = {(i % kColumns - (kColumns - 1) / 2.f) * kColumnPitch,
                               -(i / kColumns + 0.5f) * kRowPitch, 0};
        }
    }

    // The scroll view whose window decides which rows draw.
    eng::ScrollView* view = nullptr;

    void Draw(eng::Canvas& canvas) override;

private:
    std::vector<eng::Node*> rows_;
};
