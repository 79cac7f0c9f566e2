/*
 * Picks a nickname from a fixed table with an index from the shared random generator. Nothing is
 * remembered between calls, so a name can come up twice, even in a row, and a caller that wants
 * distinct names has to check for that itself. A run repeats its names only if the seed and the
 * order of all random draws before them are the same.
 */
#pragma once
// Random player-like nicknames.
#include <array>
#include <string_view>

#include "game/util/Random.h"

namespace Kestrel::Utilities {

class NameGenerator {
public:
    // The size has to match the list: 30 rows of five and a last row of four make 154. One entry
    // too many does not compile, but one too few does, and leaves an empty name at the end that
    // GetName could pick. Reordering or resizing the list changes the names a seeded run gives.
    static constexpr std::array<std::string_view, 154> Names = {
        "ShadowFox",      "NightOwl",        "PixelPirate",    "LunarLynx",      "BeatBandit",
        "ComboKing",      "NeonNinja",       "EchoRider",      "VinylViper",     "BassBaron",
        "RhythmRaven",    "TempoTiger",      "SonicSparrow",   "GrooveGoblin",   "FunkFalcon",
        "DiscoDragon",    "MicMaverick",     "LoopLegend",     "SnareShark",     "KickKoala",
        "HiHatHero",      "ChordChampion",   "MelodyMage",     "HarmonyHawk",    "FalsettoFox",
        "VibratoVulture", "StaccatoStar",    "LegatoLion",     "CrescendoCrow",  "ForteFerret",
        "PianoPanther",   "SynthSloth",      "DrumDingo",      "GuitarGecko",    "FluteFrog",
        "TubaTurtle",     "ViolaVole",       "CelloCougar",    "BanjoBadger",    "UkuleleUnicorn",
        "MrMoonwalk",     "DJ_Drizzle",      "BeatBoxBetty",   "LilLyric",       "BigBeatBoris",
        "QueenQuaver",    "KingKadence",     "CaptainCadenza", "SirSyncopate",   "LadyLoop",
        "DukeOfDubstep",  "CountCrescendo",  "BaronBassline",  "MadamMetronome", "DoctorDecibel",
        "ProfessorPitch", "AgentAria",       "OfficerOctave",  "MajorMinor",     "GeneralGroove",
        "xXBeatSlayerXx", "NoteNinja99",     "ArrowAce",       "ComboQueen",     "FullCombo4Life",
        "PerfectPat",     "MissNoMore",      "HoldMaster",     "TapTitan",       "StreamStar",
        "TurboTenor",     "BlazingBaritone", "SassySoprano",   "AltoAvenger",    "BrassyBass",
        "ShyTreble",      "MidnightMic",     "StageFright",    "SpotlightSam",   "EncoreElla",
        "RiffRaff",       "JamJunkie",       "GigGhost",       "TourTrooper",    "RoadieRex",
        "BackstageBella", "FrontRowFred",    "MoshPitMax",     "CrowdSurfer",    "HeadbangerHal",
        "CosmicChorus",   "GalacticGroove",  "StellarSinger",  "NebulaNotes",    "QuasarQuaver",
        "AstroAria",      "RocketRhythm",    "OrbitOctave",    "MeteorMelody",   "CometChord",
        "PopcornPete",    "BubblegumBeat",   "CandyCadence",   "SugarSynth",     "LollipopLoop",
        "CupcakeKeys",    "MuffinMelody",    "PancakePulse",   "WaffleWah",      "DonutDrum",
        "ThunderThroat",  "LightningLungs",  "StormSinger",    "RainRapper",     "SnowSoul",
        "FrostFunk",      "BreezyBeats",     "SunnySwing",     "CloudyChords",   "FoggyFlow",
        "ZigZagZed",      "BoomBapBen",      "ScratchSally",   "VoxVictor",      "WaveWanda",
        "PulsePaul",      "BeatBea",         "TrillTrish",     "HummingHank",    "WhistleWill",
        "LastEncore",     "FinalNote",       "VelvetVoice",    "GoldenGroove",   "SilverScat",
        "CopperCroon",    "IronIdol",        "JadeJingle",     "RubyRap",        "SapphireSong",
        "EmeraldEcho",    "OpalOpus",        "AmberAnthem",    "CrystalCarol",   "PearlPlaylist",
        "OnyxOverture",   "TopazTune",       "GarnetGig",      "QuartzQuartet",  "CobaltChorus",
        "IvoryIntro",     "ZenZither",       "NovaNotes",      "BlitzBeat",
    };
    // Range leaves out its upper bound, so the index runs from 0 to 153. The view points into a
    // string literal and stays valid for the whole run.
    static std::string_view GetName() { return Names[Random::Range(0, int(Names.size()))]; }
};

}  // namespace Kestrel::Utilities
