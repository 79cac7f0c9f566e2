#pragma once
// Base of the beat reactions: a beat is the loudness crossing `bias`, at most one per `timeStep`.
#include "engine/core/Behaviour.h"

class AudioSyncer : public Engine::Behaviour {
public:
    float bias = 1;
    float timeStep = 0.15f;
    float timeToBeat = 0.05f;
    float restSmoothTime = 2;

    virtual void OnBeat();
    virtual void OnUpdate();

    // Beat reactions that are on: the spectrum is analysed only while there is one.
    static int ListeningCount() { return listening_; }

protected:
    void Update() override { OnUpdate(); }
    void OnEnable() override { ++listening_; }
    void OnDisable() override { --listening_; }

    float m_previousAudioValue = 0;
    float m_audioValue = 0;
    float m_timer = 0;
    bool m_isBeat = false;

private:
    static inline int listening_ = 0;
};
