// blockaway-soak: the game attacked the way a player's machine can attack it.
//
//   blockaway-soak kill|rescue|bad-store GAME ASSETS ROUNDS WORKDIR
//
// kill       autoplay on one data folder, SIGKILL at a random moment; after
//            each round the store passes its integrity check and holds every
//            win the game reported before it died.
// rescue     a damaged store with a full tier of wins; the game is killed
//            while it rescues it; the next launch must show every win.
// bad-store  stores that cannot be written (read-only folder and file, a full
//            disk, a folder named prefs.db, a data folder that is a file,
//            another program's exclusive or write lock), one case a round:
//            the progress is shown, the notice is up, the run ends promptly,
//            nothing stored is lost.
//
// Prints one summary line; exits 0 only with no lost win, no damaged store
// and no failed launch.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/sqlite/SqlitePreferences.h"
#include "tests/engine/sqlite/WreckedStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Args {
    std::string game, assets;
    int rounds = 0;
    fs::path work;
};

// A launched game with its stdout and stderr on pipes.
struct Child {
    pid_t pid = -1;
    int out = -1, err = -1;
    std::string stdoutText, stderrText;
    int status = 0;
    bool exited = false;

    // Reads whatever arrives until `until` or until both pipes close. Returns
    // early when `stop` says so after new text.
    void Pump(Clock::time_point until, const std::function<bool()>& stop = nullptr) {
        while (out >= 0 || err >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return;
            pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buf[4096];
                const ssize_t n = read(fds[i].fd, buf, sizeof buf);
                int& fd = i == 0 ? out : err;
                if (n <= 0) {
                    close(fd);
                    fd = -1;
                } else {
                    (i == 0 ? stdoutText : stderrText).append(buf, static_cast<size_t>(n));
                }
            }
            if (stop && stop()) return;
        }
    }
    void Kill() { kill(pid, SIGKILL); }
    void Wait() {
        Pump(Clock::now() + std::chrono::seconds(60));
        waitpid(pid, &status, 0);
        exited = WIFEXITED(status);
    }
    bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    int Code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

struct Launch {
    std::vector<std::string> args;
    bool asOtherUser = false;  // as nobody when we are root, so folder permissions hold
    bool fullDisk = false;     // no file may grow: writes fail as on a full disk
};

Child Spawn(const Args& a, const Launch& l) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) std::abort();
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        if (l.asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(120);
        if (l.fullDisk) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit r{0, 0};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        std::vector<std::string> all = {a.game, "--headless", "--assets", a.assets};
        all.insert(all.end(), l.args.begin(), l.args.end());
        std::vector<char*> argv;
        for (auto& s : all) argv.push_back(s.data());
        argv.push_back(nullptr);
        execv(a.game.c_str(), argv.data());
        _exit(121);
    }
    close(out[1]), close(err[1]);
    c.out = out[0];
    c.err = err[0];
    return c;
}

// The store as the harness reads it: integrity and the int keys, without the game's code.
struct StoreView {
    bool sound = false;
    std::string integrity;
    std::optional<int> Int(const std::string& key) const {
        auto it = ints.find(key);
        return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::map<std::string, int> ints;
};

StoreView Read(const fs::path& file) {
    StoreView v;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        v.integrity = "cannot open";
        sqlite3_close(db);
        return v;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            v.integrity += t ? t : "";
        }
    }
    sqlite3_finalize(s);
    v.sound = v.integrity == "ok";
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE kind = 0", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
            v.ints[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::trunc) << text;
}

struct Tally {
    int rounds = 0, kills = 0, wins = 0, lost = 0, damaged = 0, failed = 0;
    std::string extra;
    void Fail(int round, const std::string& why, const Child* c = nullptr) {
        ++failed;
        std::fprintf(stderr, "round %d: %s\n", round, why.c_str());
        if (c) std::fprintf(stderr, "%s\n", c->stderrText.substr(c->stderrText.size() > 3000 ? c->stderrText.size() - 3000 : 0).c_str());
    }
};

