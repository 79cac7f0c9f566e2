#pragma once
// Songs by id that remember insertion order: the mashup entry picks by position and the daily
// draw walks songs in this order, categories first to last.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/SongData.h"

namespace Kestrel::Database {

class OrderedSongMap {
public:
    // False (and nothing changes) when the id is already present.
    bool Add(const std::string& id, const SongData* song) {
        if (index_.count(id)) return false;
        index_[id] = order_.size();
        order_.push_back({id, song});
        return true;
    }
    const SongData* Find(const std::string& id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : order_[it->second].second;
    }
    bool Contains(const std::string& id) const { return index_.count(id) > 0; }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    void clear() {
        index_.clear();
        order_.clear();
    }
    const std::pair<std::string, const SongData*>& At(size_t i) const { return order_[i]; }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

private:
    std::unordered_map<std::string, size_t> index_;
    std::vector<std::pair<std::string, const SongData*>> order_;
};

}  // namespace Kestrel::Database
