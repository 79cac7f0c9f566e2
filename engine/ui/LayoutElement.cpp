/*
 * Enabling adds the element to the list LayoutRebuilder polls; disabling removes it.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

void LayoutElement::OnEnable() {
    LayoutRebuilder::Track(this);
}
void LayoutElement::OnDisable() {
    LayoutRebuilder::Untrack(this);
}

}  // namespace Engine::UI
