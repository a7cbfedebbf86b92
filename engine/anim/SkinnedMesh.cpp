/*
 * Stores blend shape weights by index, with the overloads that take a name looking up the index
 * first. weights_ is sized lazily: Valid matches it to the public `blendShapes` list before each
 * access, so new shapes start at 0 and code that touches weights_ must call Valid first.
 */
#include "engine/anim/SkinnedMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT(SkinnedMesh, FIELDS(blendShapes))

bool SkinnedMesh::Valid(int index) const {
    weights_.resize(blendShapes.size(), 0.0f);
    if (index >= 0 && index < blendShapeCount()) return true;
    Log::Once(LogLevel::Warning, "blendshape:" + DebugPath() + ":" + std::to_string(index),
              DebugPath() + ": no blend shape " + std::to_string(index) + " (it has " + std::to_string(blendShapeCount()) + ")");
    return false;
}

int SkinnedMesh::GetBlendShapeIndex(const std::string& name) const {
    auto it = std::find(blendShapes.begin(), blendShapes.end(), name);
    return it == blendShapes.end() ? -1 : static_cast<int>(it - blendShapes.begin());
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    // std::clamp would let NaN through, hence the separate check; finite values are limited, so
    // 130 becomes 100 and -5 becomes 0.
    if (!Valid(index) || !std::isfinite(weight)) return;
    weights_[index] = std::clamp(weight, 0.0f, 100.0f);
}

void SkinnedMesh::SetBlendShapeWeight(const std::string& name, float weight) {
    int index = GetBlendShapeIndex(name);
    if (index < 0) {
        Log::Once(LogLevel::Warning, "blendshape:" + DebugPath() + ":" + name, DebugPath() + ": no blend shape \"" + name + "\"");
        return;
    }
    SetBlendShapeWeight(index, weight);
}

float SkinnedMesh::GetBlendShapeWeight(int index) const { return Valid(index) ? weights_[index] : 0.0f; }

float SkinnedMesh::GetBlendShapeWeight(const std::string& name) const {
    int index = GetBlendShapeIndex(name);
    // An unknown name reads as 0 without a log line, while a bad index is logged by Valid.
    return index < 0 ? 0.0f : GetBlendShapeWeight(index);
}

}  // namespace engine
