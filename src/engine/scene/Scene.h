#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Korvell::Engine {

class GameObject;

// A loaded scene: the owner of its game objects. Obtained from SceneManager; main thread.
class Scene {
  public:
    Scene(std::string name, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // Every object of the scene in creation order (including inactive ones and those
    // being destroyed this frame).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    // Engine internals: take and hand over ownership.
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

  private:
    std::string name_;
    std::string path_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace Korvell::Engine
