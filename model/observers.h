// The views that follow something the window shows. Each view is told, in the order it was added,
// after every change, for as long as it holds the subscription that adding it returned: the
// subscription ends with its holder, whichever of the two goes first, the view or the subject.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

using Event = std::function<void()>;

namespace detail {
struct ObserverList;
}

// A view's hold on its place in a subject's list: moving it hands the place on, destroying it (or
// `end`) takes the view off the list. A subject that is gone first leaves nothing to take off.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { end(); }

    void end();

private:
    friend class Observers;
    Subscription(std::weak_ptr<detail::ObserverList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<detail::ObserverList> list_;
    std::uint64_t id_ = 0;
};

class Observers {
public:
    Observers();
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;
    ~Observers();

    Subscription add(Event observer);
    // A view added while the views are told is told from the next change on, one ended is told no
    // more; a view that ends itself, or destroys the subject, finishes its own call safely, and no
    // view after it is told of a subject that is gone.
    void notify() const;

private:
    std::shared_ptr<detail::ObserverList> list_;
};

}  // namespace vorn
