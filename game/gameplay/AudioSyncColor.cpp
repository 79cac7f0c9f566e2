/*
 * Adds a colour to the base's beat detection. OnBeat starts a routine that runs the image to a
 * random beat colour, and m_isBeat keeps OnUpdate from pulling it back to rest until that routine
 * ends.
 */
#include "game/gameplay/AudioSyncColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/util/Random.h"

void AudioSyncColor::OnEnable() {
    // The base call counts this object as a listener; without it the spectrum might not be
    // analysed at all.
    AudioSyncer::OnEnable();
    if (!m_img) m_img = GetComponent<Engine::UI::Image>();
}

void AudioSyncColor::OnUpdate() {
    AudioSyncer::OnUpdate();
    if (!m_img) return;
    if (!m_isBeat)
        m_img->color = Engine::Color::Lerp(
            m_img->color, restColor, Engine::Mathf::Clamp01(restSmoothTime * Engine::Time::deltaTime()));
    if (haveSubImage)
        for (Engine::UI::Image* image : list_sub_image)
            if (image) image->color = m_img->color;
}

void AudioSyncColor::OnBeat() {
    AudioSyncer::OnBeat();
    const Engine::Color target = RandomColor();
    StopCoroutine(corMove);
    if (gameObject()->activeInHierarchy()) corMove = StartCoroutine(MoveToColor(target));
}

Engine::Color AudioSyncColor::RandomColor() {
    if (beatColors.empty()) return Engine::Color::White();
    m_randomIndx = Kestrel::Random::Range(0, int(beatColors.size()));
    return beatColors[m_randomIndx];
}

Engine::Routine AudioSyncColor::MoveToColor(Engine::Color target) {
    if (!m_img) {
        m_isBeat = false;
        co_return;
    }
    const Engine::Color initial = m_img->color;
    float timer = 0;
    Engine::Color current = initial;
    // Clamping lets the last step land on the target: with timeToBeat 0.05 and 0.02 s frames the
    // shares are 0, 0.4, 0.8 and 1.
    while (!(current == target)) {
        current = Engine::Color::Lerp(initial, target, Engine::Mathf::Clamp01(timer / timeToBeat));
        m_img->color = current;
        timer += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    m_isBeat = false;
}
