/*
 * Keeps keys sorted by time and interpolates between the two that surround the requested time.
 * Both ways of adding keys, the constructor and AddKey, sort the list, and Evaluate relies on that
 * order for its end checks and its binary search. The two factories only choose tangents, giving
 * either a straight line or flat ends.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace Korvell::Engine {

// A curve of keys (time, value) with tangents, evaluated with cubic Hermite segments;
// before the first key and after the last the end values hold. Used for easing.
class AnimationCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
        // std::sort is not stable, so keys with the same time may end up in either order.
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        // With both tangents equal to the slope, the cubic reduces to a straight line. Equal times
        // give slope 0 instead of a division by zero.
        const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
        return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
    }
    // Flat at both ends (slow in, slow out).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
    }

    void AddKey(Key key) {
        keys_.push_back(key);
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    const std::vector<Key>& keys() const { return keys_; }

    float Evaluate(float time) const {
        if (keys_.empty()) {
            return 0.0f;
        }
        if (time <= keys_.front().time) {
            return keys_.front().value;
        }
        if (time >= keys_.back().time) {
            return keys_.back().value;
        }
        // For a time strictly between the first and last keys, the search lands on a key that is
        // neither the first nor past the end, so both next and next - 1 can be read.
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Key& k) { return t < k.time; });
        const Key& b = *next;
        const Key& a = *(next - 1);
        const float dt = b.time - a.time;
        if (dt <= 0.0f) {
            return b.value;
        }
        const float s = (time - a.time) / dt;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1;
        const float h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2;
        const float h11 = s3 - s2;
        // Tangents are value per unit of time, so dt scales them to the segment's 0..1 parameter.
        // For EaseInOut(0, 0, 1, 1) at time 0.25, s is 0.25, the tangent terms vanish and h01
        // gives 0.15625.
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }

  private:
    std::vector<Key> keys_;
};

}  // namespace Korvell::Engine
