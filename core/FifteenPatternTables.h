#pragma once
// Additive disjoint pattern tables for the 4 x 4 board. The fifteen tiles
// fall into three groups (6, 6 and 3 tiles); a group's table gives, for every
// placement of its tiles, the fewest moves of those tiles alone that bring
// them home, whatever the other tiles do. Moves of different groups never
// overlap, so the three values add up to a lower bound on the whole solution;
// the same tables read on the board reflected about its main diagonal give a
// second bound, and the search takes the larger.
//
// Size: 2 x 5 765 760 + 3 360 bytes ranked (11 MB), and the same laid out
// by cells for the search, 2 x 16 777 216 + 4 096 bytes (32 MB): 43 MB.
// Built by a breadth-first sweep per group (a few seconds on one core, in
// slices: PatternTableBuilder), or
// read from the cache file in the data folder, which carries a header and a
// checksum: a damaged or foreign file is refused and the tables are built
// again.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fifteen {

constexpr int kGroups = 3;
constexpr int kMaxGroupTiles = 6;

// The tiles of each group, in the order their placements are ranked.
const std::array<std::vector<int>, kGroups>& Groups();

struct PatternTables {
    std::array<std::vector<uint8_t>, kGroups> table;  // by placement rank (the cache file's form)
    // The same values by the group's cells as 4-bit digits (the i-th tile's
    // cell at bits 4i .. 4i + 3): a search that moves one tile adds to the
    // index instead of ranking the placement again. 16^count entries.
    std::array<std::vector<uint8_t>, kGroups> byCells;
    void IndexByCells();  // fills byCells from table
    size_t Bytes() const;
};

// Where the tiles of a group stand, as an index into its table:
// positions[i] is the cell (0 .. 15, row by row) of the group's i-th tile.
uint32_t PlacementRank(const uint8_t* positions, int count);
size_t PlacementCount(int count);  // 16! / (16 - count)!

// Builds the tables a slice at a time.
class PatternTableBuilder {
public:
    PatternTableBuilder();
    // Expands about `work` placements; true once every table is complete.
    bool Step(int64_t work);
    // The finished tables (once Step returned true).
    std::unique_ptr<PatternTables> Take() { return std::move(tables_); }

private:
    void StartGroup();
    void Expand(uint32_t packed);

    std::unique_ptr<PatternTables> tables_;
    int group_ = -1;
    int depth_ = 0;
    size_t head_ = 0;
    std::vector<uint16_t> reached_;  // per placement: empty cells from which it was reached
    std::vector<uint32_t> frontier_, next_;
};

// The cache file: read (nullptr with the reason when it is missing, damaged
// or made for other tables) and written (through a temporary file, so a crash
// mid-write never leaves a half file under the real name).
std::unique_ptr<PatternTables> ReadCache(const std::filesystem::path& file, std::string& why);
bool WriteCache(const PatternTables& tables, const std::filesystem::path& file, std::string& why);

// The cache file's name in a data folder.
inline constexpr const char* kTileTablesFile = "tile-tables.bin";

// The tables of the run, shared by every search (thread-safe). The program
// names the cache file once at start-up; empty: no cache, built every run.
void SetCacheFile(std::filesystem::path file);
std::filesystem::path CacheFile();
std::shared_ptr<const PatternTables> Shared();  // nullptr until loaded or built
// The cache file's tables when it holds sound ones (logged either way), once a run.
std::shared_ptr<const PatternTables> LoadSharedFromCache();
// Keeps freshly built tables for the run and writes the cache file.
std::shared_ptr<const PatternTables> PublishBuilt(std::unique_ptr<PatternTables> built);
// Builds (or reads) the tables now on the calling thread.
std::shared_ptr<const PatternTables> EnsureShared();

}  // namespace fifteen
