#pragma once
// Event<Args...>: a multicast event. Subscribe returns a token for Unsubscribe.
// Raise calls the handlers subscribed when it starts, in subscription order; a
// handler may subscribe, unsubscribe (itself or others) or clear the event while
// it runs. Handlers added during a raise wait for the next one; handlers removed
// during a raise are not called by it any more, so nothing calls into an object
// that unsubscribed on its way out.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionToken = std::uint64_t;  // 0 = none

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken Subscribe(Handler handler) {
        if (!handler) return 0;
        entries_.push_back(std::make_shared<Entry>(Entry{++lastToken_, std::move(handler), true}));
        return lastToken_;
    }

    void Unsubscribe(SubscriptionToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->subscribed = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& e : entries_) e->subscribed = false;
        entries_.clear();
    }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->subscribed) e->handler(args...);
        }
    }

private:
    struct Entry {
        SubscriptionToken token;
        Handler handler;
        bool subscribed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionToken lastToken_ = 0;
};

}  // namespace engine
