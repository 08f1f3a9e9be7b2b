#pragma once
// Damages a store the way a failing disk does: an unrelated table of 400 rows
// is added and the file's last three pages are overwritten, so the rows of the
// keys written before stay readable while the file as a whole is corrupt.
// The rescue tests and the soak's rescue rounds start from such a file.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace wreckedstore {

// Wrecks the closed store at `file`; returns the damaged bytes now in it.
inline std::string WreckLastPages(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE junk(v);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                 " INSERT INTO junk SELECT randomblob(300) FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (size_t i = bytes.size() - 3 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

}  // namespace wreckedstore
