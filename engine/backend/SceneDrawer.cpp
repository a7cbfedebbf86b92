/*
 * Turns the current World into one frame's flat list of 2D items. The list is painted in order and
 * has no depth test, so the order of appending alone decides what covers what: background, floor,
 * world pieces from far to near, world-space canvases, screen canvases, then a showing ad. View
 * projects world points and cuts geometry at the near plane, and the piece builders use it to fill
 * one Piece per object, which DrawWorld sorts by depth. DrawAd is the step that keeps state
 * between frames, the time at which the ad was first seen.
 */
#include "engine/backend/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/Shape.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

constexpr float kPi = 3.1415927f;
constexpr Color kSky{0.62f, 0.74f, 0.86f, 1.0f};
constexpr Color kDark{0.08f, 0.08f, 0.10f, 1.0f};
constexpr float kFloorExtent = 20.0f;  // world units either side of the point below the eye

// Alpha is kept. Factors above 1 brighten and are not clamped, so a channel can pass 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

DrawItem Fan(std::vector<glm::vec2> points, Color color) {
    DrawItem item;
    item.points = std::move(points);
    item.color = color;
    return item;
}

DrawItem Line(glm::vec2 a, glm::vec2 b, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.points = {a, b};
    item.color = color;
    return item;
}

DrawItem Label(const std::string& text, glm::vec2 bottomCentre, float pixelSize, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    // The box is 2000 pixels wide and centred on the point, with its lower edge there, so
    // lower-centre alignment sets the text just above the point. Wrapping is off, so long names
    // stay on one line.
    item.points = {bottomCentre - glm::vec2(1000, 0), bottomCentre + glm::vec2(1000, pixelSize * 2)};
    item.pixelSize = pixelSize;
    item.alignment = TextAlignment::LowerCenter;
    item.wrap = false;
    item.color = color;
    return item;
}

// Points run counter-clockwise from the right, and the first is not repeated at the end.
std::vector<glm::vec2> Circle(glm::vec2 centre, float radius, int steps = 24) {
    std::vector<glm::vec2> points;
    points.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Positive when going from `o` by `a` to `b` turns left, negative for a right turn, zero when the
// three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull, counter-clockwise (monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
    if (p.size() < 3) return p;
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Room for both chains before the duplicate end point is trimmed.
    std::vector<glm::vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain runs back from right to left. The rightmost point is already in `h`, so the
    // walk starts at the one before it, and `t` keeps the pops from eating into the finished lower
    // chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The last point pushed is the starting point again, so it is dropped.
    h.resize(k - 1);
    return h;
}

// The main camera's view: points in front of its near plane project, others do not.
struct View {
    // Held by reference, so a View must not outlive its camera.
    const Camera& camera;
    glm::vec3 eye;
    glm::vec3 forward;
    glm::vec3 right;
    float nearPlane;

    explicit View(const Camera& c)
        : camera(c),
          eye(c.transform().position()),
          forward(c.transform().forward()),
          right(c.transform().right()),
          nearPlane(std::max(c.nearClipPlane, 0.01f)) {}

