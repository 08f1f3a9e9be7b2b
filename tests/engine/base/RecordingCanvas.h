#pragma once
// A canvas that keeps what it is asked to draw, with a fixed-pitch font:
// an ASCII character is half the pixel size wide, a wide (Chinese) one a full
// size; ascent 0.8, descent 0.2 and line height 1.25 of the size.

#include <string>
#include <vector>

#include "engine/base/Canvas.h"
#include "engine/base/TextLayout.h"

class RecordingCanvas : public eng::Canvas {
public:
    struct Text {
        std::string text;
        int px;
        eng::Vec2 topLeft;  // device
        eng::Color color;
    };
    struct FilledRect {
        eng::Rect device;
        eng::Color color;
    };
    std::vector<eng::Vertex> vertices;
    std::vector<FilledRect> rects;
    std::vector<Text> texts;
    std::vector<const eng::Rect*> clipCalls;
    std::vector<eng::Rect> clips;
    int triangleCalls = 0;

    eng::Vec2 DeviceSize() const override { return {720, 1280}; }
    void Clear() {
        vertices.clear(), rects.clear(), texts.clear(), clips.clear();
        triangleCalls = 0;
    }

protected:
    void DrawTrianglesDevice(std::span<const eng::Vertex> v, std::span<const int> idx) override {
        for (int i : idx) vertices.push_back(v[static_cast<size_t>(i)]);
        ++triangleCalls;
    }
    void FillRectDevice(float x, float y, float w, float h, eng::Color c) override {
        rects.push_back({{x, y, w, h}, c});
    }
    void SetClipDevice(const eng::Rect* r) override {
        if (r)
            clips.push_back(*r);
        else
            clips.push_back({-1, -1, -1, -1});
    }
    float MeasureTextPx(std::string_view s, int px, bool) override {
        float w = 0;
        for (size_t i = 0; i < s.size();) w += eng::IsWideScript(eng::NextCodePoint(s, i)) ? px : px * 0.5f;
        return w;
    }
    eng::FontMetrics MetricsPx(int px, bool) override { return {px * 0.8f, px * 0.2f, px * 1.25f}; }
    void DrawTextDevice(std::string_view s, int px, bool, const eng::Vec2 q[4], eng::Color c) override {
        texts.push_back({std::string(s), px, q[0], c});
    }
};
