/*
 * Keeps a flat owning list of game objects whose scene_ back-pointer changes together with
 * ownership, so moving an object between scenes means a Release from one and an Adopt by the
 * other.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Korvell::Engine {

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (o->parent() == nullptr) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const auto it =
        std::find_if(objects_.begin(), objects_.end(),
                     [object](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
    if (it == objects_.end()) {
        return nullptr;
    }
    // Ownership leaves the slot before the erase, which therefore removes an empty pointer, not
    // the object, and keeps the others in order.
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

}  // namespace Korvell::Engine
