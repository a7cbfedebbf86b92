#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A body's mesh with blend shapes (face shapes): their names in index order and a weight per
// shape from 0 to 100, recorded for the window to draw.
class SkinnedMesh : public Component {
public:
    std::vector<std::string> blendShapes;

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& name) const;  // -1 when absent
    // Out of range or unknown: ignored with one log line. Weights are kept within 0..100.
    void SetBlendShapeWeight(int index, float weight);
    void SetBlendShapeWeight(const std::string& name, float weight);
    float GetBlendShapeWeight(int index) const;
    float GetBlendShapeWeight(const std::string& name) const;

private:
    bool Valid(int index) const;

    mutable std::vector<float> weights_;
};

}  // namespace engine
