// songsmith: builds the songs, charts and sound clips of the catalogue, and checks a catalogue.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/songsmith/CatalogueCheck.h"
#include "tools/songsmith/SongBuilder.h"
#include "tools/songsmith/SoundEffects.h"

namespace {

const char* const USAGE =
    "usage:\n"
    "  songsmith build DESCRIPTION.json OUTDIR [--no-audio | --no-charts]\n"
    "      writes song.ogg, voice.ogg and easy/normal/hard.json from a song description\n"
    "  songsmith sounds OUTDIR\n"
    "      writes the sound manager's clips\n"
    "  songsmith check ASSETSDIR [--no-audio]\n"
    "      validates a whole catalogue; exit 0 only when it is clean\n";

// Exit code 2 marks a wrong command line, apart from 1 for content problems or a thrown error.
int Usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

// Build and sounds end here: problems go to stderr one per line, and an empty list gives exit code
// 0.
int Report(const Kestrel::Database::ContentProblems& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", p.file.c_str(), p.reason.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Kestrel::Songsmith;
    // Drops the program name, so args[0] is the command and args[1] its first path.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args[0] == "build") {
            SongBuilder::Options options;
            // Flags start at index 3, after the command, the description and the output folder; an
            // unknown one ends the run before anything is built.
            for (size_t i = 3; i < args.size(); ++i) {
                if (args[i] == "--no-audio")
                    options.audio = false;
                else if (args[i] == "--no-charts")
                    options.charts = false;
                else
                    return Usage();
            }
            // Both flags together would leave nothing to write, so that counts as wrong usage.
            if (!options.audio && !options.charts) return Usage();
            return Report(SongBuilder::Build(args[1], args[2], options));
        }
        if (args.size() == 2 && args[0] == "sounds") return Report(SoundEffects::WriteAll(args[1]));
        if ((args.size() == 2 || args.size() == 3) && args[0] == "check") {
            CatalogueCheck::Options options;
            if (args.size() == 3) {
                if (args[2] != "--no-audio") return Usage();
                options.audio = false;
            }
            const auto problems = CatalogueCheck::Run(args[1], options);
            // Unlike Report, the check lists its problems on stdout, followed by a clean line or a
            // count.
            for (const auto& p : problems) std::printf("%s: %s\n", p.file.c_str(), p.reason.c_str());
            if (problems.empty())
                std::printf("catalogue %s is clean\n", args[1].c_str());
            else
                std::printf("%zu problem(s)\n", problems.size());
            return problems.empty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "songsmith: %s\n", e.what());
        return 1;
    }
    // Reached with no command, an unknown one or a wrong number of arguments.
    return Usage();
}
