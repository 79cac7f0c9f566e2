#pragma once
// A named set of attachments and slot colours. Lookups fall back to the data's "default" skin,
// so a skin only lists what it changes. Posing looks attachments up by the slot's name number
// (SkeletonData::AttachmentNames), which is an array read; names are for loading and tools.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Attachment.h"

namespace Engine {

class Skin {
public:
    explicit Skin(std::string name, int slotCount)
        : name_(std::move(name)), attachments_(slotCount), byNameIndex_(slotCount), colors_(slotCount) {}

    const std::string& name() const { return name_; }

    const Attachment* GetAttachment(int slot, const std::string& attachmentName) const {
        if (slot < 0 || slot >= static_cast<int>(attachments_.size())) return nullptr;
        auto it = attachments_[slot].find(attachmentName);
        return it == attachments_[slot].end() ? nullptr : it->second.get();
    }
    // By the slot's name number; null when this skin has no such attachment (or number is -1).
    const Attachment* GetAttachment(int slot, int nameIndex) const {
        const std::vector<const Attachment*>& byName = byNameIndex_[slot];
        return nameIndex >= 0 && nameIndex < static_cast<int>(byName.size()) ? byName[nameIndex] : nullptr;
    }
    const std::optional<Color>& GetColor(int slot) const { return colors_[slot]; }

    void SetAttachment(int slot, const std::string& attachmentName, Attachment attachment) {
        attachments_[slot][attachmentName] = std::make_unique<Attachment>(std::move(attachment));
    }
    void SetColor(int slot, Color color) { colors_[slot] = color; }
    int AttachmentCount(int slot) const { return static_cast<int>(attachments_[slot].size()); }
    template <typename Visit>
    void ForEachAttachmentName(int slot, Visit visit) const {
        for (const auto& [name, attachment] : attachments_[slot]) visit(name);
    }
    // Numbers this skin's attachments on a slot by the slot's list of names, once loaded.
    void IndexNames(int slot, const std::vector<std::string>& names) {
        std::vector<const Attachment*>& byName = byNameIndex_[slot];
        byName.assign(names.size(), nullptr);
        for (size_t i = 0; i < names.size(); ++i) byName[i] = GetAttachment(slot, names[i]);
    }

private:
    std::string name_;
    std::vector<std::unordered_map<std::string, std::unique_ptr<Attachment>>> attachments_;  // by slot
    std::vector<std::vector<const Attachment*>> byNameIndex_;                                // by slot
    std::vector<std::optional<Color>> colors_;                                               // by slot
};

}  // namespace Engine
