/*
 * Decides which stages of a level file are accepted for a sliding mode. LoadStages parses the text
 * and takes each entry through NumberFault, the conversion to Level and ValidateStage; a refused
 * entry stays in the result as an empty slot. ValidateStage stops at the first broken rule and
 * returns it with a detail text. Its general checks must come before CheckUnblock and CheckEscape,
 * which use a record's first cell and its template without testing for either.
 */
#include "core/StageValidator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/BlockTemplates.h"
#include "core/Mode.h"
#include "engine/base/Log.h"

namespace {

struct BoardSize {
    int rows, columns;
};

BoardSize SizeOf(int mode) {
    // The result of FindMode is used without a test, so the mode must be a known one;
    // ValidateStage refuses modes that are not sliding before it calls this.
    const ModeInfo& m = *FindMode(ModeOf(mode));
    return BoardSize{m.rows, m.cols};
}

// A record together with its place in the file, for the messages.
struct Record {
    // Points into the Level being validated, so a Record must not outlive it.
    const SliderData* data;
    std::string name;  // "sliders[2]"
};

std::string CellText(Cell c) {
    std::string s(1, '(');
    s += std::to_string(c.x);
    s += ", ";
    s += std::to_string(c.y);
    s += ')';
    return s;
}

std::string Named(const Record& r) {
    return r.name + " (prefabIndex " + std::to_string(r.data->prefabIndex) + ")";
}

StageVerdict Refuse(StageRule rule, std::string detail) {
    return {rule, std::move(detail)};
}

// Takes the smallest row and the smallest column separately, so the result is the corner of the
// bounding box and need not be a covered cell: (0, 1) and (1, 0) give (0, 0). The list must not be
// empty.
Cell TopLeft(const std::vector<Cell>& cells) {
    Cell tl = cells.front();
    for (Cell c : cells) {
        tl.x = std::min(tl.x, c.x);
        tl.y = std::min(tl.y, c.y);
    }
    return tl;
}

// The cells relative to the top-left cell, in a fixed order, so shapes compare.
std::vector<Cell> Normalised(const std::vector<Cell>& cells) {
    Cell tl = TopLeft(cells);
    std::vector<Cell> out;
    out.reserve(cells.size());
    for (Cell c : cells) out.push_back(c - tl);
    // Sorted by row, then column, so the order in the record does not matter: (3, 4), (2, 4) and
    // (2, 4), (3, 4) both become (0, 0), (1, 0).
    std::sort(out.begin(), out.end(), [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
}

std::string ShapeText(const std::vector<Cell>& shape) {
    std::string s;
    for (Cell c : shape) {
        if (!s.empty()) s += ' ';
        s += CellText(c);
    }
    return s;
}

// Mode 1: the cells form one unbroken run along the record's orientation.
bool IsStraightRun(const SliderData& s) {
    std::vector<Cell> cells = Normalised(s.occupa);  // sorted by row, then column
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell want = s.dir == BlockOrientation::Horizontal ? Cell(0, static_cast<int>(i))
                                                          : Cell(static_cast<int>(i), 0);
        // A gap shows up as a mismatch: the horizontal cells (2, 1) and (2, 3) normalise to (0, 0)
        // and (0, 2), and the second should be (0, 1).
        if (cells[i] != want) return false;
    }
    return true;
}

// Rules of mode 1. The first record must be the escape block, which ValidateStage has established
// by the time it calls this.
StageVerdict CheckUnblock(const std::vector<Record>& records, const BlockTemplateSet& templates) {
    const SliderData& escape = *records.front().data;
    // Rows count from 0, so this is the third row from the top. Two cells with a gap between them
    // still pass here; the run test in the loop refuses them.
    bool inRow2 = std::all_of(escape.occupa.begin(), escape.occupa.end(), [](Cell c) { return c.x == 2; });
    if (escape.dir != BlockOrientation::Horizontal || escape.occupa.size() != 2 || !inRow2)
        return Refuse(StageRule::EscapeShape, "the escape block must be horizontal, 2 cells, in row 2");

    for (const Record& r : records) {
        const SliderData& s = *r.data;
        // Has to come before IsStraightRun, which treats every orientation other than Horizontal
        // as vertical.
        if (s.dir != BlockOrientation::Horizontal && s.dir != BlockOrientation::Vertical)
            return Refuse(StageRule::NoOrientation, Named(r) + " has orientation None");
        if (!IsStraightRun(s))
            return Refuse(StageRule::NotStraight,
                          Named(r) + " is not a straight " +
                              (s.dir == BlockOrientation::Horizontal ? "horizontal" : "vertical") +
                              " run of cells");
        // Not null: ValidateStage has already looked up the same prefabIndex and refused records
        // without a template.
        const BlockTemplate* t = FindBlockTemplate(templates, 1, s.prefabIndex);
        if (static_cast<int64_t>(s.occupa.size()) != t->length)
            return Refuse(StageRule::LengthMismatch, Named(r) + " covers " + std::to_string(s.occupa.size()) +
                                                         " cells; its template is " +
                                                         std::to_string(t->length) + " long");
    }
    return {};
}

StageVerdict CheckEscape(const std::vector<Record>& records, const BlockTemplateSet& templates) {
    // Written in the order Normalised produces, since the vectors are compared element by element.
    static const std::vector<Cell> kSquare{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    if (Normalised(records.front().data->occupa) != kSquare)
        return Refuse(StageRule::EscapeShape, "the escape block must be a 2 x 2 square");

    // Blocks of one kind are interchangeable to the solver, so one kind is one shape.
    for (size_t i = 0; i < records.size(); ++i)
        for (size_t j = i + 1; j < records.size(); ++j)
            if (records[i].data->prefabIndex == records[j].data->prefabIndex &&
                Normalised(records[i].data->occupa) != Normalised(records[j].data->occupa))
                return Refuse(StageRule::MixedShapes,
                              records[i].name + " and " + records[j].name + " share prefabIndex " +
                                  std::to_string(records[i].data->prefabIndex) + " but differ in shape");

    for (const Record& r : records) {
        const SliderData& s = *r.data;
        const BlockTemplate* t = FindBlockTemplate(templates, 2, s.prefabIndex);
        std::vector<Cell> shape = Normalised(s.occupa);
        // An empty template shape counts as a single cell. It is replaced before the call because
        // Normalised needs at least one cell.
        std::vector<Cell> want = Normalised(t->shape.empty() ? std::vector<Cell>{{0, 0}} : t->shape);
        if (shape != want)
            return Refuse(StageRule::ShapeMismatch, Named(r) + " covers " + ShapeText(shape) +
                                                        " but its template is " + ShapeText(want));
        // Only the first cell's place in the list is fixed; the others may follow in any order. A
        // shape that does not cover the corner of its bounding box cannot pass, as no cell it
        // lists equals TopLeft.
        if (s.occupa.front() != TopLeft(s.occupa))
            return Refuse(StageRule::FirstCellNotTopLeft, Named(r) + " lists " + CellText(s.occupa.front()) +
                                                              " first, not its top-left cell " +
                                                              CellText(TopLeft(s.occupa)));
    }
    return {};
}

}  // namespace

const char* StageRuleName(StageRule rule) {
    switch (rule) {
        case StageRule::Ok:
            return "ok";
        case StageRule::Unreadable:
            return "unreadable-record";
        case StageRule::UnknownMode:
            return "unknown-mode";
        case StageRule::NoEscapeBlock:
            return "no-escape-block";
        case StageRule::EscapeNotFirst:
            return "escape-not-first";
        case StageRule::SecondEscapeBlock:
            return "second-escape-block";
        case StageRule::NoCells:
            return "no-cells";
        case StageRule::NoTemplate:
            return "no-template";
        case StageRule::OutsideBoard:
            return "outside-board";
        case StageRule::RepeatedCell:
            return "repeated-cell";
        case StageRule::SharedCell:
            return "shared-cell";
        case StageRule::EscapeShape:
            return "escape-shape";
        case StageRule::NoOrientation:
            return "no-orientation";
        case StageRule::NotStraight:
            return "not-straight";
        case StageRule::LengthMismatch:
            return "length-mismatch";
        case StageRule::ShapeMismatch:
            return "shape-mismatch";
        case StageRule::FirstCellNotTopLeft:
            return "first-cell-not-top-left";
        case StageRule::MixedShapes:
            return "mixed-shapes";
        case StageRule::BestStepBelowOne:
            return "best-step-below-one";
    }
    // Reached only by a value that matches no case above.
    return "?";
}

std::string StageVerdict::Describe() const {
    if (ok()) return "ok";
    // Joins the rule's name and the detail, as in "no-cells: sliders[2] (prefabIndex 3) covers no
    // cell".
    return detail.empty() ? StageRuleName(rule) : std::string(StageRuleName(rule)) + ": " + detail;
}

// Checks the mode, the escape block, the cells and templates of each record, the rules of the mode
// and last bestStep. Only the first fault is reported, so a stage may have others behind it.
StageVerdict ValidateStage(const Level& level, int mode, const BlockTemplateSet& templates) {
    if (!IsSliding(ModeOf(mode))) return Refuse(StageRule::UnknownMode, "mode " + std::to_string(mode));

    std::vector<Record> records;
    // Sliders go in before obstacles, which makes sliders[0] the front record that the mode checks
    // take for the escape block.
    records.reserve(level.sliders.size() + level.obstacles.size());
    for (size_t i = 0; i < level.sliders.size(); ++i)
        records.push_back({&level.sliders[i], "sliders[" + std::to_string(i) + "]"});
    for (size_t i = 0; i < level.obstacles.size(); ++i)
        records.push_back({&level.obstacles[i], "obstacles[" + std::to_string(i) + "]"});

    // Counts in both lists, so an escape block among the obstacles is found too. If it is the only
    // one, the stage is refused as EscapeNotFirst, not as NoEscapeBlock.
    auto escapes = std::count_if(records.begin(), records.end(),
                                 [](const Record& r) { return r.data->prefabIndex == 0; });
    if (escapes == 0) return Refuse(StageRule::NoEscapeBlock, "no record has prefabIndex 0");
    if (level.sliders.empty() || level.sliders.front().prefabIndex != 0)
        return Refuse(StageRule::EscapeNotFirst, "sliders[0] must be the escape block (prefabIndex 0)");
    if (escapes > 1)
        return Refuse(StageRule::SecondEscapeBlock, std::to_string(escapes) + " records have prefabIndex 0");

    const BoardSize size = SizeOf(mode);
    const std::string board = std::to_string(size.rows) + " x " + std::to_string(size.columns) + " board";
    // One entry per cell, row by row: -1 while the cell is free, afterwards the position in
    // `records` of the record that covers it.
    std::vector<int> owner(static_cast<size_t>(size.rows * size.columns), -1);
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        // The shape helpers call front() on the cells, so an empty list must be stopped here.
        if (r.data->occupa.empty()) return Refuse(StageRule::NoCells, Named(r) + " covers no cell");
        if (FindBlockTemplate(templates, mode, r.data->prefabIndex) == nullptr)
            return Refuse(StageRule::NoTemplate, Named(r) + " has no block template");
        for (Cell c : r.data->occupa) {
            // Must precede the lookup in `owner`, where a cell off the board could index past the
            // end or land on a cell of another row.
            if (c.x < 0 || c.x >= size.rows || c.y < 0 || c.y >= size.columns)
                return Refuse(StageRule::OutsideBoard,
                              Named(r) + " cell " + CellText(c) + " is outside the " + board);
            int& who = owner[static_cast<size_t>(c.x * size.columns + c.y)];
            // Asked before the shared-cell test, which would also be true for a record's own
            // earlier cell and would name the record twice.
            if (who == static_cast<int>(i))
                return Refuse(StageRule::RepeatedCell, Named(r) + " lists " + CellText(c) + " twice");
            if (who >= 0)
                return Refuse(StageRule::SharedCell, records[static_cast<size_t>(who)].name + " and " +
                                                         r.name + " both cover " + CellText(c));
            who = static_cast<int>(i);
        }
    }
    StageVerdict shape = ModeOf(mode) == Mode::Unblock ? CheckUnblock(records, templates) : CheckEscape(records, templates);
    if (!shape.ok()) return shape;
    // Stars are rated against bestStep; a stage is never won in fewer than one move.
    if (level.bestStep < 1)
        return Refuse(StageRule::BestStepBelowOne, "bestStep is " + std::to_string(level.bestStep));
    return {};
}

namespace {

using nlohmann::json;

bool IsInt32(const json& j) {
    // Unsigned values are compared as such first, because reading them as int64_t could wrap:
    // 18446744073709551615 would turn into -1 and pass. 2147483647 is accepted, 2147483648 is not,
    // and 3.0 is refused as it is stored as a float.
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (!j.is_number_integer()) return false;
    auto v = j.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Every number the record mapping converts must be a 32-bit integer: a fraction
// would be cut silently and a huge value cannot be converted at all.
std::string NumberFault(const json& level) {
    auto field = [](const json& obj, const char* key) -> std::string {
        auto it = obj.find(key);
        // A missing key is a fault as well; no default is filled in.
        if (it == obj.end()) return std::string("missing \"") + key + "\"";
        return IsInt32(*it) ? "" : std::string("\"") + key + "\" is not a 32-bit integer";
    };
    if (!level.is_object()) return "the stage is not an object";
    if (auto f = field(level, "bestStep"); !f.empty()) return f;
    for (const char* list : {"sliders", "obstacles"}) {
        auto it = level.find(list);
        if (it == level.end() || !it->is_array()) return std::string("\"") + list + "\" is not an array";
        for (const json& s : *it) {
            if (!s.is_object()) return std::string("an entry of \"") + list + "\" is not an object";
            for (const char* key : {"_index", "prefabIndex", "length", "dir"})
                if (auto f = field(s, key); !f.empty()) return f;
            auto cells = s.find("occupa");
            // An empty array passes here and is refused later by ValidateStage as NoCells.
            if (cells == s.end() || !cells->is_array()) return "\"occupa\" is not an array";
            for (const json& c : *cells) {
                if (!c.is_object()) return "a cell is not an object";
                for (const char* key : {"x", "y"})
                    if (auto f = field(c, key); !f.empty()) return f;
            }
        }
    }
    return "";
}

}  // namespace

// Returns nullopt when the text as a whole is unusable. Otherwise the list has one slot per entry
// of "Items", empty for a refused stage, and an empty "Items" gives an empty list.
std::optional<StageList> LoadStages(std::string_view text, int mode, const BlockTemplateSet& templates,
                                    std::string_view fileName) {
    const std::string file(fileName);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        eng::LogWarning(file + ": the level file is empty");
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        eng::LogWarning(file + ": the level file is not valid JSON");
        return std::nullopt;
    }
    auto items = doc.is_object() ? doc.find("Items") : doc.end();
    // The object test is repeated first because for any other document `items` is just the end
    // iterator and must not be dereferenced.
    if (!doc.is_object() || items == doc.end() || !items->is_array()) {
        eng::LogWarning(file + ": the level file has no \"Items\" array");
        return std::nullopt;
    }

    StageList stages;
    stages.reserve(items->size());
    int refused = 0;
    for (const json& item : *items) {
        // Each pass appends exactly one slot, so this is the entry's number counted from 1.
        const size_t n = stages.size() + 1;
        StageVerdict verdict;
        Level level;
        if (std::string fault = NumberFault(item); !fault.empty()) {
            verdict = Refuse(StageRule::Unreadable, fault);
        } else {
            // A conversion error refuses this stage alone, and the loop goes on with the next.
            try {
                level = item.get<Level>();
                verdict = ValidateStage(level, mode, templates);
            } catch (const json::exception& e) {
                verdict = Refuse(StageRule::Unreadable, e.what());
            }
        }
        if (verdict.ok()) {
            stages.emplace_back(std::move(level));
        } else {
            ++refused;
            eng::LogWarning(file + " stage " + std::to_string(n) + ": " + verdict.Describe());
            // The empty slot keeps later stages in place: if the second of three is refused, the
            // third still sits at position 2.
            stages.emplace_back(std::nullopt);
        }
    }
    if (refused > 0)
        eng::LogWarning(file + ": " + std::to_string(refused) + " of " + std::to_string(stages.size()) +
                        " stages refused");
    return stages;
}
