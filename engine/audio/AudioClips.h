#pragma once
#include <map>
#include <string>

#include "engine/core/World.h"

namespace engine {

// How long each clip lasts, by name. Headless nothing is decoded, so clips the backend has not
// told about last the default length; the window backend sets each clip's length from its file.
class AudioClips : public WorldModule {
public:
    static constexpr double kDefaultLength = 1.0;

    static double Length(const std::string& clip);
    static void SetLength(const std::string& clip, double seconds);
    static void SetDefaultLength(double seconds);

private:
    std::map<std::string, double> lengths_;
    double defaultLength_ = kDefaultLength;
};

}  // namespace engine
