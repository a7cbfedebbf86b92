/*
 * Works out where interface elements lie by walking from the root canvas down to the element and
 * composing one frame per object on the way. DrawingCanvas picks the root, RootFrame starts from
 * the canvas's size, and ChildFrame applies anchors, pivot, rotation and scale at each step.
 * LocalRect returns the resulting rect in the element's own units, while ScreenQuadOf also maps
 * its corners and centre to pixels, through the scale factor or the main camera.
 */
#include "engine/ui/UiLayout.h"

#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// An element's rect in its own units and the map from those units to its root canvas's units.
struct Frame {
    glm::mat3 toRoot{1.0f};
    UiRect rect;
};

// The pivot becomes the origin: size (100, 40) with pivot (0.5, 0) gives min (-50, 0) and max (50,
// 40).
UiRect AboutPivot(glm::vec2 size, glm::vec2 pivot) { return {-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }

Frame RootFrame(const Canvas& canvas) {
    Frame f;
    if (canvas.renderMode == CanvasRenderMode::WorldSpace) {
        const auto* rt = canvas.GetComponent<RectTransform>();
        f.rect = rt ? AboutPivot(rt->sizeDelta, rt->pivot) : AboutPivot(glm::vec2(100.0f), glm::vec2(0.5f));
    } else {
        const float s = canvas.ScaleFactor();
        // Canvas units are pixels divided by the scale factor: a 1920 by 1080 screen at scale 2 is
        // 960 by 540 units.
        f.rect = {glm::vec2(0.0f), glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / s};
    }
    return f;
}

Frame ChildFrame(const Frame& parent, const Object& o) {
    glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
    if (const auto* rt = o.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const Transform& t = o.transform();
    const glm::vec2 parentSize = parent.rect.size();
    const glm::vec2 refMin = parent.rect.min + anchorMin * parentSize;
    const glm::vec2 refMax = parent.rect.min + anchorMax * parentSize;
    // Anchors 0 and 1 in a parent 200 wide span 200, so a sizeDelta of -20 leaves 180; equal
    // anchors span 0, and the size is sizeDelta itself.
    const glm::vec2 size = refMax - refMin + sizeDelta;
    const glm::vec2 pivotAt = refMin + (refMax - refMin) * pivot + glm::vec2(t.localPosition.x, t.localPosition.y);

    // The Transform's rotation and scale, seen on the canvas plane.
    const glm::mat3 r = glm::mat3_cast(t.localRotation);
    // The columns of r are the turned axes. Dropping their z below flattens them, so a turn of 60
    // degrees about y halves the width.
    const glm::vec3 ax = r[0] * t.localScale.x;
    const glm::vec3 ay = r[1] * t.localScale.y;
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(ax.x, ax.y, 0.0f);
    local[1] = glm::vec3(ay.x, ay.y, 0.0f);
    local[2] = glm::vec3(pivotAt, 1.0f);

    Frame f;
    f.toRoot = parent.toRoot * local;
    f.rect = AboutPivot(size, pivot);
    return f;
}

// The frame of `element` under `root` (which must be at or above it).
Frame FrameUnder(const Canvas& root, const Object& element) {
    std::vector<const Object*> chain;
    for (const Object* o = &element; o != &root.gameObject(); o = &o->transform().parent()->gameObject()) chain.push_back(o);
    Frame f = RootFrame(root);
    // The chain was gathered upwards, so it is walked in reverse: each frame needs its parent's
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
    return f;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// The sign of the cross product tells on which side of an edge the point lies. A point inside
// never gets both signs, whichever way the corners wind, so a mirrored element still works.
bool ScreenQuad::Contains(glm::vec2 point) const {
    bool anyPositive = false, anyNegative = false;
    float area = 0;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        const float side = Cross(b - a, point - a);
        anyPositive = anyPositive || side > 0;
        anyNegative = anyNegative || side < 0;
        area += Cross(a, b);
    }
    // A rect of no area catches nothing; an edge counts as inside.
    return area != 0 && !(anyPositive && anyNegative);
}

Canvas* UiLayout::DrawingCanvas(const Object& element) {
    Canvas* top = nullptr;
    for (const Transform* t = &element.transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            // One disabled canvas anywhere above hides the element, even when the root canvas is
            // enabled.
            if (!c->enabled()) return nullptr;
            top = c;
        }
    return top;
}

UiRect UiLayout::LocalRect(const Object& element) {
    if (const Canvas* root = DrawingCanvas(element)) return FrameUnder(*root, element).rect;
    if (const auto* rt = element.GetComponent<RectTransform>()) return AboutPivot(rt->sizeDelta, rt->pivot);
    return AboutPivot(glm::vec2(100.0f), glm::vec2(0.5f));
}

std::optional<ScreenQuad> UiLayout::ScreenQuadOf(const Object& element) {
    const Canvas* root = DrawingCanvas(element);
    if (!root) return std::nullopt;
    const Frame f = FrameUnder(*root, element);

    std::function<std::optional<glm::vec2>(glm::vec2)> toScreen;
    if (root->renderMode == CanvasRenderMode::WorldSpace) {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        const Transform& canvas = root->transform();
        toScreen = [camera, &canvas](glm::vec2 p) -> std::optional<glm::vec2> {
            const glm::vec3 s = camera->WorldToScreenPoint(canvas.TransformPoint(glm::vec3(p, 0.0f)));
            if (s.z <= 0) return std::nullopt;  // behind the camera
            return glm::vec2(s.x, s.y);
        };
    } else {
        const float s = root->ScaleFactor();
        toScreen = [s](glm::vec2 p) -> std::optional<glm::vec2> { return p * s; };
    }

    // The corners run round the rect, so neighbours in the array share an edge, as Contains needs.
    const glm::vec2 local[4] = {f.rect.min, {f.rect.min.x, f.rect.max.y}, f.rect.max, {f.rect.max.x, f.rect.min.y}};
    ScreenQuad quad;
    for (size_t i = 0; i < 4; ++i) {
        auto p = toScreen(glm::vec2(f.toRoot * glm::vec3(local[i], 1.0f)));
        // A single corner behind the camera drops the whole quad.
        if (!p) return std::nullopt;
        quad.corners[i] = *p;
    }
    // Mapped by itself, since under perspective the centre is not the average of the projected
    // corners.
    auto c = toScreen(glm::vec2(f.toRoot * glm::vec3(f.rect.center(), 1.0f)));
    if (!c) return std::nullopt;
    quad.center = *c;
    return quad;
}

}  // namespace engine
