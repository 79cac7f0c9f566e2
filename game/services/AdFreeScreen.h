#pragma once
// Screens an advertisement must never cover hold this while they are open: the offset calibration
// times the player's taps to the beat and key rebinding waits for his keys, so a full-screen
// advertisement there breaks what he is doing. The advertisements the game shows on its own (an
// interstitial, the app-open one on coming back) are skipped while any is held.
namespace Kestrel {

class AdFreeScreen {
public:
    // One hold per open screen; each screen lets go of its own.
    static void Hold(bool held) { holds_ += held ? 1 : (holds_ > 0 ? -1 : 0); }
    static bool Held() { return holds_ > 0; }

private:
    static inline int holds_ = 0;
};

}  // namespace Kestrel
