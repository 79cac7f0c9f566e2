#pragma once
// Base of the behaviours that take pointer events; derive from it alone (it is a Behaviour, so the
// event system tells handlers apart by their kind bit). An event goes to the object under the
// pointer, or, when that object has no component taking this kind, to the nearest parent that
// has one (so a drag that starts on a row's button scrolls the list around it). Every taking
// component of that object gets it, if it is active and enabled.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

class PointerHandler : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(PointerHandler, PointerHandler);
    PointerHandler() { AddKind(kKind); }

    enum Kind : unsigned {
        Down = 1u << 0,
        Up = 1u << 1,
        Click = 1u << 2,
        Enter = 1u << 3,
        Exit = 1u << 4,
        InitializePotentialDrag = 1u << 5,
        BeginDrag = 1u << 6,
        Drag = 1u << 7,
        EndDrag = 1u << 8,
        Scroll = 1u << 9,
    };

    // Which kinds this component takes (a mask of Kind).
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace Engine::UI
