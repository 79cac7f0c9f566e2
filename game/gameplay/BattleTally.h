#pragma once
// What the result screens tell about one battle beyond its score: how each of the player's notes
// was judged (perfect, good, not bad, or missed), the combo and the longest one, the notes the
// battle never reached, and whether the stored best rose.
namespace Kestrel {

class BattleTally {
public:
    enum class Rating { Perfect = 0, Good = 1, NotBad = 2 };

    void Reset(int chartPlayerNotes);
    void Hit(Rating rating);
    void NoteMissed();
    // A press that found no note: not a note of the chart, but it breaks the combo.
    void PressWithoutNote();
    void SetNewBest(bool rose) { newBest = rose; }

    int Perfect() const { return perfect; }
    int Good() const { return good; }
    int NotBad() const { return notBad; }
    int Missed() const { return missed; }
    int Combo() const { return combo; }
    int LongestCombo() const { return longestCombo; }
    int ChartNotes() const { return chartNotes; }
    // Notes of the chart neither hit nor missed yet (after a loss: the ones never reached).
    int Unplayed() const;
    bool NewBest() const { return newBest; }

private:
    int chartNotes = 0;
    int perfect = 0, good = 0, notBad = 0, missed = 0;
    int combo = 0, longestCombo = 0;
    bool newBest = false;
};

}  // namespace Kestrel
