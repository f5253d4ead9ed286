#pragma once

#include "platform/core/Component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sky {

/// The components the frame loop visits for one kind of per-frame step (updates, or fixed
/// steps), in creation order once sorted. Enabled components of active objects join it; one
/// leaves once it is disabled, deactivated or removed, or once its first call shows its class
/// has no such step (its HasSteps bit clears, and this list is told it may shrink). So a frame
/// visits only what does work in it, and a class with only fixed steps costs nothing in the
/// frame's updates, and the other way round.
template <std::uint8_t HasSteps, bool Component::*Listed> class RunList {
  public:
    RunList() { removed_.steps_ = 0; }
    RunList(const RunList&) = delete;
    RunList& operator=(const RunList&) = delete;

    void join(Component& c) {
        if (c.*Listed || !c.has(HasSteps)) return;
        c.*Listed = true;
        list_.push_back(&c);
        unsorted_ = true;
    }
    /// Its order is the components' creation order again (a start again renumbers them).
    void reorder() { unsorted_ = true; }
    /// Something in it may have to leave.
    void mayShrink() { untidy_ = true; }

    /// Calls step on each component that is started, enabled and on an active object, with its
    /// check made just before its call, since an earlier one may disable it.
    template <class Step> void run(Step&& step) {
        sort();
        // Index loop, and the size taken first: a step may add components, which wait for the
        // next frame.
        const std::size_t n = list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = list_[i];
            if ((c->steps_ & kReady) != kReady) continue;
            step(*c);
        }
    }

    /// Empties the places of components being removed (the list may be walked right now).
    void forgetRemoved() {
        for (Component*& c : list_)
            if (c != &removed_ && c->removing_) {
                c = &removed_;
                untidy_ = true;
            }
    }

    void tidy() {
        if (untidy_) tidyNow();
    }

  private:
    /// Has the step, has started, and is enabled on an active object: the object itself is
    /// not looked at.
    static constexpr std::uint8_t kReady = HasSteps | Component::kStarted | Component::kEnabledAndActive;

    // Apart from tidy(), which every frame asks and few need.
    [[gnu::noinline]] void tidyNow() {
        untidy_ = false;
        std::erase_if(list_, [this](Component* c) {
            if (c == &removed_) return true;
            const bool stays = c->isActiveAndEnabled() && c->has(HasSteps);
            if (!stays) c->*Listed = false;
            return !stays;
        });
    }

    void sort() {
        if (!unsorted_) return;
        // The emptied places (numbered 0) go first, as they are tidied away.
        std::sort(list_.begin(), list_.end(), [](const Component* a, const Component* b) {
            return a->creationNumber_ < b->creationNumber_;
        });
        unsorted_ = false;
    }

    std::vector<Component*> list_;
    // Stands in the place of a removed component until the list is tidied, so that the walk
    // never meets an empty place: it never has the steps to be called.
    Component removed_;
    bool unsorted_ = false;
    bool untidy_ = false;
};

} // namespace sky
