#include "play/KeyPlay.h"

#include <algorithm>
#include <string>

#include "core/M1Board.h"
#include "core/M2Board.h"
#include "core/M3Board.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Input.h"
#include "engine/base/LayerCache.h"
#include "engine/base/Routine.h"
#include "play/BlockView.h"
#include "play/TilePlay.h"
#include "play/SlidingPlay.h"

namespace {

constexpr float kRingMargin = 0.08f;  // of the ring's box, beyond the block's
constexpr float kTileTapSeconds = M3Board::kSlideSeconds + 0.05f;

eng::PointerEvent KeyFinger(eng::PointerPhase phase, eng::Vec2 screen) {
    return {phase, screen, kKeyFingerId, eng::PointerSource::Touch};
}

// Direction of an arrow key: x right, y up (board space and the screen agree).
bool Arrow(const eng::KeyPress& key, int& dx, int& dy) {
    using eng::Keyboard;
    dx = dy = 0;
    if (Keyboard::Is(key, "Left")) dx = -1;
    else if (Keyboard::Is(key, "Right")) dx = 1;
    else if (Keyboard::Is(key, "Up")) dy = 1;
    else if (Keyboard::Is(key, "Down")) dy = -1;
    else return false;
    return true;
}

// 1..9 and 0 (= 10), on the main row or the keypad; -1 for any other key.
int BlockNumber(const eng::KeyPress& key) {
    std::string k = key.key;
    if (k.rfind("Keypad ", 0) == 0) k = k.substr(7);
    if (k.size() != 1 || k[0] < '0' || k[0] > '9') return -1;
    return k[0] == '0' ? 10 : k[0] - '0';
}

const eng::Graphic* ViewOf(const DirSlider* block) {
    if (!block) return nullptr;
    for (const auto& c : block->children())
        if (auto* v = dynamic_cast<const BlockView*>(c.get())) return v;
    return nullptr;
}

// Press on `from`, two pointer moves to `to`, release: one frame each, so
// the dispatcher sees a down, moves and an up as it would from a finger.
eng::Routine KeyDrag(eng::Vec2 from, eng::Vec2 to, bool* dragging) {
    auto& input = eng::Input::Main();
    input.Queue(KeyFinger(eng::PointerPhase::Down, from));
    co_await eng::NextFrame();
    input.Queue(KeyFinger(eng::PointerPhase::Move, from + (to - from) * 0.5f));
    co_await eng::NextFrame();
    input.Queue(KeyFinger(eng::PointerPhase::Move, to));
    co_await eng::NextFrame();
    input.Queue(KeyFinger(eng::PointerPhase::Up, to));
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    *dragging = false;
}

eng::Routine EveryFrame(std::function<void()> step) {
    for (;;) {
        step();
        co_await eng::NextFrame();
    }
}

}  // namespace

// ---- the ring -------------------------------------------------------------

BoardFocusRing::BoardFocusRing() : eng::Graphic("KeyRing") {
    drawOrder = 100;
}

void BoardFocusRing::Draw(eng::Canvas& canvas) {
    const eng::Graphic* t = target ? target() : nullptr;
    if (!t || !t->activeInHierarchy()) return;
    const eng::Rect w = t->WorldRect();
    const eng::Vec3 a = InverseTransformPoint({w.x, w.y, 0});
    const eng::Vec3 b = InverseTransformPoint({w.x + w.w, w.y + w.h, 0});
    eng::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const float m = kRingMargin * std::min(box.w, box.h);
    box = {box.x - m, box.y - m, box.w + 2 * m, box.h + 2 * m};
    const float r = std::min(box.w, box.h) * 0.18f;
    canvas.StrokeRoundedRect(box, eng::Corners::All(r), 11, eng::Rgb(0x2A1F66, 210));
    canvas.StrokeRoundedRect(box, eng::Corners::All(r), 6, eng::Rgb(0xFFD23F));
}

uint64_t BoardFocusRing::ContentKey() const {
    const eng::Graphic* t = target ? target() : nullptr;
    if (!t) return 0;
    const eng::Rect w = t->WorldRect();
    return eng::MixKey(eng::MixKey(eng::MixKey(eng::MixKey(1, w.x), w.y), w.w), w.h);
}

// ---- sliding blocks ---------------------------------------------------------

BlockKeys::BlockKeys(SlidingPlay& play) : play_(play) {
    ring_ = &play.Add<BoardFocusRing>();
    ring_->target = [this]() -> const eng::Graphic* {
        if (selected_ < 0 || !play_.boardGO) return nullptr;
        return ViewOf(play_.boardGO->SliderAt(selected_));
    };
    follow_ = eng::StartRoutine(EveryFrame([this] { Follow(); }));
}

