#include "core/HuarongRoad.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/EscapeSteps.h"
#include "core/HintMap.h"
#include "core/VisitedSet.h"
#include "engine/base/Log.h"

namespace {
constexpr int kCells = 20;
constexpr uint32_t kGoalCells = (1u << 17) | (1u << 18);  // row 4, columns 1 and 2

int Mirror(int i) {
    return (i / 4) * 4 - (i % 4) + 3;
}

// Character code c at cell i of a packed cell part.
void PutCode(uint64_t& key, int i, uint64_t c) {
    key |= c << (3 * i);
}
void PutCode(Key128& key, int i, uint64_t c) {
    if (i < 12)
        key.lo |= c << (5 * i);
    else
        key.hi |= c << (5 * (i - 12));
}

// A node: the first-cell index of each letter, 5 bits each; one word holds
// up to 12 letters.
struct SmallState {
    uint64_t bits = 0;
    int Pos(int k) const { return int(bits >> (5 * k)) & 31; }
    void Set(int k, int p) { bits = (bits & ~(uint64_t(31) << (5 * k))) | uint64_t(p) << (5 * k); }
};
struct State {
    uint64_t lo = 0, hi = 0;  // letters 0..11, 12..19
    int Pos(int k) const { return k < 12 ? int(lo >> (5 * k)) & 31 : int(hi >> (5 * (k - 12))) & 31; }
    void Set(int k, int p) {
        if (k < 12)
            lo = (lo & ~(uint64_t(31) << (5 * k))) | uint64_t(p) << (5 * k);
        else
            hi = (hi & ~(uint64_t(31) << (5 * (k - 12)))) | uint64_t(p) << (5 * (k - 12));
    }
};

// What the search needs from the map, independent of the key width.
struct Prepared {
    std::string fixedCells;       // the cell part with every letter cleared
    std::vector<std::string> cs;  // the tail groups
    int letters = 0;
    std::array<char, 256> norm{};  // character -> normalised character
    std::array<int, 256> code{};   // normalised character -> code (-1 none)
    bool rawStartKeys = false;     // the start as written can equal a normalised part
    std::string start;
};
}  // namespace

template <class K, class State>
class EscapeSearch {
public:
    struct Letter {
        EscapeSteps steps;     // its cells and steps, the first cell as the anchor
        K norm[kCells] = {};   // normalised codes at its cells
        K mirror[kCells] = {}; // the same, mirrored left to right
    };

    explicit EscapeSearch(const Prepared& p) : prep_(p), history(1 << 14) {
        states_.reserve(1 << 15);
        parents_.reserve(1 << 15);
    }

