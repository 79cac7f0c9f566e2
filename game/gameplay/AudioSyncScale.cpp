/*
 * The scale counterpart of the colour reaction: OnUpdate eases towards restScale except while
 * m_isBeat is set, and MoveToScale clears that flag when the pop is done.
 */
#include "game/gameplay/AudioSyncScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void AudioSyncScale::OnUpdate() {
    AudioSyncer::OnUpdate();
    if (!m_isBeat)
        transform()->SetLocalScale(Lerp(transform()->localScale(), restScale,
                                        Engine::Mathf::Clamp01(restSmoothTime * Engine::Time::deltaTime())));
}

void AudioSyncScale::OnBeat() {
    AudioSyncer::OnBeat();
    // Two running pops would both write the scale and the older could clear m_isBeat early.
    StopCoroutine(corMove);
    if (gameObject()->activeInHierarchy()) corMove = StartCoroutine(MoveToScale(beatScale));
}

Engine::Routine AudioSyncScale::MoveToScale(Engine::Vector3 target) {
    // Starting from the present scale avoids a jump when a beat comes during the easing. From 1.0
    // to 1.1, 0.02 s into a timeToBeat of 0.05 gives 1.04.
    const Engine::Vector3 initial = transform()->localScale();
    Engine::Vector3 current = initial;
    float timer = 0;
    while (!(current == target)) {
        current = Lerp(initial, target, Engine::Mathf::Clamp01(timer / timeToBeat));
        transform()->SetLocalScale(current);
        timer += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    m_isBeat = false;
}
