#pragma once
// A window frame's drawing as SdlRenderer keeps it until the frame ends: the triangles in canvas
// units, each call with its texture, blend mode, clip and the box its triangles cover, and the
// clear colour. Two frames that hold the same bytes draw the same picture, so an unchanged frame
// need not be drawn again; where only some calls changed (a character's animation over a still
// lobby), only the boxes they cover in either frame are drawn again. A frame is drawn at any
// pixel size, which is how the canvas fills the window's own pixels. Buffers are kept between
// frames: once they have grown, recording allocates nothing.
#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/Renderer.h"

namespace Engine {

class RecordedFrame {
public:
    RecordedFrame();

    void Begin(Color clear);
    void Add(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
             SDL_Texture* texture, SDL_BlendMode blend, const std::optional<Rect>& clip);
    bool SameAs(const RecordedFrame& other) const;
    // Where this frame differs from `before`, in canvas units: the boxes of the calls that differ,
    // as they were and as they are. The calls of both frames are lined up in order, the same
    // call in both kept, so a call that comes or goes (a note entering its lane) costs only its
    // own box, not those of every call after it. False when the clear colour differs: then all
    // of it is new.
    bool ChangedAreas(const RecordedFrame& before, DirtyRegion& out) const;

    Color clear() const { return clear_; }
    size_t commandCount() const { return commands_.size(); }
    // Draws commands [next, commandCount) into the renderer's current target, canvas units scaled
    // by (sx, sy), and moves `next` past them.
    void DrawFrom(SDL_Renderer* renderer, size_t& next, float sx, float sy);
    // Draws the frame again within a canvas rectangle only (the rest of the target is kept): the
    // area is cleared, then every call that reaches it is drawn clipped to it.
    void DrawWithin(SDL_Renderer* renderer, const Rect& area, float sx, float sy);

private:
    struct Command {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        bool clipped = false;
        Rect clip{};
        Rect bounds{};        // what the triangles cover, canvas units
        bool hidden = false;  // clipped away whole: drawn nowhere
        bool operator==(const Command&) const = default;
    };

    bool SameContents(const Command& a, const RecordedFrame& other, const Command& b) const;
    void Draw(SDL_Renderer* renderer, const Command& c, float sx, float sy, const SDL_Rect* within);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> scaled_;
    Color clear_{};
};

}  // namespace Engine
