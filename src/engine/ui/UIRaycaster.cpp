/*
 * Gathers the UI graphics of the active and persistent scenes in one bottom-to-top order, used for
 * both drawing and hit testing. Collect walks each tree depth first, numbering graphics as it
 * goes, then sorts by canvas order and number. RaycastAll filters by a point and reverses the
 * result, so what is drawn last is hit first.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Engine {
namespace {

struct Hit {
    Graphic* graphic;
    int sortingOrder;
    std::size_t drawIndex;
};

// Collects graphics under `point` (or all, when point is null) with their draw keys.
void Walk(GameObject* o, int sortingOrder, std::size_t& drawIndex, const Vector2* point,
          std::vector<Hit>& hits) {
    // Leaves out the whole subtree, not just this object.
    if (!o->activeInHierarchy() || o->isDestroying()) {
        return;
    }
    // sortingOrder is a by-value copy, so a nested canvas overrides the order for its own subtree
    // and not for its siblings.
    if (const auto* canvas = o->GetComponent<Canvas>(); canvas != nullptr && canvas->isActiveAndEnabled()) {
        sortingOrder = canvas->sortingOrder;
    }
    for (Graphic* g : o->GetComponents<Graphic>()) {
        // The counter is shared by the whole walk, so numbers are unique and later graphics get
        // higher ones.
        const std::size_t index = drawIndex++;
        // A disabled graphic is skipped, but its object's children are still walked.
        if (!g->isActiveAndEnabled()) {
            continue;
        }
        if (point == nullptr || (g->raycastTarget && g->ScreenRect().Contains(*point))) {
            hits.push_back({g, sortingOrder, index});
        }
    }
    for (GameObject* child : o->children()) {
        Walk(child, sortingOrder, drawIndex, point, hits);
    }
}

std::vector<Hit> Collect(const Vector2* point) {
    std::vector<Hit> hits;
    std::size_t drawIndex = 0;
    // The active scene comes first, so at equal sortingOrder the persistent objects lie above it.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            Walk(root, 0, drawIndex, point, hits);
        }
    }
    // Bottom first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.drawIndex < b.drawIndex;
    });
    return hits;
}

}  // namespace

std::vector<Graphic*> UIRaycaster::RaycastAll(Vector2 point) {
    const auto hits = Collect(&point);
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        out.push_back(it->graphic);
    }
    return out;
}

std::vector<Graphic*> UIRaycaster::GraphicsInDrawOrder() {
    const auto hits = Collect(nullptr);
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) {
        out.push_back(h.graphic);
    }
    return out;
}

bool UIRaycaster::IsPointerOverUI(Vector2 point) {
    return !RaycastAll(point).empty();
}

}  // namespace Korvell::Engine
