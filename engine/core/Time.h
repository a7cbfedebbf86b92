#pragma once

namespace engine {

// The frame clocks. They accumulate in double precision from whole frames and are read as float.
// Only the World advances them; nothing reads the wall clock.
struct Time {
    static inline float deltaTime = 0;          // scaled frame time
    static inline float unscaledDeltaTime = 0;  // real frame time
    static inline float time = 0;               // scaled seconds since start
    static inline float unscaledTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;  // a plain setting; only code changes it
    static inline float fixedTime = 0;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1;
    static inline bool inFixedStep = false;

    // The double-precision clocks behind the float ones.
    static inline double timeExact = 0;
    static inline double unscaledTimeExact = 0;

    static void Reset();
};

}  // namespace engine
