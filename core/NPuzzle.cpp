/*
 * Solves a sliding-tile board with A* and turns the result into text or log lines. SolveWithAStar
 * takes the open node with the lowest f, moves it to the closed set and generates its neighbours
 * through GetValidOperators and ApplyOperator; each new Node computes its own heuristic when
 * built. When a child equals the goal, BuildPath walks back through the closed set by reversing
 * the stored moves. The counts, time and solution stay in the object, so SolutionText and
 * PrintSolution have a search to report on only after one has run.
 */
#include "core/NPuzzle.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/Log.h"

namespace npuzzle {

const char* OperatorName(Operator op) {
    switch (op) {
        case Operator::Root:
            return "Root";
        case Operator::Up:
            return "Up";
        case Operator::Down:
            return "Down";
        case Operator::Left:
            return "Left";
        case Operator::Right:
            return "Right";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "?";
}

Node::Node(std::vector<int> state_, int rows_, int columns_, int distance_, Operator appliedOp_)
    : appliedOp(appliedOp_), state(std::move(state_)), rows(rows_), columns(columns_), distance(distance_) {
    // The check must come before the heuristic, which divides by columns.
    if (rows < 1 || columns < 1 || state.size() != static_cast<size_t>(rows) * columns)
        throw std::invalid_argument("Node: the state does not fit a " + std::to_string(rows) + " x " +
                                    std::to_string(columns) + " board");
    heuristic = NPuzzle::FindHeuristic(*this);
}

// The space after each value keeps cells apart: without it 1, 12 and 11, 2 would give the same
// text.
std::string Node::Text() const {
    std::string text;
    text.reserve(state.size() * 3);
    char buffer[16];
    for (int v : state) {
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        text.append(buffer, end);
        text += ' ';
    }
    return text;
}

// Hashes the cells alone, as operator== compares them alone, so a state is found whatever its
// distance or move.
size_t NodeHash::operator()(const Node& n) const {
    return std::hash<std::string>{}(n.Text());
}

namespace {
// For 9 cells this gives 0 to 7 and then -1. `count` must be at least 1, which Node's constructor
// has ensured for the start board.
std::vector<int> GoalCells(int count) {
    std::vector<int> cells(static_cast<size_t>(count));
    for (int i = 0; i < count - 1; ++i) cells[i] = i;
    cells[count - 1] = NPuzzle::BLANKVAL;
    return cells;
}
}  // namespace

NPuzzle::NPuzzle(Node init)
    : goalState(GoalCells(init.rows * init.columns), init.rows, init.columns),
      initialState(std::move(init)) {}

int NPuzzle::FindBlankIndex(const Node& n) {
    auto it = std::find(n.state.begin(), n.state.end(), BLANKVAL);
    if (it == n.state.end()) throw std::invalid_argument("Blank not found.");
    return static_cast<int>(it - n.state.begin());
}

// On a 3 x 3 board with the empty cell at 2, Up fails (2 < 3), Down holds (2 < 6), Left holds (2 %
// 3 is not 0) and Right fails (2 is the last column). Root is never valid, so GetValidOperators
// yields real moves only.
bool NPuzzle::OperatorIsValid(Operator op, const Node& n) {
    const int b = FindBlankIndex(n);
    const int C = n.columns;
    switch (op) {
        case Operator::Up:
            return b >= C;
        case Operator::Down:
            return b < n.rows * C - C;
        case Operator::Left:
            return b % C != 0;
        case Operator::Right:
            return b % C != C - 1;
        case Operator::Root:
            return false;
    }
    return false;
}

std::vector<Operator> NPuzzle::GetValidOperators(const Node& n) {
    std::vector<Operator> ops;
    for (Operator op : {Operator::Root, Operator::Up, Operator::Down, Operator::Left, Operator::Right})
        if (OperatorIsValid(op, n)) ops.push_back(op);
    return ops;
}

// Swaps the empty cell with its neighbour in a copy, leaving `n` as it was. The caller must pass a
// valid move: the range test looks at the index only, so Left from cell 3 of a 3 x 3 board gives
// cell 2, in the row above. Root swaps the cell with itself but still adds stepCost.
Node NPuzzle::ApplyOperator(Operator op, const Node& n, int stepCost) {
    const int b = FindBlankIndex(n);
    int other = b;
    switch (op) {
        case Operator::Up:
            other = b - n.columns;
            break;
        case Operator::Down:
            other = b + n.columns;
            break;
        case Operator::Left:
            other = b - 1;
            break;
        case Operator::Right:
            other = b + 1;
            break;
        case Operator::Root:
            break;
    }
    if (other < 0 || other >= static_cast<int>(n.state.size()))
        throw std::invalid_argument(std::string("ApplyOperator: ") + OperatorName(op) + " leaves the board");
    std::vector<int> cells = n.state;
    std::swap(cells[b], cells[other]);
    return Node(std::move(cells), n.rows, n.columns, n.distance + stepCost, op);
}

// Reversing twice gives the operator back, Root included, which BuildPath relies on.
Operator NPuzzle::ReverseOperator(Operator op) {
    switch (op) {
        case Operator::Up:
            return Operator::Down;
        case Operator::Down:
            return Operator::Up;
        case Operator::Left:
            return Operator::Right;
        case Operator::Right:
            return Operator::Left;
        case Operator::Root:
            return Operator::Root;
    }
    return Operator::Root;
}

Node NPuzzle::ApplyReverseOperator(Operator op, const Node& n, int stepCost) {
    return ApplyOperator(ReverseOperator(op), n, stepCost);
}

int NPuzzle::FindHeuristic(const Node& n) {
    return FindManhattanDistance(n) + FindLinearConflict(n);
}

int NPuzzle::FindManhattanDistance(const Node& n) {
    const int C = n.columns;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(n.state.size()); ++i) {
        const int v = n.state[i];
        if (v == BLANKVAL) continue;
        // Tile v belongs in cell v, so the same division gives its present and its goal position.
        // Tile 5 in cell 0 of a 3 x 3 board adds |0 - 1| + |0 - 2| = 3.
        sum += std::abs(i / C - v / C) + std::abs(i % C - v % C);
    }
    return sum;
}

// Two tiles of the first row that both belong to it but stand in reverse order
// need two extra moves. The empty cell is no tile and takes part in no conflict.
int NPuzzle::FindLinearConflict(const Node& n) {
    const int C = n.columns;
    const int last = std::min(n.rows, static_cast<int>(n.state.size()));
    int conflicts = 0;
    for (int a = 0; a < last; ++a) {
        for (int b = a + 1; b < last; ++b) {
            const int sa = n.state[a];
            const int sb = n.state[b];
            if (sa == BLANKVAL || sb == BLANKVAL) continue;
            // With 1 0 2 in the first row of a 3 x 3 board, cells 0 and 1 hold tiles 1 and 0: all
            // map to row 0 and 0 < 1, so 2 is added to the Manhattan distance of 2.
            if (a / C == b / C && sa / C == a / C && sb / C == a / C && sb < sa) conflicts += 2;
        }
    }
    return conflicts;
}

template <class Lookup>
std::vector<Node> NPuzzle::BuildPath(Node finalState, Lookup findInClose) {
    std::vector<Node> path{finalState};
    Node walker = finalState;
    while (walker.appliedOp != Operator::Root) {
        // Undoing the walker's move gives its parent's cells, but not the move that reached the
        // parent; that is known only to the closed copy, so the walk goes on from there.
        Node previous = ApplyOperator(ReverseOperator(walker.appliedOp), walker, 0);
        path.push_back(previous);
        const Node* found = findInClose(previous);
        if (!found) break;  // the closed set always holds the parent; stop rather than loop
        walker = *found;
    }
    // Each earlier node holds the reverse of the move that left it, so reversing again gives the
    // move to the next node. For start, Right, A, Down, goal the list is goal, A (Up), start
    // (Left), and becomes start (Right), A (Down), goal (Root).
    path.front().appliedOp = Operator::Root;
    for (size_t i = 1; i < path.size(); ++i) path[i].appliedOp = ReverseOperator(path[i].appliedOp);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<Node> NPuzzle::GenerateSolutionPath(const std::vector<Node>& close, Node finalState) {
    return BuildPath(std::move(finalState), [&](const Node& p) -> const Node* {
        auto it = std::find(close.begin(), close.end(), p);
        return it == close.end() ? nullptr : &*it;
    });
}

// The same walk with a hash lookup in place of a linear search; SolveWithAStar uses this one.
std::vector<Node> NPuzzle::GenerateSolutionPath(const ClosedSet& close, Node finalState) {
    return BuildPath(std::move(finalState), [&](const Node& p) -> const Node* {
        auto it = close.find(p);
        return it == close.end() ? nullptr : &*it;
    });
}

std::optional<std::vector<Node>> NPuzzle::SolveWithAStar(int stepCost) {
    const auto started = std::chrono::steady_clock::now();
    // Sorted by f, so begin() is the cheapest node and, among equals, the one added first.
    std::multimap<int, Node, DuplicateKeyComparer<int>> open;
    std::unordered_map<Node, int, NodeHash> openIndex;  // node -> its f in `open`
    ClosedSet closed;
    // Must run on each way out that returns a result, while the containers still exist.
    auto finish = [&] {
        openCount = static_cast<int>(open.size());
        closeCount = static_cast<int>(closed.size());
        calcTime = std::chrono::steady_clock::now() - started;
    };
    auto overBudget = [&] {
        // Tested before a node is added, so the open and closed nodes together do not grow past
        // the budget.
        if (static_cast<int64_t>(open.size() + closed.size()) < nodeBudget) return false;
        finish();
        eng::LogWarning("NPuzzle: the search stopped at its budget of " + std::to_string(nodeBudget) +
                        " nodes; no solution");
        return true;
    };

    try {
        open.emplace(initialState.HVal(), initialState);
        openIndex.emplace(initialState, initialState.HVal());

        while (!open.empty()) {
            auto first = open.begin();
            Node node = std::move(first->second);
            open.erase(first);
            openIndex.erase(node);
            // A state is in `open` at most once and never in `open` and `closed` together, so this
            // insert adds a new element. The reference stays valid, as a set does not move its
            // elements.
            const Node& expanded = *closed.insert(node).first;

            for (Operator op : GetValidOperators(expanded)) {
                Node child = ApplyOperator(op, expanded, stepCost);
                // The goal is tested before the closed lookup, and the goal child itself need not
                // be in the closed set: the walk back begins with its parent.
                if (child == goalState) {
                    finish();
                    solution = GenerateSolutionPath(closed, std::move(child));
                    return solution;
                }
                if (closed.contains(child)) continue;
                const int f = child.HVal();
                if (auto known = openIndex.find(child); known != openIndex.end()) {
                    // Equal states have equal h, so comparing f compares the cost from the start;
                    // a tie keeps the older entry.
                    if (known->second <= f) continue;
                    // Found again by a cheaper way: the open entry takes the new
                    // cost and the move that leads there, so the path stays shortest.
                    auto [from, to] = open.equal_range(known->second);
                    for (auto it = from; it != to; ++it)
                        if (it->second == child) {
                            // The loop must end here, because the erase invalidates `it`.
                            open.erase(it);
                            break;
                        }
                    // The old index entry has to go first, since emplace below would leave an
                    // existing key unchanged.
                    openIndex.erase(known);
                }
                if (overBudget()) return std::nullopt;
                // The index copies the child before the next line moves it away.
                openIndex.emplace(child, f);
                open.emplace(f, std::move(child));
            }
        }
    } catch (const std::bad_alloc&) {
        // Sets the two counts that the log line adds up.
        finish();
        eng::LogWarning("NPuzzle: the search ran out of memory after " + std::to_string(openCount + closeCount) +
                        " nodes; no solution");
        return std::nullopt;
    }
    // `open` ran empty: every state reachable from the start was expanded without producing the
    // goal.
    finish();
    return std::nullopt;
}

std::string NPuzzle::NodeText(const Node& n) {
    std::string text = std::string("Operator: ") + OperatorName(n.appliedOp) + "\n";
    char cell[16];
    for (size_t i = 0; i < n.state.size(); ++i) {
        // Tiles are shown counted from 1, so the empty cell (-1) appears as 0.
        std::snprintf(cell, sizeof cell, "%2d ", n.state[i] + 1);
        text += cell;
        if ((i + 1) % n.columns == 0) text += '\n';
    }
    text += std::string(20, '-');
    text += '\n';
    return text;
}

std::string NPuzzle::SolutionText() const {
    const double ms = std::chrono::duration<double, std::milli>(calcTime).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ms", ms);
    std::string text = "\n";
    text += "Calculation Time: " + std::string(time) + "\n";
    text += "Open Count: " + std::to_string(openCount) + "\n";
    text += "Close Count: " + std::to_string(closeCount) + "\n";
    text += "Total Nodes Generated: " + std::to_string(openCount + closeCount) + "\n";
    // Counts nodes, the start included: a solution of 5 moves has length 6.
    text += "Length of Solution Path: " + std::to_string(solution.size()) + "\n";
    text += "Solution:\n";
    for (size_t k = 0; k < solution.size(); ++k) {
        text += std::string(20, '-') + std::to_string(k) + "\n";
        text += NodeText(solution[k]);
    }
    return text;
}

namespace {
// Logs each line by itself. A closing newline adds no empty line, but an empty line inside the
// text is logged: "a\n\nb\n" gives "a", "" and "b".
void LogLines(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        eng::LogDebug(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
}
}  // namespace

void NPuzzle::PrintSolution() const {
    LogLines(SolutionText());
}
void NPuzzle::PrintNode(const Node& n) {
    LogLines(NodeText(n));
}

}  // namespace npuzzle