    bool Run(HuarongRoad& out) {
        const int count = prep_.letters;
        letters_.assign(count, Letter{});
        State start;
        for (int k = 0; k < count; ++k) {
            const char ch = char('A' + k);
            Letter& letter = letters_[k];
            std::vector<eng::Cell> shape;  // (row, column) from the first cell
            int first = -1;
            for (int i = 0; i < kCells; ++i) {
                if (prep_.start[i] != ch) continue;
                if (first < 0) first = i;
                shape.emplace_back(i / 4 - first / 4, i % 4 - first % 4);
            }
            letter.steps = EscapeSteps(shape);
            const uint64_t nc = Code(ch);
            for (int q = 0; q < kCells; ++q) {
                const uint32_t mask = letter.steps.Cells(q);
                for (int i = 0; i < kCells; ++i) {
                    if (!(mask >> i & 1)) continue;
                    PutCode(letter.norm[q], i, nc);
                    PutCode(letter.mirror[q], Mirror(i), nc);
                }
            }
            start.Set(k, first);
        }
        fixedOcc_ = EscapeSteps::Edge;
        for (int i = 0; i < kCells; ++i) {
            const char c = prep_.fixedCells[i];
            if (c == '|') continue;
            fixedOcc_ |= 1u << i;
            PutCode(fixedNorm_, i, Code(c));
            PutCode(fixedMirror_, Mirror(i), Code(c));
        }

        states_.push_back(start);
        parents_.push_back(0);
        levels_ = 1;
        // The start position as written counts as visited for every block. It can
        // only meet a normalised key when it holds normalised characters alone.
        if (prep_.rawStartKeys) {
            K raw{};
            for (int i = 0; i < kCells; ++i) PutCode(raw, i, uint64_t(prep_.code[uint8_t(prep_.start[i])]));
            K rawMirror{};
            for (int i = 0; i < kCells; ++i)
                PutCode(rawMirror, Mirror(i), uint64_t(prep_.code[uint8_t(prep_.start[i])]));
            const bool flip = rawMirror < raw;
            history.Claim(flip ? rawMirror : raw)[flip] |= (uint32_t(1) << count) - 1;
        }
        if ((letters_[0].steps.Cells(start.Pos(0)) & kGoalCells) == kGoalCells) return Finish(out, 0, 0);

        std::array<int, 20> pos{};
        size_t begin = 0;
        while (true) {
            const size_t end = states_.size();
            ++levels_;
            for (size_t n = begin; n < end; ++n) {
                const State state = states_[n];
                uint32_t occ = fixedOcc_;
                K normed = fixedNorm_, mirrored = fixedMirror_;
                for (int k = 0; k < count; ++k) {
                    pos[k] = state.Pos(k);
                    occ |= letters_[k].steps.Cells(pos[k]);
                    normed = normed | letters_[k].norm[pos[k]];
                    mirrored = mirrored | letters_[k].mirror[pos[k]];
                }
                // Which (letter, direction) pairs can move: bit 4k + d, so walking
                // the bits upwards is the search order (letters 'A' up, each Left,
                // Right, Up, Down). Entered cells lie outside the letter, so the
                // full occupancy serves. Letters 16..19 go into a second word.
                uint64_t free[2] = {0, 0};
#if defined(__SSE2__)
                const __m128i occ4 = _mm_set1_epi32(int(occ));
#endif
                for (int k = 0; k < count; ++k) {
                    const Letter& letter = letters_[k];
                    const int p = pos[k];
#if defined(__SSE2__)
                    const __m128i entered = _mm_and_si128(
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(letter.steps.Entered(p).data())), occ4);
                    const uint64_t bits = uint64_t(
                        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(entered, _mm_setzero_si128()))));
#else
                    uint64_t bits = 0;
                    for (int d = 0; d < 4; ++d)
                        bits |= uint64_t(letter.steps.CanStep(EscapeSteps::Step(d), p, occ)) << d;
#endif
                    free[k >> 4] |= bits << (4 * (k & 15));
                }
                for (int w = 0; w < 2; ++w) {
                    for (uint64_t f = free[w]; f; f &= f - 1) {
                        const int bit = __builtin_ctzll(f), k = 16 * w + (bit >> 2);
                        const Letter& letter = letters_[k];
                        const int p = pos[k];
                        const int q = EscapeSteps::To(EscapeSteps::Step(bit & 3), p);
                        const K cells = normed ^ letter.norm[p] ^ letter.norm[q];
                        const K mirror = mirrored ^ letter.mirror[p] ^ letter.mirror[q];
                        // A position and its mirror share one slot, filed under the
                        // smaller: word 0 for that one, word 1 for the other.
                        const bool flip = mirror < cells;
                        uint32_t* blocks = history.Claim(flip ? mirror : cells);
                        const uint32_t moved = 1u << k;
                        if (blocks[flip] & moved) continue;  // visited with this block
                        blocks[flip] |= moved;
                        if (!(mirror == cells) && (blocks[!flip] & moved)) continue;  // its mirror was
                        State next = state;
                        next.Set(k, q);
                        states_.push_back(next);
                        parents_.push_back(uint32_t(n));
                        if (k == 0 && (letter.steps.Cells(q) & kGoalCells) == kGoalCells)
                            return Finish(out, uint32_t(states_.size() - 1), end);
                    }
                }
            }
            if (states_.size() == end) {
                --levels_;
                out.nodes_ = states_.size();
                out.levels_ = levels_;
                out.visitedBytes_ = history.Bytes();
                return false;
            }
            begin = end;
        }
    }