    // Distance along the view direction, not straight-line distance; negative behind the eye.
    float Depth(const glm::vec3& p) const { return glm::dot(p - eye, forward); }
    bool InFront(const glm::vec3& p) const { return Depth(p) >= nearPlane; }
    glm::vec2 Project(const glm::vec3& p) const { return glm::vec2(camera.WorldToScreenPoint(p)); }
    // Pixels that `worldRadius` spans at `p`.
    float Radius(const glm::vec3& p, float worldRadius) const {
        // The offset runs along the camera's right, so both points have the same depth and the
        // length is the size seen face on.
        return glm::length(Project(p + right * worldRadius) - Project(p));
    }
    // The part of a segment in front of the near plane, projected; false when none is.
    bool Segment(glm::vec3 a, glm::vec3 b, glm::vec2& outA, glm::vec2& outB) const {
        // Both depths are measured before either end moves. With `da` -1 and `db` 3 the cut lies
        // 1/4 of the way from a to b. At most one end is moved, since two negative depths have
        // already returned false.
        float da = Depth(a) - nearPlane, db = Depth(b) - nearPlane;
        if (da < 0 && db < 0) return false;
        if (da < 0) a = a + (b - a) * (da / (da - db));
        if (db < 0) b = b + (a - b) * (db / (db - da));
        outA = Project(a);
        outB = Project(b);
        return true;
    }
    // A convex polygon cut at the near plane, projected.
    std::vector<glm::vec2> Polygon(const std::vector<glm::vec3>& poly) const {
        std::vector<glm::vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const glm::vec3& a = poly[i];
            const glm::vec3& b = poly[(i + 1) % poly.size()];
            float da = Depth(a) - nearPlane, db = Depth(b) - nearPlane;
            // Each edge adds its start if that is in front, then the crossing point if its ends
            // lie on different sides, which keeps the outline in order. A quad with one corner
            // behind gives 5 points, and one wholly behind gives none, so callers check for at
            // least 3.
            if (da >= 0) out.push_back(Project(a));
            if ((da >= 0) != (db >= 0)) out.push_back(Project(a + (b - a) * (da / (da - db))));
        }
        return out;
    }
};

// Something in the world, painted far to near.
struct Piece {
    // One depth for the whole object: its items stay together and keep the order in which they
    // were added.
    float depth = 0;
    DrawList items;
};

// 1.8% of the screen height: about 19 pixels at 1080, and never below 12.
float LabelSize() { return std::max(12.0f, static_cast<float>(Screen::height()) * 0.018f); }

void AddShadowedLabel(DrawList& items, const std::string& text, glm::vec2 at) {
    float size = LabelSize();
    // The dark copy goes in first, so the white text covers it; with y pointing up, the offset is
    // right and down.
    items.push_back(Label(text, at + glm::vec2(1.5f, -1.5f), size, kDark));
    items.push_back(Label(text, at, size, Color::White()));
}

// A capsule between two world points as its outline on the screen.
std::vector<glm::vec2> CapsuleOutline(const View& view, glm::vec3 a, glm::vec3 b, float radius) {
    // Each end gets its own projected radius, so the nearer end is larger under perspective. The
    // hull of the two circles adds the straight sides.
    std::vector<glm::vec2> points = Circle(view.Project(a), view.Radius(a, radius), 16);
    std::vector<glm::vec2> top = Circle(view.Project(b), view.Radius(b, radius), 16);
    points.insert(points.end(), top.begin(), top.end());
    return Hull(std::move(points));
}