BlockKeys::~BlockKeys() {
    ring_->target = nullptr;  // the ring belongs to the play node, which may outlive us
    follow_.Cancel();
    drag_.Cancel();
}

bool BlockKeys::IsBoardKey(const eng::KeyPress& key) {
    int dx, dy;
    return Arrow(key, dx, dy) || eng::Keyboard::Is(key, "Tab") || BlockNumber(key) > 0;
}

bool BlockKeys::busy() const {
    if (dragging_ || play_.isClickSlider || play_.sliderInMove || play_.curSlider) return true;
    const auto* m1 = dynamic_cast<const M1Board*>(play_.boardGO);
    const auto* m2 = dynamic_cast<const M2Board*>(play_.boardGO);
    return (m1 && m1->sliderMoving) || (m2 && m2->sliderInMove);
}

void BlockKeys::Follow() {
    SliderBoard* board = play_.boardGO;
    if (board != board_) selected_ = -1;  // a new stage or a restart: nothing picked yet
    board_ = board;
    if (!board) return;
    if (play_.guideStep.x >= 0 && board->SliderAt(play_.guideStep.x)) {
        if (selected_ >= 0) selected_ = play_.guideStep.x;  // keeps the ring on the guided block
    } else if (!dragging_ && play_.curSlider && board->IsMovable(*play_.curSlider)) {
        selected_ = play_.curSlider->index();  // a click or drag picks the block
    }
    if (selected_ >= 0 && !board->SliderAt(selected_)) selected_ = -1;
}

void BlockKeys::Select(int index) {
    SliderBoard* board = play_.boardGO;
    if (!board || !board->SliderAt(index)) return;
    if (play_.guideStep.x >= 0) index = play_.guideStep.x;
    selected_ = index;
}

bool BlockKeys::Key(const eng::KeyPress& key) {
    if (!IsBoardKey(key)) return false;
    SliderBoard* board = play_.boardGO;
    if (!board || !play_.input().enabled()) return true;
    const int count = static_cast<int>(board->sliders.size());
    if (count == 0) return true;
    int dx, dy;
    if (eng::Keyboard::Is(key, "Tab")) {
        const int step = key.shift ? -1 : 1;
        Select(selected_ < 0 ? (step > 0 ? 0 : count - 1) : ((selected_ + step) % count + count) % count);
    } else if (const int n = BlockNumber(key); n > 0) {
        Select(n - 1);
    } else if (Arrow(key, dx, dy)) {
        if (selected_ < 0) {
            Select(0);
            return true;
        }
        if (!busy()) Drag(dx, dy);
    }
    return true;
}

void BlockKeys::Drag(int dx, int dy) {
    SliderBoard* board = play_.boardGO;
    DirSlider* block = board ? board->SliderAt(selected_) : nullptr;
    const std::vector<Cell> cells = block ? board->CellsOf(*block) : std::vector<Cell>{};
    if (cells.empty()) return;
    // Press on a cell of the block, release one cell further that way.
    const float g = board->gridSize;
    const eng::Vec2 centre = board->CellCorner(cells.front()) + eng::Vec2(g / 2, -g / 2);
    const BoardCamera& cam = play_.camera();
    const eng::Vec2 from = cam.BoardToScreen(centre);
    const eng::Vec2 to = cam.BoardToScreen(centre + eng::Vec2(dx * g, dy * g));
    dragging_ = true;
    drag_.Cancel();
    drag_ = eng::StartRoutine(KeyDrag(from, to, &dragging_));
}

// ---- number tiles -----------------------------------------------------------

bool TileKeys::IsBoardKey(const eng::KeyPress& key) {
    int dx, dy;
    return Arrow(key, dx, dy);
}

bool TileKeys::Key(const eng::KeyPress& key) {
    int dx, dy;
    if (!Arrow(key, dx, dy)) return false;
    M3Board* board = play_.board;
    if (!board || tapping_) return true;
    // The tile that moves that way stands on the other side of the gap
    // (x is the column, y the row counted downwards).
    const eng::Cell cell(board->nullGrid.x - dx, board->nullGrid.y + dy);
    if (!board->InBoard(cell)) return true;
    NumberTile* tile = board->GetSliderByCoord(cell);
    if (!tile) return true;
    const eng::Vec2 at = eng::CanvasFrame::Main().LayoutToScreen(tile->position().xy());
    eng::Input::Main().Queue(KeyFinger(eng::PointerPhase::Down, at));
    eng::Input::Main().Queue(KeyFinger(eng::PointerPhase::Up, at));  // the next frame: Input spreads them
    tapping_ = true;
    tap_.Cancel();
    tap_ = eng::After(kTileTapSeconds, [this] { tapping_ = false; }, eng::TimeKind::Real);
    return true;
}
