#include "observers.h"

#include <algorithm>
#include <utility>

namespace vorn {
namespace detail {

struct ObserverList {
    struct Entry {
        std::uint64_t id;
        // Shared so that a view ended while it is told keeps its function alive to the call's end.
        std::shared_ptr<const Event> observer;
    };
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
    int notifying = 0;  // depth of notify calls in progress
    bool subjectGone = false;  // the subject was destroyed while its views were told

    void remove(std::uint64_t id) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (entry == entries.end()) return;
        if (notifying > 0)
            entry->observer.reset();  // swept once the views have been told
        else
            entries.erase(entry);
    }
    void sweep() {
        std::erase_if(entries, [](const Entry& e) { return !e.observer; });
    }
};

}  // namespace detail

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        end();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::end() {
    if (const auto list = list_.lock()) list->remove(id_);
    list_.reset();
    id_ = 0;
}

Observers::Observers() : list_(std::make_shared<detail::ObserverList>()) {}
Observers::~Observers() { list_->subjectGone = true; }

Subscription Observers::add(Event observer) {
    const std::uint64_t id = ++list_->lastId;
    list_->entries.push_back({id, std::make_shared<const Event>(std::move(observer))});
    return Subscription(list_, id);
}

void Observers::notify() const {
    if (list_->entries.empty()) return;  // most controls have no view: no reference taken for them
    // Held for the whole call: a view may destroy the subject while it is told.
    const std::shared_ptr<detail::ObserverList> list = list_;
    struct Telling {
        detail::ObserverList& list;
        explicit Telling(detail::ObserverList& l) : list(l) { ++list.notifying; }
        ~Telling() {  // also when a view throws
            if (--list.notifying == 0) list.sweep();
        }
        Telling(const Telling&) = delete;
        Telling& operator=(const Telling&) = delete;
    } telling(*list);
    const std::size_t count = list->entries.size();  // views added meanwhile wait for the next change
    for (std::size_t i = 0; i < count && !list->subjectGone; ++i)
        if (const std::shared_ptr<const Event> observer = list->entries[i].observer) (*observer)();
}

}  // namespace vorn