void ShapePiece(const View& view, const Shape& shape, Piece& piece) {
    const Transform& t = shape.transform();
    const glm::vec3 scale = t.lossyScale();
    Color color = shape.color;
    // Where the label is anchored: the top of a unit shape in local space. The capsule and plane
    // branches replace it.
    glm::vec3 top = t.TransformPoint({0, 0.5f, 0});
    if (shape.kind == "sphere") {
        glm::vec3 c = t.position();
        if (!view.InFront(c)) return;
        // Always drawn round, so the largest axis scale sets the radius when the scale is uneven.
        float r = 0.5f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        piece.items.push_back(Fan(Circle(view.Project(c), view.Radius(c, r)), color));
    } else if (shape.kind == "capsule") {
        glm::vec3 a = t.TransformPoint({0, -0.5f, 0}), b = t.TransformPoint({0, 0.5f, 0});
        // Unlike the polygons, circles are not cut at the near plane, so the capsule and its label
        // are left out as soon as either end is behind it.
        if (!view.InFront(a) || !view.InFront(b)) return;
        float r = 0.5f * std::max(std::abs(scale.x), std::abs(scale.z));
        piece.items.push_back(Fan(CapsuleOutline(view, a, b, r), color));
        // The segment ends at 0.5 and the round cap adds another half unit, so the top is at local
        // height 1.
        top = t.TransformPoint({0, 1, 0});
    } else if (shape.kind == "plane") {
        auto poly = view.Polygon({t.TransformPoint({-5, 0, -5}), t.TransformPoint({-5, 0, 5}), t.TransformPoint({5, 0, 5}),
                                  t.TransformPoint({5, 0, -5})});
        if (poly.size() < 3) return;
        piece.items.push_back(Fan(std::move(poly), color));
        top = t.position();
    } else {
        // A box: the faces that look at the eye, lit from above.
        static const std::array<glm::vec3, 6> normals{glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                                      glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
        // Mostly from above, a little from the side, so neighbouring faces differ in brightness.
        const glm::vec3 light = glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f));
        for (const glm::vec3& n : normals) {
            // `u` is an axis at right angles to the normal and `v` completes the pair, so n/2 ±
            // u/2 ± v/2 gives the four corners of the face.
            glm::vec3 u = std::abs(n.x) > 0 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            glm::vec3 v = glm::cross(n, u);
            glm::vec3 centre = t.TransformPoint(n * 0.5f);
            // Carries the object's rotation and scale, so its length varies. The facing test needs
            // only the sign; the lighting below normalizes it.
            glm::vec3 worldNormal = t.TransformPoint(n) - t.position();
            // Dropping the faces turned away is enough to draw the box properly: the remaining
            // faces of a convex solid don't overlap on screen, so their order is free.
            if (glm::dot(worldNormal, view.eye - centre) <= 0) continue;
            std::vector<glm::vec3> corners;
            for (glm::vec2 s : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)})
                corners.push_back(t.TransformPoint(n * 0.5f + u * (0.5f * s.x) + v * (0.5f * s.y)));
            auto poly = view.Polygon(corners);
            if (poly.size() < 3) continue;
            // Brightness runs from 0.6 for a face turned away from the light to 1 for one facing
            // it. A face pointing straight up has `lit` near 0.86 and gets about 0.95. The length
            // check avoids normalizing a zero vector.
            float lit = glm::length(worldNormal) > 0 ? std::max(0.0f, glm::dot(glm::normalize(worldNormal), light)) : 0.0f;
            piece.items.push_back(Fan(std::move(poly), Shade(color, 0.6f + 0.4f * lit)));
        }
    }
    if (!shape.label.empty() && view.InFront(top)) AddShadowedLabel(piece.items, shape.label, view.Project(top) + glm::vec2(0, 6));
}

// A body, a head, a nose towards where it faces, and its name and state above.
void PersonPiece(const View& view, const Animator& animator, const Shape* shape, Piece& piece) {
    const Transform& t = animator.transform();
    const glm::vec3 feet = t.position();
    const glm::vec3 up = t.up();
    // The person is 1.7 units tall at scale 1, and the floor on the scale keeps a flattened object
    // visible. All the proportions below are fractions of this height, measured up from the
    // object's position.
    const float h = 1.7f * std::max(0.05f, std::abs(t.lossyScale().y));
    const Color color = shape ? shape->color : SceneDrawer::kPersonColor;
    glm::vec3 bodyLow = feet + up * (0.2f * h), bodyHigh = feet + up * (0.62f * h);
    glm::vec3 head = feet + up * (0.88f * h);
    if (!view.InFront(bodyLow) || !view.InFront(head)) return;
    piece.items.push_back(Fan(CapsuleOutline(view, bodyLow, bodyHigh, 0.16f * h), color));
    piece.items.push_back(Fan(Circle(view.Project(head), view.Radius(head, 0.11f * h)), Shade(color, 1.15f)));
    glm::vec3 nose = head + t.forward() * (0.2f * h);
    glm::vec2 a, b;
    // The head is already known to be in front, so only the nose can be cut. `b` is then the cut
    // point, and the dot sits at the end of the line that is drawn.
    if (view.Segment(head, nose, a, b)) {
        piece.items.push_back(Line(a, b, kDark));
        piece.items.push_back(Fan(Circle(b, std::max(2.0f, view.Radius(nose, 0.03f * h)), 10), kDark));
    }
    std::string label = animator.gameObject().name;
    AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    if (state.valid) label += " \xC2\xB7 " + state.name;
    glm::vec3 above = feet + up * (1.05f * h);
    if (view.InFront(above)) AddShadowedLabel(piece.items, label, view.Project(above));
}

