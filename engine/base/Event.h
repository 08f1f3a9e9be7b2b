#pragma once
// A notification: listeners subscribe with a callback and get an id back;
// Invoke calls every listener in subscription order.
//
// Contract while an Invoke runs:
//  - a listener unsubscribed (or Clear()ed) before its turn is skipped;
//  - a listener subscribed during the call runs from the next Invoke on;
//  - the Event itself may be destroyed by a listener: the remaining ones are
//    skipped and nothing of the destroyed Event is touched again.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    // Returns an id for Unsubscribe; ids are never reused by one Event. An empty
    // function is not subscribed and gets id 0, which Unsubscribe ignores.
    int Subscribe(Listener fn) {
        if (!fn) return 0;
        int id = nextId_++;
        slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(fn), false}));
        return id;
    }

    void Unsubscribe(int id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                slots_.erase(it);
                return;
            }
        }
    }

    void Invoke(Args... args) {
        if (slots_.empty()) return;
        // The copy keeps each running listener alive even if it unsubscribes
        // itself, and fixes the set of listeners of this call.
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (!slot->removed) slot->fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (auto& slot : slots_) slot->removed = true;
        slots_.clear();
    }
    bool Empty() const { return slots_.empty(); }
    std::size_t Count() const { return slots_.size(); }

private:
    struct Slot {
        int id;
        Listener fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    int nextId_ = 1;
};

}  // namespace eng
