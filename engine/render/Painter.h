#pragma once
// Shapes, pictures and meshes drawn through Renderer::DrawTriangles, in canvas units.
// Every call goes to the renderer at once (SDL batches them), in call order, through the current
// transform and tint. Untextured shapes get a feathered edge (a ring of vertices fading to alpha 0,
// 1 pixel wide by default) so their edges look smooth without multisampling.
// Vertex buffers are kept between calls: after the first frames nothing is allocated.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Fill.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class ArrowDirection { Left, Down, Up, Right };  // lane order 0..3

// How a picture is partly shown (filled images). Origins: horizontal 0 left, 1 right; vertical
// 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Painter {
public:
    explicit Painter(Renderer& renderer);

    Renderer& renderer() const { return renderer_; }
    // False when the renderer skips this frame: callers may skip their own work too.
    bool active() const { return renderer_.DrawingEnabled(); }

    // --- state ------------------------------------------------------------------------------
    void Save();     // pushes transform, tint, blend, feather
    void Restore();  // pops them; extra pops are ignored
    void SetTransform(const Affine2D& t) { state_.transform = t; }
    void Transform(const Affine2D& t) { state_.transform = state_.transform * t; }  // applies t first
    const Affine2D& transform() const { return state_.transform; }
    void Translate(Vector2 by) { Transform(Affine2D::Translation(by)); }
    void RotateAbout(Vector2 pivot, float degrees) { Transform(Affine2D::RotationAbout(pivot, degrees)); }
    // Multiplies every colour drawn (alpha of a fading group, a pressed button's tint).
    void SetTint(Color tint) { state_.tint = tint; }
    void MultiplyTint(Color tint) { state_.tint = state_.tint * tint; }
    Color tint() const { return state_.tint; }
    void SetBlend(BlendMode blend) { state_.blend = blend; }
    // Width of the soft edge in pixels of the finished picture; 0 gives hard edges.
    void SetFeather(float pixels) { state_.feather = pixels < 0 ? 0 : pixels; }
    float feather() const { return state_.feather; }
    // Clip rectangle in canvas units (not transformed).
    void SetClip(std::optional<Rect> clip) { renderer_.SetClip(clip); }

    // --- shapes -----------------------------------------------------------------------------
    void FillRect(const Rect& r, const Fill& fill);
    void StrokeRect(const Rect& r, float width, Color color);  // inside the rectangle
    void FillRoundedRect(const Rect& r, float radius, const Fill& fill);
    void StrokeRoundedRect(const Rect& r, float radius, float width, Color color);  // inside
    // A panel as the art direction draws them: rounded fill with a dark outline inside its edge.
    void DrawPanel(const Rect& r, float radius, const Fill& fill, float outlineWidth, Color outline);
    void FillCircle(Vector2 centre, float radius, const Fill& fill);
    void FillEllipse(Vector2 centre, Vector2 radii, const Fill& fill);
    void StrokeCircle(Vector2 centre, float radius, float width, Color color);  // inside the radius
    void FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color);
    // A pie (innerRadius 0) or a ring segment. Angles in degrees, 0 at the top, growing clockwise.
    void FillArc(Vector2 centre, float outerRadius, float innerRadius, float startDegrees, float sweepDegrees,
                 const Fill& fill);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Fill& fill);
    // Any simple polygon, convex or not.
    void FillPolygon(const Vector2* points, int count, const Fill& fill);
    // Closed outline centred on the polygon's edges.
    void StrokePolygon(const Vector2* points, int count, float width, Color color);
    void DrawLine(Vector2 a, Vector2 b, float width, Color color);
    // The chunky note arrow fitting a `size` x `size` box, rounded corners.
    void FillArrow(Vector2 centre, float size, ArrowDirection direction, const Fill& fill);
    // Arrow with a dark outline around it (drawn outside the arrow's edge).
    void DrawArrow(Vector2 centre, float size, ArrowDirection direction, const Fill& fill, float outlineWidth,
                   Color outline);
    // The arrow's outline points (canvas units, no transform) into `out`; returns the count.
    static int ArrowContour(Vector2 centre, float size, ArrowDirection direction, std::vector<Vector2>& out);

    // --- pictures ---------------------------------------------------------------------------
    // `uv` in texture coordinates 0..1.
    void DrawTexture(const Texture& texture, const Rect& dst, const Rect& uv = {0, 0, 1, 1},
                     Color color = Color::White());
    void DrawSprite(const Sprite& sprite, const Rect& dst, Color color = Color::White());
    // Native size (times `scale`), the sprite's pivot at `position`, rotated about it.
    void DrawSprite(const Sprite& sprite, Vector2 position, float degrees = 0, Vector2 scale = {1, 1},
                    Color color = Color::White());
    // Part of a picture, as filled images show it; `amount` 0..1.
    void DrawSpriteFilled(const Sprite& sprite, const Rect& dst, FillMethod method, float amount, int origin,
                          bool clockwise, Color color = Color::White());

    // --- meshes -----------------------------------------------------------------------------
    // Vertices in local units; transform and tint are applied. `indices` may be null.
    void DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                  const Texture* texture);

    // Curve detail for a radius in local units under the current transform.
    int CurveSegments(float radius, float sweepRadians) const;

private:
    enum class Triangulation { Fan, EarClip, Strip };
    struct State {
        Affine2D transform;
        Color tint = Color::White();
        BlendMode blend = BlendMode::Alpha;
        float feather = 1.0f;
    };

    // Fills the closed contour local_[0..n) coloured by `fill` over `bounds`.
    void FillLocal(int n, const Fill& fill, const Rect& bounds, Triangulation tri);
    // Fills between two closed contours of equal count (outer local_, inner local2_).
    void FillBetweenLocal(int n, Color color);
    void Emit(const Texture* texture);
    int DropNearDuplicates(int n);  // on canvas_/colors_; returns the new count
    void ComputeMiters(const Vector2* p, int n, Vector2* out);
    void EarClip(const Vector2* p, int n);
    void AddRoundedRect(std::vector<Vector2>& out, const Rect& r, float radius, int segments);
    void AddEllipse(std::vector<Vector2>& out, Vector2 centre, Vector2 radii, int segments);
    void RoundCorners(const std::vector<Vector2>& in, float radius, int segments, std::vector<Vector2>& out);
    Color Tinted(Color c) const { return c * state_.tint; }
    // Half the soft edge's width, in canvas units.
    float HalfFeather() const;

    Renderer& renderer_;
    State state_;
    std::vector<State> stack_;
    std::vector<Vector2> local_, local2_, scratch_, path_, canvas_, canvas2_, miters_, miters2_, normals_;
    std::vector<Color> colors_;
    std::vector<int> work_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