// Dots flying up and out from the system, each on a path of its own.
void ParticlePiece(const View& view, const ParticleSystem& system, Piece& piece) {
    const glm::vec3 origin = system.transform().position();
    // Kept above zero because the fade divides by it.
    const float life = std::max(0.01f, system.startLifetime);
    int drawn = 0;
    for (const ParticleSystem::Particle& p : system.particles()) {
        // The cap counts particles before the near-plane test, so ones that aren't drawn use it up
        // too.
        if (++drawn > 200) break;
        // The path depends on the serial alone, so a particle keeps its direction from frame to
        // frame without anything being stored, while neighbouring serials scatter.
        uint32_t hash = static_cast<uint32_t>(p.serial) * 2654435761u;
        // 0 to 6.282 radians, a full turn in steps of a thousandth.
        float angle = static_cast<float>(hash % 6283u) / 1000.0f;
        float spread = static_cast<float>((hash >> 13) % 1000u) / 1000.0f;
        // Upward is fixed at 1 and the sideways part stays below 1, so no path leans more than 45
        // degrees from vertical, and the vector is never zero.
        glm::vec3 dir = glm::normalize(glm::vec3(std::cos(angle) * spread, 1.0f, std::sin(angle) * spread));
        glm::vec3 at = origin + dir * (0.2f + 0.8f * p.age);
        if (!view.InFront(at)) continue;
        Color c = SceneDrawer::kParticleColor;
        // Fades with age: half the lifetime gives alpha 0.5, and the lower limit keeps the oldest
        // dots faintly visible.
        c.a = std::clamp(1.0f - p.age / life, 0.15f, 1.0f);
        piece.items.push_back(Fan(Circle(view.Project(at), 4.0f, 8), c));
    }
}

bool Visible(Color c) { return c.a > 0.002f; }

// Point on the border of the quad in the direction (dx, dy) from its centre, in its own axes.
glm::vec2 OnBorder(const ScreenQuad& q, float dx, float dy) {
    // Dividing by the larger part stretches the direction until it meets an edge: (0.5, 1) lands
    // on the top edge, halfway from its middle to the corner. The direction must not be zero.
    // Working along the quad's own sides makes this hold for rotated quads too.
    float m = std::max(std::abs(dx), std::abs(dy));
    glm::vec2 ax = (q.corners[3] - q.corners[0]) * 0.5f, ay = (q.corners[1] - q.corners[0]) * 0.5f;
    return q.center + ax * (dx / m) + ay * (dy / m);
}

void ImageItems(const Image& image, const ScreenQuad& q, Color color, DrawList& out) {
    const auto& c = q.corners;
    float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case ImageFillMethod::None: out.push_back(Fan({c[0], c[1], c[2], c[3]}, color)); break;
        case ImageFillMethod::Horizontal:
            // Grows from the edge c[0]–c[1] towards the opposite one; 0.25 covers the first
            // quarter. An empty fill adds no item.
            if (f > 0) out.push_back(Fan({c[0], c[1], c[1] + (c[2] - c[1]) * f, c[0] + (c[3] - c[0]) * f}, color));
            break;
        case ImageFillMethod::Vertical:
            if (f > 0) out.push_back(Fan({c[0], c[0] + (c[1] - c[0]) * f, c[3] + (c[2] - c[3]) * f, c[3]}, color));
            break;
        case ImageFillMethod::Radial360: {
            // From the bottom, clockwise.
            if (f <= 0) break;
            // The centre comes first because a fan spreads from its first point, which lets a pie
            // of more than half a turn paint correctly though it isn't convex.
            std::vector<glm::vec2> pie{q.center};
            // About one step per 5 degrees: a half fill takes 36. A full fill takes 72, which puts
            // points on the quad's corners at 45, 135, 225 and 315 degrees.
            const int steps = std::max(2, static_cast<int>(std::ceil(f * 72)));
            // Includes `steps` itself, so the last point is at the exact fill angle; for a full
            // pie it meets the first and closes the shape.
            for (int i = 0; i <= steps; ++i) {
                float a = 2 * kPi * f * static_cast<float>(i) / static_cast<float>(steps);
                // Angle 0 gives (0, -1), the bottom, and a quarter turn gives (-1, 0), the left
                // side.
                pie.push_back(OnBorder(q, -std::sin(a), -std::cos(a)));
            }
            out.push_back(Fan(std::move(pie), color));
            break;
        }
    }
}

}  // namespace

