#pragma once
// A named set of attachments and slot colours. Lookups fall back to the data's "default" skin,
// so a skin only lists what it changes.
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
        : name_(std::move(name)), attachments_(slotCount), colors_(slotCount) {}

    const std::string& name() const { return name_; }

    const Attachment* GetAttachment(int slot, const std::string& attachmentName) const {
        if (slot < 0 || slot >= static_cast<int>(attachments_.size())) return nullptr;
        auto it = attachments_[slot].find(attachmentName);
        return it == attachments_[slot].end() ? nullptr : it->second.get();
    }
    const std::optional<Color>& GetColor(int slot) const { return colors_[slot]; }

    void SetAttachment(int slot, const std::string& attachmentName, Attachment attachment) {
        attachments_[slot][attachmentName] = std::make_unique<Attachment>(std::move(attachment));
    }
    void SetColor(int slot, Color color) { colors_[slot] = color; }
    int AttachmentCount(int slot) const { return static_cast<int>(attachments_[slot].size()); }

private:
    std::string name_;
    std::vector<std::unordered_map<std::string, std::unique_ptr<Attachment>>> attachments_;  // by slot
    std::vector<std::optional<Color>> colors_;                                               // by slot
};

}  // namespace Engine
