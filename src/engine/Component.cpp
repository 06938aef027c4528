/*
 * Reaches the transform through the owning object, so the component must already be attached.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const { return object->GetTransform(); }

}  // namespace engine