DrawList SceneDrawer::Draw() {
    DrawList out;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Camera* camera = Camera::main();
    Color background = kSky;
    if (camera && camera->clearFlags == CameraClearFlags::SolidColor) {
        background = camera->backgroundColor;
        // The background must be opaque to cover the whole screen, whatever alpha the camera's
        // colour has.
        background.a = 1;
    }
    out.push_back(Fan({{0, 0}, {0, h}, {w, h}, {w, 0}}, background));
    // Without a main camera the background, canvases and ad are still painted.
    if (camera) DrawWorld(out, *camera);
    DrawCanvases(out, true);
    DrawCanvases(out, false);
    DrawAd(out);
    return out;
}

void SceneDrawer::DrawWorld(DrawList& out, const Camera& camera) {
    const View view(camera);

    // The floor at height 0, around the point below the eye, cut at the near plane.
    const glm::vec3 centre(std::round(view.eye.x), 0, std::round(view.eye.z));
    const float e = kFloorExtent;
    auto floor = view.Polygon({centre + glm::vec3(-e, 0, -e), centre + glm::vec3(-e, 0, e), centre + glm::vec3(e, 0, e),
                               centre + glm::vec3(e, 0, -e)});
    // The floor goes in before the pieces and takes no part in their sorting, so every object is
    // painted over it.
    if (floor.size() >= 3) out.push_back(Fan(std::move(floor), kFloorFill));
    // The centre is rounded to whole units, so the lines stay on whole world coordinates instead
    // of sliding along with the camera: an eye at x 3.4 gives lines from -17 to 23.
    for (float i = -e; i <= e; i += 1.0f) {
        glm::vec2 a, b;
        if (view.Segment(centre + glm::vec3(i, 0, -e), centre + glm::vec3(i, 0, e), a, b)) out.push_back(Line(a, b, kFloorColor));
        if (view.Segment(centre + glm::vec3(-e, 0, i), centre + glm::vec3(e, 0, i), a, b)) out.push_back(Line(a, b, kFloorColor));
    }

    std::vector<Piece> pieces;
    for (Object* o : World::Current().ObjectsInOrder(false)) {
        const Shape* shape = o->GetComponent<Shape>();
        // A disabled shape also stops giving a person its colour; the default person colour is
        // used instead.
        if (shape && !shape->enabled()) shape = nullptr;
        Piece piece;
        piece.depth = view.Depth(o->transform().position());
        // An enabled animator wins over a shape: the object is drawn as a person, and the shape
        // lends only its colour.
        if (const Animator* animator = o->GetComponent<Animator>(); animator && animator->enabled())
            PersonPiece(view, *animator, shape, piece);
        else if (shape)
            ShapePiece(view, *shape, piece);
        // Particles join their object's piece, so they are painted over its body and sorted with
        // it.
        for (const ParticleSystem* ps : o->GetComponents<ParticleSystem>())
            if (ps->enabled() && ps->isPlaying()) ParticlePiece(view, *ps, piece);
        if (!piece.items.empty()) pieces.push_back(std::move(piece));
    }
    // Larger depth first. Being stable, the sort keeps equal depths in object order, so they don't
    // swap places between frames.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.depth > b.depth; });
    for (Piece& p : pieces)
        for (DrawItem& item : p.items) out.push_back(std::move(item));
}

