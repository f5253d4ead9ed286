#pragma once

#include "game/common/EventSlot.h"
#include "game/common/PersistentSingleton.h"

namespace sky {

/// The game-wide hub of milestone events. Nothing raises or listens to them yet; a feature that
/// needs one attaches with its own component and raises it where the milestone happens.
class EventManagerSingleton : public PersistentSingleton<EventManagerSingleton> {
  public:
    static inline EventSlot<> OnGameStarted;
    static inline EventSlot<> OnGameExited;
    static inline EventSlot<> OnMainMenuStart;
    static inline EventSlot<> OnAnyLevelStarted;
    static inline EventSlot<int> OnLevelStarted;
    static inline EventSlot<> OnAnyLevelCompleted;
    static inline EventSlot<int> OnLevelCompleted;
    static inline EventSlot<> OnLevelWon;
    static inline EventSlot<> OnLevelLose;
    static inline EventSlot<> OnTutorialStarted;
    static inline EventSlot<> OnTutorialCompleted;
    static inline EventSlot<> OnAdShown;
    static inline EventSlot<> OnRewardedAdShown;
    static inline EventSlot<> OnRewardedAdAvailable;
    static inline EventSlot<> OnRewardedAdCompletelyWatched;
};

} // namespace sky
