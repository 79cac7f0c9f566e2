#include "game/lobby/OwnSongShelf.h"

#include <algorithm>
#include <cctype>

namespace Kestrel::UI::Lobby {

namespace {

std::string Folded(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* OwnSongShelf::Name(Order order) {
    switch (order) {
        case Order::Title:
            return "By title";
        case Order::Artist:
            return "By artist";
        case Order::RecentlyAdded:
            return "By recently added";
        case Order::BestScore:
            return "By best score";
    }
    return "By title";
}

void OwnSongShelf::EraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

OwnSongShelf::Shelf OwnSongShelf::Arrange(const std::vector<const Database::SongData*>& songs,
                                          const std::string& query, Order order,
                                          const std::function<int(const Database::SongData&)>& bestScore) {
    struct Row {
        const Database::SongData* song;
        std::string title, artist;
        int best = 0;
    };
    const std::string wanted = Folded(query);
    std::vector<Row> rows;
    for (const Database::SongData* song : songs) {
        if (!song) continue;
        Row row{song, Folded(song->song), Folded(song->artist)};
        const bool found = wanted.empty() || row.title.find(wanted) != std::string::npos ||
                           row.artist.find(wanted) != std::string::npos ||
                           Folded(song->shownTitle).find(wanted) != std::string::npos;
        if (!found) continue;
        if (order == Order::BestScore && bestScore) row.best = bestScore(*song);
        rows.push_back(std::move(row));
    }
    // Every order ends on the title, so equal songs keep one place.
    auto byTitle = [](const Row& a, const Row& b) {
        return std::tie(a.title, a.song->song) < std::tie(b.title, b.song->song);
    };
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        switch (order) {
            case Order::Title:
                break;
            case Order::Artist:
                if (a.artist != b.artist) return a.artist < b.artist;
                break;
            case Order::RecentlyAdded:
                if (a.song->addedAt != b.song->addedAt) return a.song->addedAt > b.song->addedAt;
                break;
            case Order::BestScore:
                if (a.best != b.best) return a.best > b.best;
                break;
        }
        return byTitle(a, b);
    });
    Shelf shelf;
    shelf.matching = rows.size();
    for (size_t i = 0; i < rows.size() && i < MAX_ROWS; ++i) shelf.songs.push_back(rows[i].song);
    return shelf;
}

}  // namespace Kestrel::UI::Lobby
