#pragma once
// A picture or a plain shape filling its rectangle. Without a sprite it draws its colour as a
// rectangle, a rounded rectangle or an ellipse, optionally with a gradient and a dark outline (the
// art direction's panels). Filled images show only part of themselves: horizontally or
// vertically from an edge, or radially around the centre from a start side, either way round.
#include "engine/render/Fill.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class Shape { Rectangle, RoundedRectangle, Ellipse };
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Sprite sprite;
    // Scrolls the picture inside its rectangle, in picture units (1 = its whole width or height;
    // y down): the picture repeats, so any offset shows a whole picture. Simple images only.
    Vector2 uvOffset{};
    Type type = Type::Simple;
    bool preserveAspect = false;

    Shape shape = Shape::Rectangle;
    float cornerRadius = 0;
    float outlineWidth = 0;  // drawn inside the edge; Simple images only
    Color outlineColor = Color::Hex(0x0B0818);
    Fill::Kind gradient = Fill::Kind::Solid;  // from `color` to `gradientColor`
    Color gradientColor = Color::White();

    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Sizes the rectangle to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();
    void SetSprite(Sprite s) { sprite = std::move(s); }

    void Draw(UIDrawContext& context) override;
    Vector2 PreferredSize() override;

    // The outline of the shape in `r` (local units), clockwise on screen.
    static void ShapeContour(Shape shape, const Rect& r, float radius, int segmentsPerQuarter,
                             std::vector<Vector2>& out);
    // The part of a convex contour (clockwise, around the centre of `r`) that a fill shows.
    static void FillContour(const std::vector<Vector2>& contour, const Rect& r, FillMethod method,
                            float amount, int origin, bool clockwise, std::vector<Vector2>& out);

private:
    Rect DrawRect(const Rect& r) const;
    void DrawShape(UIDrawContext& context, const Rect& r);
    void DrawScrolled(UIDrawContext& context, const Rect& r, Color color);
};

}  // namespace Engine::UI
