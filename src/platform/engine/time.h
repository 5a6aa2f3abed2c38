/** @file time.h Frame time: the scaled delta that game timers use, the unscaled one, the time scale. */
#pragma once

namespace quill::engine {

struct Time {
    /** Scaled duration of the current frame in seconds (0 while the game is paused). */
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    /** 1 in play; 0 pauses everything that counts scaled time (a rewarded video sets it). */
    static inline float timeScale = 1.0f;
    /** Scaled seconds since the engine started. */
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline long long frameCount = 0;
    /** Frames per second the game asks for; the window loop paces itself by it. */
    static inline int targetFrameRate = 60;
};

}  // namespace quill::engine
