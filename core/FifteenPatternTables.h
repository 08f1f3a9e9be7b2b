#pragma once
// Additive disjoint pattern tables for the 4 x 4 board. The fifteen tiles
// fall into three groups (6, 6 and 3 tiles); a group's table gives, for every
// placement of its tiles, the fewest moves of those tiles alone that bring
// them home, whatever the other tiles do. Moves of different groups never
// overlap, so the three values add up to a lower bound on the whole solution;
// the same tables read on the board reflected about its main diagonal give a
// second bound, and the search takes the larger.
//
// Two sets of groups. 6-6-3: 2 x 5 765 760 + 3 360 bytes ranked (11 MB),
// and the same laid out by cells for the search, 2 x 16 777 216 + 4 096
// bytes (32 MB): 43 MB. 5-5-5: 3 x 524 160 bytes ranked and 3 x 1 048 576 by
// cells (4.5 MB), built in about a tenth of the time, for a search that
// visits a few times more nodes: the web page, which has no threads, uses it.
// Built by a breadth-first sweep per group (a few seconds on one core, in
// slices: PatternTableBuilder), or read from the cache file in the data
// folder, which carries a header and a checksum: a damaged or foreign file
// (other groups too) is refused and the tables are built again.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fifteen {

constexpr int kGroups = 3;
constexpr int kMaxGroupTiles = 6;

enum class TableSet { SixSixThree, FiveFiveFive };

// The tiles of each group, in the order their placements are ranked.
const std::array<std::vector<int>, kGroups>& Groups(TableSet set);

struct PatternTables {
    TableSet set = TableSet::SixSixThree;
    const std::array<std::vector<int>, kGroups>& groups() const { return Groups(set); }
    std::array<std::vector<uint8_t>, kGroups> table;  // by placement rank (the cache file's form)
    // The same values by the group's cells as 4-bit digits (the i-th tile's
    // cell at bits 4i .. 4i + 3): a search that moves one tile adds to the
    // index instead of ranking the placement again. 16^count entries.
    std::array<std::vector<uint8_t>, kGroups> byCells;
    void IndexByCells();  // fills byCells from table
    // One slice of that: the placements of one group whose first tile stands
    // on `firstCell` (0 .. 15); byCells[group] must have its full size.
    void IndexByCells(int group, int firstCell);
    size_t Bytes() const;
};

// Where the tiles of a group stand, as an index into its table:
// positions[i] is the cell (0 .. 15, row by row) of the group's i-th tile.
uint32_t PlacementRank(const uint8_t* positions, int count);
size_t PlacementCount(int count);  // 16! / (16 - count)!

// Builds the tables a slice at a time: a sweep per group, then the tables
// laid out by cells.
class PatternTableBuilder {
public:
    explicit PatternTableBuilder(TableSet set = TableSet::SixSixThree);
    // Only lays out tables read ranked from the cache (ReadRankedCache).
    explicit PatternTableBuilder(std::unique_ptr<PatternTables> ranked);
    // Expands about `work` placements; true once every table is complete.
    bool Step(int64_t work);
    // The finished tables (once Step returned true).
    std::unique_ptr<PatternTables> Take() { return std::move(tables_); }

private:
    void StartGroup();
    void Expand(uint32_t packed);
    bool IndexSlice();  // true once every group is laid out by cells
    int GroupSize() const { return static_cast<int>(tables_->groups()[group_].size()); }

    std::unique_ptr<PatternTables> tables_;
    int group_ = -1;
    int depth_ = 0;
    int indexed_ = 0;  // (group, first cell) slices laid out by cells
    size_t head_ = 0;
    std::vector<uint16_t> reached_;  // per placement: empty cells from which it was reached
    std::vector<uint32_t> frontier_, next_;
};

// The cache file: read (nullptr with the reason when it is missing, damaged
// or made for other tables) and written (through a temporary file, so a crash
// mid-write never leaves a half file under the real name).
std::unique_ptr<PatternTables> ReadCache(const std::filesystem::path& file, TableSet set, std::string& why);
// The same checks, the tables not yet laid out by cells (byCells empty).
std::unique_ptr<PatternTables> ReadRankedCache(const std::filesystem::path& file, TableSet set, std::string& why);
bool WriteCache(const PatternTables& tables, const std::filesystem::path& file, std::string& why);

// The cache file's name in a data folder.
const char* CacheFileName(TableSet set);
// Removes the cache files of every set but `kept` from the data folder: a
// file nothing reads again (a page that once used the other set) would only
// take room and be copied with every save. The names of what went.
std::vector<std::string> RemoveOtherCaches(const std::filesystem::path& folder, TableSet kept);

// The tables of the run, shared by every search (thread-safe). The program
// picks the set and names the cache file once at start-up (before any
// search); no file: no cache, built every run. 6-6-3 unless told.
void SetTableSet(TableSet set);  // drops the run's tables and any build of another set
TableSet SharedTableSet();
void SetCacheFile(std::filesystem::path file);
std::filesystem::path CacheFile();
std::shared_ptr<const PatternTables> Shared();  // nullptr until loaded or built
// One slice of the run's one build: the tables once they are there (read
// from the cache at the first call, else after enough slices), nullptr
// meanwhile. Every search and the warm-up share the build, so a hint given
// up half-way leaves its progress to the next.
std::shared_ptr<const PatternTables> StepSharedBuild(int64_t work);
// Slices of the shared build for about `budget` of the calling thread's
// time; true once the tables are there.
bool WarmUpShared(std::chrono::microseconds budget);
// Builds (or reads) the tables now on the calling thread.
std::shared_ptr<const PatternTables> EnsureShared();

}  // namespace fifteen
