#include "core/FifteenPatternTables.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>

#include "core/TileNeighbours.h"
#include "core/TileRank.h"
#include "engine/base/Log.h"

namespace fifteen {
namespace {

constexpr uint8_t kUnset = 0xFF;
constexpr uint16_t kAll = 0xFFFF;
constexpr int kBlankGoal = 15;

// Every cell reachable from `from` through empty cells (bit per cell, row by row).
uint32_t Spread(uint32_t from, uint32_t empty) {
    uint32_t area = from;
    while (true) {
        const uint32_t grown =
            (area | ((area >> 1) & 0x7777) | ((area << 1) & 0xEEEE) | (area >> 4) | ((area << 4) & kAll)) & empty;
        if (grown == area) return area;
        area = grown;
    }
}

constexpr auto kNeighbours = TileNeighbours<4>();

// A state of a group's sweep: its tiles' cells, 4 bits each, and one empty cell above them.
uint32_t Pack(const uint8_t* positions, int count, int blank) {
    uint32_t packed = static_cast<uint32_t>(blank) << 24;
    for (int i = 0; i < count; ++i) packed |= static_cast<uint32_t>(positions[i]) << (4 * i);
    return packed;
}

// ---- the cache file ----
constexpr char kMagic[8] = {'B', 'L', 'K', 'Y', 'P', 'D', 'B', '1'};
constexpr uint32_t kVersion = 1;

uint64_t Fnv(const uint8_t* data, size_t size, uint64_t hash = 1469598103934665603ull) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// What the header says: the version, each group's tiles and table length.
std::vector<uint8_t> Header(TableSet set) {
    std::vector<uint8_t> h(kMagic, kMagic + sizeof kMagic);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put32(kVersion);
    put32(kGroups);
    for (const auto& g : Groups(set)) {
        put32(static_cast<uint32_t>(g.size()));
        for (int t : g) h.push_back(static_cast<uint8_t>(t));
        put32(static_cast<uint32_t>(PlacementCount(static_cast<int>(g.size()))));
    }
    return h;
}

uint64_t Checksum(const PatternTables& t) {
    uint64_t hash = 1469598103934665603ull;
    for (const auto& table : t.table) hash = Fnv(table.data(), table.size(), hash);
    return hash;
}

// The goal placement of every group must read 0: a cheap proof that the
// tables belong to this goal and this numbering.
bool GoalsReadZero(const PatternTables& t) {
    for (int g = 0; g < kGroups; ++g) {
        const auto& tiles = t.groups()[g];
        uint8_t positions[kMaxGroupTiles];
        for (size_t i = 0; i < tiles.size(); ++i) positions[i] = static_cast<uint8_t>(tiles[i] - 1);
        if (t.table[g][PlacementRank(positions, static_cast<int>(tiles.size()))] != 0) return false;
    }
    return true;
}

struct SharedState {
    std::mutex build;  // held while a slice of the build runs; taken before `mutex`
    std::unique_ptr<PatternTableBuilder> builder;
    bool fromCache = false;  // the builder only lays out tables read from the cache
    std::mutex mutex;
    TableSet set = TableSet::SixSixThree;
    std::filesystem::path cacheFile;
    std::shared_ptr<const PatternTables> tables;
    bool cacheTried = false;
};
SharedState& State() {
    static SharedState state;
    return state;
}

}  // namespace

const std::array<std::vector<int>, kGroups>& Groups(TableSet set) {
    // Tiles that meet on their way home share a group. 6-6-3: the left
    // columns, the lower right block and the rest of the top row. 5-5-5: the
    // top row with the tile under its end, the left block below it, and the
    // rest (of the partitions tried, the fewest nodes on the hardest boards).
    static const std::array<std::vector<int>, kGroups> sixSixThree{
        std::vector<int>{1, 5, 6, 9, 10, 13}, std::vector<int>{7, 8, 11, 12, 14, 15}, std::vector<int>{2, 3, 4}};
    static const std::array<std::vector<int>, kGroups> fiveFiveFive{
        std::vector<int>{1, 2, 3, 4, 7}, std::vector<int>{5, 6, 9, 10, 13}, std::vector<int>{8, 11, 12, 14, 15}};
    return set == TableSet::FiveFiveFive ? fiveFiveFive : sixSixThree;
}

const char* CacheFileName(TableSet set) {
    return set == TableSet::FiveFiveFive ? "tile-tables-555.bin" : "tile-tables.bin";
}

std::vector<std::string> RemoveOtherCaches(const std::filesystem::path& folder, TableSet kept) {
    std::vector<std::string> removed;
    for (TableSet set : {TableSet::SixSixThree, TableSet::FiveFiveFive}) {
        if (set == kept) continue;
        std::error_code error;
        if (std::filesystem::remove(folder / CacheFileName(set), error)) removed.push_back(CacheFileName(set));
    }
    return removed;
}

size_t PatternTables::Bytes() const {
    size_t bytes = 0;
    for (const auto& t : table) bytes += t.size();
    for (const auto& t : byCells) bytes += t.size();
    return bytes;
}

void PatternTables::IndexByCells() {
    for (int g = 0; g < kGroups; ++g) {
        byCells[g].assign(size_t{1} << (4 * groups()[g].size()), kUnset);
        for (int cell = 0; cell < 16; ++cell) IndexByCells(g, cell);
    }
}

void PatternTables::IndexByCells(int g, int firstCell) {
    const int count = static_cast<int>(groups()[g].size());
    // Placements in ascending order of their cells are placements in
    // ascending rank, so the ranked table is read front to back, and those
    // with the first tile on one cell are one run of it.
    const uint8_t* ranked = table[g].data() + static_cast<size_t>(firstCell) * (PlacementCount(count) / 16);
    uint8_t* out = byCells[g].data();
    auto place = [&](auto& self, int i, uint32_t used, uint32_t index) -> void {
        if (i == count) {
            out[index] = *ranked++;
            return;
        }
        for (uint32_t cell = 0; cell < 16; ++cell)
            if (!(used & (1u << cell))) self(self, i + 1, used | (1u << cell), index | (cell << (4 * i)));
    };
    place(place, 1, 1u << firstCell, static_cast<uint32_t>(firstCell));
}

uint32_t PlacementRank(const uint8_t* positions, int count) {
    return ArrangementRank(positions, count, 16);
}

size_t PlacementCount(int count) {
    size_t n = 1;
    for (int i = 0; i < count; ++i) n *= static_cast<size_t>(16 - i);
    return n;
}

// ---- building ----

PatternTableBuilder::PatternTableBuilder(TableSet set) : tables_(std::make_unique<PatternTables>()) {
    tables_->set = set;
}

PatternTableBuilder::PatternTableBuilder(std::unique_ptr<PatternTables> ranked)
    : tables_(std::move(ranked)), group_(kGroups) {}

bool PatternTableBuilder::IndexSlice() {
    const int g = indexed_ / 16, cell = indexed_ % 16;
    if (g == kGroups) return true;
    if (cell == 0) tables_->byCells[g].assign(size_t{1} << (4 * tables_->groups()[g].size()), kUnset);
    tables_->IndexByCells(g, cell);
    return ++indexed_ == kGroups * 16;
}

void PatternTableBuilder::StartGroup() {
    const auto& tiles = tables_->groups()[group_];
    const int count = GroupSize();
    tables_->table[group_].assign(PlacementCount(count), kUnset);
    reached_.assign(PlacementCount(count), 0);
    frontier_.clear();
    next_.clear();
    head_ = 0;
    depth_ = 0;
    uint8_t goal[kMaxGroupTiles];
    uint32_t taken = 0;
    for (int i = 0; i < count; ++i) {
        goal[i] = static_cast<uint8_t>(tiles[i] - 1);
        taken |= 1u << goal[i];
    }
    const uint32_t rank = PlacementRank(goal, count);
    tables_->table[group_][rank] = 0;
    reached_[rank] = static_cast<uint16_t>(Spread(1u << kBlankGoal, ~taken & kAll));
    frontier_.push_back(Pack(goal, count, kBlankGoal));
}

void PatternTableBuilder::Expand(uint32_t packed) {
    const int count = GroupSize();
    uint8_t positions[kMaxGroupTiles];
    uint32_t taken = 0;
    for (int i = 0; i < count; ++i) {
        positions[i] = static_cast<uint8_t>((packed >> (4 * i)) & 0xF);
        taken |= 1u << positions[i];
    }
    const int blank = static_cast<int>(packed >> 24);
    const uint32_t empty = ~taken & kAll;
    // The empty cell wanders among the other tiles for free; only moves of
    // this group's tiles count.
    const uint32_t area = Spread(1u << blank, empty);
    // The moves first, with their placements' marks asked for ahead: the
    // marks lie all over a large table, and waiting for each in turn is most
    // of the sweep's time.
    struct Move {
        uint32_t rank;
        uint8_t tile, from, to;
    };
    Move moves[kMaxGroupTiles * 4];
    int moveCount = 0;
    uint8_t* table = tables_->table[group_].data();
    for (int i = 0; i < count; ++i) {
        const uint8_t from = positions[i];
        for (int8_t to : kNeighbours[from]) {
            if (to < 0 || !(area & (1u << to))) continue;
            positions[i] = static_cast<uint8_t>(to);
            const uint32_t rank = PlacementRank(positions, count);
            __builtin_prefetch(&reached_[rank]);
            __builtin_prefetch(&table[rank], 1);
            moves[moveCount++] = {rank, static_cast<uint8_t>(i), from, static_cast<uint8_t>(to)};
            positions[i] = from;
        }
    }
    for (int m = 0; m < moveCount; ++m) {
        const Move& move = moves[m];
        uint16_t& reached = reached_[move.rank];
        if (reached & (1u << move.from)) continue;
        // A placement never reached before has no distance yet.
        if (reached == 0) table[move.rank] = static_cast<uint8_t>(depth_ + 1);
        const uint32_t nowEmpty = (empty & ~(1u << move.to)) | (1u << move.from);
        reached |= static_cast<uint16_t>(Spread(1u << move.from, nowEmpty));
        positions[move.tile] = move.to;
        next_.push_back(Pack(positions, count, move.from));
        positions[move.tile] = move.from;
    }
}

bool PatternTableBuilder::Step(int64_t work) {
    if (!tables_) return true;
    if (group_ < 0) {
        group_ = 0;
        StartGroup();
    }
    // A slice of the layout by cells weighs about as much as this many expansions.
    constexpr int64_t kIndexSliceWork = 1 << 10;
    while (work > 0) {
        if (group_ == kGroups) {
            if (IndexSlice()) return true;
            work -= kIndexSliceWork;
            continue;
        }
        if (head_ == frontier_.size()) {
            if (next_.empty()) {
                if (++group_ == kGroups) {
                    reached_ = {};
                    frontier_ = {};
                    next_ = {};
                } else {
                    StartGroup();
                }
                continue;
            }
            frontier_.swap(next_);
            next_.clear();
            head_ = 0;
            ++depth_;
        }
        Expand(frontier_[head_++]);
        --work;
    }
    return false;
}

// ---- the cache file ----

std::unique_ptr<PatternTables> ReadCache(const std::filesystem::path& file, TableSet set, std::string& why) {
    std::unique_ptr<PatternTables> tables = ReadRankedCache(file, set, why);
    if (tables) tables->IndexByCells();
    return tables;
}

std::unique_ptr<PatternTables> ReadRankedCache(const std::filesystem::path& file, TableSet set, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no cache file";
        return nullptr;
    }
    const std::vector<uint8_t> expected = Header(set);
    std::vector<uint8_t> header(expected.size());
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (!in || header != expected) {
        why = "the header is not this game's pattern tables";
        return nullptr;
    }
    uint8_t sum[8];
    in.read(reinterpret_cast<char*>(sum), sizeof sum);
    uint64_t stored = 0;
    for (int i = 7; i >= 0; --i) stored = (stored << 8) | sum[i];
    auto tables = std::make_unique<PatternTables>();
    tables->set = set;
    for (int g = 0; g < kGroups; ++g) {
        tables->table[g].resize(PlacementCount(static_cast<int>(tables->groups()[g].size())));
        in.read(reinterpret_cast<char*>(tables->table[g].data()), static_cast<std::streamsize>(tables->table[g].size()));
    }
    if (!in) {
        why = "the file is cut short";
        return nullptr;
    }
    if (in.peek() != std::char_traits<char>::eof()) {
        why = "the file is longer than its tables";
        return nullptr;
    }
    if (Checksum(*tables) != stored || !GoalsReadZero(*tables)) {
        why = "the checksum does not match";
        return nullptr;
    }
    return tables;
}

