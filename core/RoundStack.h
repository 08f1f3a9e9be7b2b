#pragma once
// A stack of fixed capacity that drops its oldest item when a push finds it
// full. A ring of capacity + 1 slots with one slot always free: the items sit
// in the slots bottom + 2 .. top (wrapping).

#include <optional>
#include <stdexcept>
#include <vector>

template <class T>
class RoundStack {
public:
    explicit RoundStack(int capacity) {
        if (capacity < 1) throw std::out_of_range("Capacity need to be at least 1");
        items.resize(static_cast<size_t>(capacity) + 1);
    }

    int Count() const {
        int count = top - bottom - 1;
        return count < 0 ? count + SlotCount() : count;
    }
    int Capacity() const { return SlotCount() - 1; }
    bool IsFull() const { return top == bottom; }

    void Push(T item) {
        if (IsFull()) bottom = Next(bottom);
        top = Next(top);
        items[top] = std::move(item);
    }

    // Throws std::logic_error on an empty stack.
    T Pop() {
        if (Count() == 0) throw std::logic_error("Cannot pop from emtpy stack");
        T item = std::move(*items[top]);
        items[top].reset();
        top = top == 0 ? SlotCount() - 1 : top - 1;
        return item;
    }

    std::optional<T> Peek() const {
        if (Count() == 0) return std::nullopt;
        return items[top];
    }

    void Clear() {
        if (Count() == 0) return;
        for (auto& slot : items) slot.reset();
        top = 1;
        bottom = 0;
    }

private:
    int SlotCount() const { return static_cast<int>(items.size()); }
    int Next(int slot) const { return slot == SlotCount() - 1 ? 0 : slot + 1; }

    std::vector<std::optional<T>> items;
    int top = 1;
    int bottom = 0;
};