private:
    uint64_t Code(char c) const {
        return uint64_t(prep_.code[uint8_t(prep_.norm[uint8_t(c)])]);
    }

    bool Finish(HuarongRoad& out, uint32_t goal, size_t levelBegin) {
        out.index = int(goal - levelBegin);
        out.nodes_ = states_.size();
        out.levels_ = levels_;
        out.visitedBytes_ = history.Bytes();
        out.path_.clear();
        for (uint32_t n = goal;; n = parents_[n]) {
            std::string cells = prep_.fixedCells;
            for (int k = 0; k < prep_.letters; ++k) {
                const uint32_t mask = letters_[k].steps.Cells(states_[n].Pos(k));
                for (int i = 0; i < kCells; ++i)
                    if (mask >> i & 1) cells[i] = char('A' + k);
            }
            out.path_.push_back(std::move(cells));
            if (n == 0) break;
        }
        std::reverse(out.path_.begin(), out.path_.end());
        return true;
    }

    const Prepared& prep_;
    VisitedSet<K, 2> history;  // positions and their mirrors, each with the letters moved into it
    std::vector<Letter> letters_;
    uint32_t fixedOcc_ = 0;
    K fixedNorm_{}, fixedMirror_{};
    std::vector<State> states_;  // every node of every level, in generation order
    std::vector<uint32_t> parents_;
    size_t levels_ = 0;
};

bool HuarongRoad::Scan(std::string_view initMap) {
    path_.clear();
    nodes_ = levels_ = 0;
    std::string error;
    std::optional<HintMap> map = ParseHintMap(initMap, kCells, &error);
    if (map) {
        for (const std::string& group : map->groups)
            if (group.find('|') != std::string::npos) error = "map group holds the empty-cell mark";
    }
    if (!map || !error.empty()) {
        eng::LogWarning("HuarongRoad: bad map \"" + std::string(initMap) + "\": " + error);
        return false;
    }
    cs = map->groups;

    Prepared prep;
    prep.cs = cs;
    prep.start = map->cells;
    prep.letters = map->highest - 'A' + 1;
    prep.fixedCells = map->cells;
    for (char& c : prep.fixedCells)
        if (c >= 'A' && c <= map->highest) c = '|';
    // Normalisation: each later character of a group of two or more becomes
    // the group's first, group after group, as a text replacement would.
    for (int c = 0; c < 256; ++c) prep.norm[c] = char(c);
    for (const std::string& group : cs) {
        if (group.size() < 2) continue;
        for (size_t j = 1; j < group.size(); ++j)
            for (char& n : prep.norm)
                if (n == group[j]) n = group[0];
    }
    // Codes for the normalised characters the board can show; '|' is 0.
    prep.code.fill(-1);
    prep.code[uint8_t('|')] = 0;
    int codes = 1;
    for (char c : map->cells) {
        const uint8_t n = uint8_t(prep.norm[uint8_t(c)]);
        if (prep.code[n] < 0) prep.code[n] = codes++;
    }
    if (codes > 32) {
        eng::LogWarning("HuarongRoad: bad map \"" + std::string(initMap) + "\": more than 31 characters");
        return false;
    }
    prep.rawStartKeys =
        std::all_of(map->cells.begin(), map->cells.end(), [&](char c) { return prep.code[uint8_t(c)] >= 0; });
    // The narrowest key and node that hold this board.
    const bool smallNodes = prep.letters <= 12;
    if (codes <= 8)
        return smallNodes ? EscapeSearch<uint64_t, SmallState>(prep).Run(*this)
                          : EscapeSearch<uint64_t, State>(prep).Run(*this);
    return smallNodes ? EscapeSearch<Key128, SmallState>(prep).Run(*this)
                      : EscapeSearch<Key128, State>(prep).Run(*this);
}