// ---- kill: autoplay, SIGKILL at a random moment ----------------------------

Tally KillHarness(const Args& a) {
    Tally t;
    std::mt19937 rng(20261224);
    const fs::path data = a.work / "kill";
    fs::remove_all(data);
    std::set<std::string> reported;
    // The tiers autoplay walks through, in order, on the one folder.
    const struct { int mode, tier, stages; } tiers[] = {{2, 1, 50}, {1, 1, 200}, {2, 2, 50}, {1, 2, 200}};
    for (int round = 1; round <= a.rounds; ++round) {
        ++t.rounds;
        const StoreView before = Read(data / "prefs.db");
        int mode = 0, tier = 0, first = 0, last = 0;
        for (const auto& tr : tiers) {
            int s = 1;
            while (s <= tr.stages && before.Int(std::to_string(tr.mode) + "-" + std::to_string(tr.tier) + "-" +
                                                std::to_string(s)) == 3)
                ++s;
            if (s <= tr.stages) {
                mode = tr.mode, tier = tr.tier, first = s, last = tr.stages;
                break;
            }
        }
        if (mode == 0) {  // everything won: start again on a fresh folder
            fs::remove_all(data);
            reported.clear();
            mode = 2, tier = 1, first = 1, last = 50;
        }
        Child c = Spawn(a, {{"--data-dir", data.string(), "--autoplay", std::to_string(mode), std::to_string(tier),
                             std::to_string(first), std::to_string(last)}});
        const int ms = std::uniform_int_distribution<>(60, 1500)(rng);
        c.Pump(Clock::now() + std::chrono::milliseconds(ms));
        c.Kill();
        c.Wait();
        if (c.Killed()) ++t.kills;
        else if (c.Code() != 0) t.Fail(round, "autoplay exited " + std::to_string(c.Code()), &c);
        // Every line "M-T-S: won ..." the game printed is a win it reported.
        size_t pos = 0;
        while ((pos = c.stdoutText.find(": won in ", pos)) != std::string::npos) {
            const size_t start = c.stdoutText.rfind('\n', pos);
            reported.insert(c.stdoutText.substr(start == std::string::npos ? 0 : start + 1,
                                                pos - (start == std::string::npos ? 0 : start + 1)));
            ++t.wins;
            pos += 9;
        }
        if (const size_t f = c.stdoutText.find("FAILED"); f != std::string::npos) {
            const size_t from = c.stdoutText.rfind('\n', f) + 1;  // npos + 1 is 0
            t.Fail(round, "autoplay: " + c.stdoutText.substr(from, c.stdoutText.find('\n', f) - from), &c);
        }
        const StoreView after = Read(data / "prefs.db");
        if (!after.sound && fs::exists(data / "prefs.db")) {
            ++t.damaged;
            std::fprintf(stderr, "round %d: damaged store: %s\n", round, after.integrity.c_str());
        }
        for (const std::string& key : reported)
            if (after.Int(key) != 3) {
                ++t.lost;
                std::fprintf(stderr, "round %d: the reported win %s is not stored\n", round, key.c_str());
            }
    }
    return t;
}

// ---- rescue: killed while a damaged store is rescued -----------------------

constexpr int kRescueStages = 200;

std::string MakeDamagedStore(const fs::path& file) {
    {
        eng::SqlitePreferences prefs(file);
        eng::Preferences::Batch batch(prefs);
        prefs.SetInt("Launched", 1);
        prefs.SetInt("Tip", 10);
        for (int s = 1; s <= kRescueStages; ++s) prefs.SetInt("1-1-" + std::to_string(s), 3);
        prefs.SetInt("2-1-1", 0);
    }
    return wreckedstore::WreckLastPages(file);
}