bool WriteCache(const PatternTables& tables, const std::filesystem::path& file, std::string& why) {
    // A name of its own, so two programs writing the cache at once never share a half file.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(std::random_device{}()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::vector<uint8_t> header = Header(tables.set);
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        const uint64_t sum = Checksum(tables);
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(sum >> (8 * i));
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        for (const auto& t : tables.table)
            out.write(reinterpret_cast<const char*>(t.data()), static_cast<std::streamsize>(t.size()));
        out.flush();
        if (!out) {
            why = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        why = "cannot rename " + temporary.string() + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// ---- the run's tables ----

void SetTableSet(TableSet set) {
    SharedState& s = State();
    std::lock_guard build(s.build);
    std::lock_guard lock(s.mutex);
    if (set == s.set) return;
    s.set = set;
    s.tables.reset();
    s.builder.reset();
    s.cacheTried = false;
}

TableSet SharedTableSet() {
    SharedState& s = State();
    std::lock_guard lock(s.mutex);
    return s.set;
}

void SetCacheFile(std::filesystem::path file) {
    SharedState& s = State();
    std::lock_guard lock(s.mutex);
    s.cacheFile = std::move(file);
    s.cacheTried = false;
}

std::filesystem::path CacheFile() {
    SharedState& s = State();
    std::lock_guard lock(s.mutex);
    return s.cacheFile;
}

std::shared_ptr<const PatternTables> Shared() {
    SharedState& s = State();
    std::lock_guard lock(s.mutex);
    return s.tables;
}

namespace {

// The cache file's tables, ranked, when it holds sound ones (logged either
// way); tried once a run.
std::unique_ptr<PatternTables> ReadSharedCacheOnce() {
    SharedState& s = State();
    std::filesystem::path file;
    TableSet set;
    {
        std::lock_guard lock(s.mutex);
        if (s.cacheTried || s.cacheFile.empty()) return nullptr;
        s.cacheTried = true;
        file = s.cacheFile;
        set = s.set;
    }
    std::string why;
    std::unique_ptr<PatternTables> read = ReadRankedCache(file, set, why);
    if (!read) eng::LogInfo("tile tables: " + file.string() + " not used (" + why + "); building them");
    return read;
}

// Keeps finished tables for the run; freshly built ones go to the cache file too.
std::shared_ptr<const PatternTables> Publish(std::unique_ptr<PatternTables> finished, bool write) {
    SharedState& s = State();
    std::filesystem::path file;
    std::shared_ptr<const PatternTables> tables;
    {
        std::lock_guard lock(s.mutex);
        if (!s.tables && finished->set == s.set) s.tables = std::move(finished);
        if (!s.tables) return nullptr;  // made for a set the run no longer uses
        tables = s.tables;
        file = s.cacheFile;
    }
    if (write && !file.empty()) {
        std::string why;
        if (WriteCache(*tables, file, why))
            eng::LogInfo("tile tables: written to " + file.string());
        else
            eng::LogWarning("tile tables: " + why + "; they are built again next run");
    }
    return tables;
}

}  // namespace

std::shared_ptr<const PatternTables> StepSharedBuild(int64_t work) {
    if (auto t = Shared()) return t;
    SharedState& s = State();
    std::lock_guard build(s.build);
    if (auto t = Shared()) return t;  // finished by another thread meanwhile
    if (!s.builder) {
        // Tables read from the cache are only laid out by cells, in slices too.
        std::unique_ptr<PatternTables> read = ReadSharedCacheOnce();
        s.fromCache = read != nullptr;
        s.builder = read ? std::make_unique<PatternTableBuilder>(std::move(read))
                         : std::make_unique<PatternTableBuilder>(SharedTableSet());
    }
    if (!s.builder->Step(work)) return nullptr;
    std::unique_ptr<PatternTables> finished = s.builder->Take();
    s.builder.reset();
    return Publish(std::move(finished), !s.fromCache);
}

bool WarmUpShared(std::chrono::microseconds budget) {
    // Small slices, so the last one overruns the budget little.
    constexpr int64_t kSlice = 1 << 10;
    const auto end = std::chrono::steady_clock::now() + budget;
    do {
        if (StepSharedBuild(kSlice)) return true;
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::shared_ptr<const PatternTables> EnsureShared() {
    std::shared_ptr<const PatternTables> tables;
    while (!(tables = StepSharedBuild(1 << 20))) {
    }
    return tables;
}

}  // namespace fifteen
