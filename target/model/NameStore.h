#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace redere6 {

// Names read from the target, each distinct text kept once: a thousand entries naming one import
// share its text. The views it hands out live as long as the store, which is why it is not copied.
class NameStore {
public:
    NameStore() = default;
    NameStore(const NameStore&) = delete;
    NameStore& operator=(const NameStore&) = delete;
    NameStore(NameStore&&) = default;
    NameStore& operator=(NameStore&&) = default;

    std::string_view Keep(std::string_view text);
    std::size_t Count() const { return names_.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Nodes never move, so a view of a kept text stays valid while texts are added.
    std::unordered_set<std::string, TextHash, std::equal_to<>> names_;
};

}  // namespace redere6