Tally RescueHarness(const Args& a) {
    Tally t;
    std::mt19937 rng(20261225);
    const fs::path data = a.work / "rescue";
    const fs::path check = a.work / "rescue-check.script";
    std::string script;
    for (int s = 1; s <= kRescueStages; ++s) script += "expect-key 1-1-" + std::to_string(s) + " int 3\n";
    script += "expect-key Tip int 10\nexpect-active GameStart/saveNotice false\nquit\n";
    WriteText(check, script);
    int during = 0, before = 0, after = 0;
    for (int round = 1; round <= a.rounds; ++round) {
        ++t.rounds;
        fs::remove_all(data);
        fs::create_directories(data);
        MakeDamagedStore(data / "prefs.db");
        Child c = Spawn(a, {{"--data-dir", data.string()}});
        // The kill lands from the moment the game reports the damage to a few
        // milliseconds later: before, inside and after the rescue.
        c.Pump(Clock::now() + std::chrono::seconds(20),
               [&] { return c.stderrText.find("rescuing its readable keys") != std::string::npos; });
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, 80000)(rng)));
        c.Kill();
        c.Wait();
        if (!c.Killed()) {
            t.Fail(round, "the game ended by itself (" + std::to_string(c.Code()) + ")", &c);
            continue;
        }
        ++t.kills;
        bool moved = false;
        for (const auto& e : fs::directory_iterator(data))
            moved |= e.path().filename().string().find(".damaged-") != std::string::npos;
        if (fs::exists(data / "prefs.db.rescue") || !fs::exists(data / "prefs.db")) ++during;
        else if (moved) ++after;
        else ++before;

        Child next = Spawn(a, {{"--data-dir", data.string(), "--script", check.string()}});
        next.Wait();
        if (next.Code() != 0) {
            ++t.lost;
            t.Fail(round, "the next launch does not show every win (exit " + std::to_string(next.Code()) + ")", &next);
        }
        t.wins += kRescueStages;
        if (!Read(data / "prefs.db").sound) ++t.damaged;
    }
    t.extra = ", killed before the rescue " + std::to_string(before) + ", inside it " + std::to_string(during) +
              ", after it " + std::to_string(after);
    return t;
}

// ---- bad-store: stores that cannot be written -------------------------------

struct BadCase {
    const char* name;
    std::function<void(const fs::path& dir, Launch& l, std::vector<std::string>& dataDir)> prepare;
    bool progressShown;  // the stored wins can be read
    bool noticeAtStart;  // the store refuses writes from the start
};

void StoreProgress(const fs::path& file) {
    eng::SqlitePreferences prefs(file);
    eng::Preferences::Batch batch(prefs);
    prefs.SetInt("Launched", 1);
    prefs.SetInt("Tip", 7);
    for (int s = 1; s <= 5; ++s) prefs.SetInt("1-1-" + std::to_string(s), 3);
    prefs.SetInt("1-1-6", 0);
    prefs.SetInt("2-1-1", 0);
}

// Another program holding the store while the game runs.
struct Holder {
    sqlite3* db = nullptr;
    void Hold(const fs::path& file, const char* sql) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    ~Holder() {
        if (db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), sqlite3_close(db);
    }
};