void SceneDrawer::DrawCanvases(DrawList& out, bool worldSpace) {
    // Drawn in the order the event system hits in reverse: overlays over the rest, then sort
    // order, then hierarchy order.
    struct Entry {
        // Compared from left to right: (0, 5, 9) is painted before (1, 0, 2), because an overlay
        // outranks any sorting order.
        std::tuple<int, int, int> key;
        Graphic* graphic;
    };
    std::vector<Entry> entries;
    int index = 0;
    for (Object* o : World::Current().ObjectsInOrder(false)) {
        ++index;
        const Canvas* canvas = nullptr;
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // Looked up once per object, and only when it has an enabled graphic.
            if (!canvas) canvas = UiLayout::DrawingCanvas(*o);
            // Every graphic on an object shares its canvas, so one mismatch rules out the rest.
            // The two passes of Draw split the canvases between them by this test.
            if (!canvas || (canvas->renderMode == CanvasRenderMode::WorldSpace) != worldSpace) break;
            entries.push_back({{canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0, canvas->sortingOrder, index}, g});
        }
    }
    // Graphics on one object have equal keys, so stability keeps them in component order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    for (const Entry& entry : entries) {
        Graphic& g = *entry.graphic;
        const Object& o = g.gameObject();
        auto quad = UiLayout::ScreenQuadOf(o);
        if (!quad) continue;
        Color color = g.EffectiveColor();
        // A control that takes no input shows it.
        if (const Selectable* s = o.GetComponent<Selectable>(); s && !s->IsInteractable()) color = Shade(color, 0.6f);
        if (!Visible(color)) continue;
        if (auto* text = dynamic_cast<const Text*>(&g)) {
            if (text->text.empty()) continue;
            const auto& c = quad->corners;
            // A text item takes an upright box, so a rotated quad is replaced by the bounds of its
            // four corners.
            glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
            glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
            float units = UiLayout::LocalRect(o).size().x;
            // Screen length of the quad's bottom edge over its local width: 300 pixels for 200
            // units gives 1.5, so font size 20 becomes 30 pixels. A zero width falls back to 1
            // instead of dividing by it.
            float pixelsPerUnit = units > 0 ? glm::length(c[3] - c[0]) / units : 1.0f;
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.text = text->text;
            item.points = {lo, hi};
            item.pixelSize = static_cast<float>(text->fontSize) * pixelsPerUnit;
            item.alignment = text->alignment;
            item.color = color;
            out.push_back(std::move(item));
        } else if (auto* image = dynamic_cast<const Image*>(&g)) {
            ImageItems(*image, *quad, color, out);
        } else {
            // Any other kind of graphic is painted as a plain filled quad.
            const auto& c = quad->corners;
            out.push_back(Fan({c[0], c[1], c[2], c[3]}, color));
        }
        if (o.GetComponent<Selectable>() && !dynamic_cast<const Text*>(&g)) {
            const auto& c = quad->corners;
            // Derived from the colour after dimming, so a control that takes no input gets an edge
            // at 0.6 × 0.55 = 0.33 of its own colour.
            Color edge = Shade(color, 0.55f);
            for (int i = 0; i < 4; ++i) out.push_back(Line(c[i], c[(i + 1) % 4], edge));
        }
    }
}

void SceneDrawer::DrawAd(DrawList& out) {
    if (!AdMediation::IsShowing()) {
        // Forgetting the start makes the next ad count down from the full time.
        adSince_.reset();
        return;
    }
    if (!adSince_) adSince_ = Time::unscaledTimeExact;
    // Stays at zero if the ad is still showing after `adSeconds`; this only draws the countdown
    // and does not close the ad.
    const double left = std::max(0.0, adSeconds - (Time::unscaledTimeExact - *adSince_));
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    out.push_back(Fan({{0, 0}, {0, h}, {w, h}, {w, 0}}, {0.05f, 0.05f, 0.07f, 1.0f}));
    float size = std::max(14.0f, h * 0.03f);
    DrawItem title;
    title.kind = DrawItem::Kind::Text;
    title.text = "Advertisement";
    title.points = {{0, h * 0.5f}, {w, h * 0.6f}};
    title.pixelSize = size;
    title.alignment = TextAlignment::MiddleCenter;
    // Copied, not moved, because the countdown below starts as a copy of the title.
    out.push_back(title);
    DrawItem count = title;
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when the time has run out.
    count.text = std::to_string(static_cast<int>(std::ceil(left)));
    count.points = {{0, h * 0.38f}, {w, h * 0.5f}};
    count.pixelSize = size * 2.5f;
    out.push_back(std::move(count));
}

}  // namespace engine
