#pragma once
// An A* solver for the numbered-tile puzzle on any rows x columns board. The
// tiles are numbered from 0 and the empty cell is -1; the goal is 0, 1, ...,
// rows*columns - 2 row by row with the empty cell last. The heuristic is the
// Manhattan distance plus the linear conflicts of the first row (the empty
// cell takes part in none). A node found again on a cheaper path while still
// open takes the cheaper cost, so the path found is a shortest one. The search
// keeps at most `nodeBudget` nodes (open and closed); past that it stops and
// reports no solution with a log line. Its types live in a namespace of their
// own, apart from the scene nodes of the engine.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace npuzzle {

// The direction in which the empty cell moves; Root marks the start node.
enum class Operator { Root = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
const char* OperatorName(Operator op);

// One state of the search.
class Node {
public:
    // Throws std::invalid_argument unless `state` has rows * columns cells.
    Node(std::vector<int> state, int rows, int columns, int distance = 0,
         Operator appliedOp = Operator::Root);

    int HVal() const { return heuristic + distance; }  // f = h + g
    // Every cell value followed by one space; the node's hash is the hash of this text.
    std::string Text() const;
    bool operator==(const Node& other) const { return state == other.state; }

    Operator appliedOp = Operator::Root;
    std::vector<int> state;  // row by row
    int rows = 0, columns = 0;
    int heuristic = 0;  // h, computed at construction
    int distance = 0;   // g, the cost from the start
};

struct NodeHash {
    size_t operator()(const Node& n) const;
};

// Orders keys naturally but never calls two keys equal, so a sorted container
// keeps every entry of an equal key (the newer after the older).
template <class TKey>
struct DuplicateKeyComparer {
    int Compare(const TKey& x, const TKey& y) const {
        if (x < y) return -1;
        return 1;
    }
    bool operator()(const TKey& x, const TKey& y) const { return Compare(x, y) < 0; }
};

class NPuzzle {
public:
    static constexpr int BLANKVAL = -1;

    explicit NPuzzle(Node init);

    // The path from the start to the goal (each node carries the move to the
    // next one, the goal carries Root), or nullopt when the goal is unreachable.
    // The goal test is made on generated children, so a start equal to the goal
    // is found again only through a detour. Fills openCount and closeCount.
    std::optional<std::vector<Node>> SolveWithAStar(int stepCost);

    // Statistics and every node of `solution`, to the log at debug level.
    void PrintSolution() const;
    static void PrintNode(const Node& n);
    std::string SolutionText() const;            // what PrintSolution writes, one line each
    static std::string NodeText(const Node& n);  // what PrintNode writes

    using ClosedSet = std::unordered_set<Node, NodeHash>;
    static std::vector<Node> GenerateSolutionPath(const std::vector<Node>& close, Node finalState);
    static std::vector<Node> GenerateSolutionPath(const ClosedSet& close, Node finalState);

    static std::vector<Operator> GetValidOperators(const Node& n);
    static bool OperatorIsValid(Operator op, const Node& n);
    static Node ApplyOperator(Operator op, const Node& n, int stepCost);
    static Operator ReverseOperator(Operator op);
    static Node ApplyReverseOperator(Operator op, const Node& n, int stepCost);
    // Throws std::invalid_argument("Blank not found.") when no cell holds -1.
    static int FindBlankIndex(const Node& n);
    static int FindHeuristic(const Node& n);
    static int FindManhattanDistance(const Node& n);
    static int FindLinearConflict(const Node& n);

    Node goalState;
    Node initialState;
    std::vector<Node> solution;
    std::chrono::steady_clock::duration calcTime{};  // the elapsed time of the last search
    int openCount = 0;
    int closeCount = 0;
    // About 300 bytes a node: the default keeps a search under 300 MB.
    int64_t nodeBudget = 1'000'000;

private:
    template <class Lookup>
    static std::vector<Node> BuildPath(Node finalState, Lookup findInClose);
};

}  // namespace npuzzle