Tally BadStoreHarness(const Args& a) {
    Tally t;
    Holder holder;  // reset per round
    const std::vector<BadCase> cases = {
        {"read-only folder",
         [](const fs::path& d, Launch& l, auto&) { chmod(d.c_str(), 0555); l.asOtherUser = true; }, true, true},
        {"read-only file",
         [](const fs::path& d, Launch& l, auto&) { chmod((d / "prefs.db").c_str(), 0444); l.asOtherUser = true; },
         true, true},
        {"full disk", [](const fs::path&, Launch& l, auto&) { l.fullDisk = true; }, true, true},
        {"folder named prefs.db",
         [](const fs::path& d, Launch&, auto&) {
             fs::remove(d / "prefs.db");
             fs::create_directories(d / "prefs.db" / "x");
         },
         false, true},
        {"data folder is a file",
         [](const fs::path& d, Launch&, auto& dataDir) {
             WriteText(d / "file", "x");
             dataDir = {"--data-dir", (d / "file").string()};
         },
         false, true},
        {"exclusive lock",
         [&holder](const fs::path& d, Launch&, auto&) {
             holder.Hold(d / "prefs.db", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;");
         },
         true, true},
        {"write lock",
         [&holder](const fs::path& d, Launch&, auto&) {
             holder.Hold(d / "prefs.db", "BEGIN IMMEDIATE; UPDATE prefs SET value = value;");
         },
         true, false},
    };
    double slowest = 0;
    for (int round = 1; round <= a.rounds; ++round) {
        ++t.rounds;
        const BadCase& bc = cases[static_cast<size_t>(round - 1) % cases.size()];
        const fs::path dir = a.work / "bad-store";
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
        fs::create_directories(dir);
        chmod(a.work.c_str(), 0755);
        chmod(dir.c_str(), 0755);
        StoreProgress(dir / "prefs.db");
        const StoreView stored = Read(dir / "prefs.db");
        std::string script = "wait 1\n";
        if (bc.progressShown) script += "expect-key 1-1-5 int 3\nexpect-key Tip int 7\n";
        if (bc.noticeAtStart) script += "expect-active GameStart/saveNotice true\n";
        // A won stage and a spent hint; then the menu again, where the notice comes up once.
        script += "set-key 1-1-6 int 3\nset-key Tip int 6\nexpect-key 1-1-6 int 3\nexpect-key Tip int 6\n";
        script += "wait 2\nquit\n";
        WriteText(a.work / "bad-store.script", script);
        chmod((a.work / "bad-store.script").c_str(), 0644);
        Launch l;
        std::vector<std::string> dataDir = {"--data-dir", dir.string()};
        holder = Holder{};
        bc.prepare(dir, l, dataDir);
        l.args = dataDir;
        l.args.insert(l.args.end(), {"--script", (a.work / "bad-store.script").string()});
        const auto start = Clock::now();
        Child c = Spawn(a, l);
        c.Wait();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        if (holder.db) sqlite3_exec(holder.db, "ROLLBACK", nullptr, nullptr, nullptr), sqlite3_close(holder.db);
        holder.db = nullptr;
        chmod(dir.c_str(), 0755);
        if (c.Code() != 0) {
            t.Fail(round, std::string(bc.name) + ": the run failed (exit " + std::to_string(c.Code()) + ")", &c);
            continue;
        }
        if (c.stderrText.find("could not be saved") == std::string::npos)
            t.Fail(round, std::string(bc.name) + ": the player was not told at quit that progress was not saved", &c);
        // What was stored before is all still there.
        if (bc.progressShown) {
            const StoreView now = Read(dir / "prefs.db");
            if (!now.sound) ++t.damaged;
            for (const auto& [key, value] : stored.ints)
                if (now.Int(key) != value) {
                    ++t.lost;
                    std::fprintf(stderr, "round %d: %s: %s changed\n", round, bc.name, key.c_str());
                }
        }
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, ", %zu cases, slowest run %.1f s", cases.size(), slowest);
    t.extra = buf;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: blockaway-soak kill|rescue|bad-store GAME ASSETS ROUNDS WORKDIR\n");
        return 2;
    }
    const std::string which = argv[1];
    Args a{fs::absolute(argv[2]).string(), fs::absolute(argv[3]).string(), std::atoi(argv[4]), fs::absolute(argv[5])};
    fs::create_directories(a.work);
    chmod(a.work.c_str(), 0755);
    Tally t;
    if (which == "kill") t = KillHarness(a);
    else if (which == "rescue") t = RescueHarness(a);
    else if (which == "bad-store") t = BadStoreHarness(a);
    else return 2;
    std::printf("%s: %d rounds, %d kills, %d reported wins, %d lost wins, %d damaged stores, %d failed launches%s\n",
                which.c_str(), t.rounds, t.kills, t.wins, t.lost, t.damaged, t.failed, t.extra.c_str());
    return t.lost == 0 && t.damaged == 0 && t.failed == 0 ? 0 : 1;
}
