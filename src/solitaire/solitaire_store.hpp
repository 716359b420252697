#pragma once

#include "core/defaults.hpp"
#include "core/json_support.hpp"
#include "solitaire/solitaire_mode.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The records of every game and variant, keyed "<kind>.<variant key>".
struct SolitaireRecords {
    struct Entry {
        std::int64_t wins = 0;
        std::int64_t played = 0;
        std::int64_t bestSeconds = 0;
        std::int64_t bestMoves = 0;
        std::int64_t bestScore = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::map<std::string, Entry> entries;

    static std::string entryKey(std::string_view kind, std::string_view variantKey)
    {
        return std::string(kind) + "." + std::string(variantKey);
    }
    Json toJson() const;
    static SolitaireRecords fromJson(const Json& j);
    friend bool operator==(const SolitaireRecords&, const SolitaireRecords&) = default;
};

// One interrupted deal: the position, the last earlier positions for undo, and how it was dealt.
template <typename G>
struct SolitaireSaved {
    G game;
    std::vector<G> trail{};
    std::uint64_t seed = 1;
    SolitaireMode mode = SolitaireMode::random;
    std::int64_t elapsed = 0;
    // The computer has played in this deal (the player watched it and took over): finishing it
    // credits nothing. Stored only when set, so saves of the player's own deals keep their form
    // and saves written before the mark existed read as the player's own.
    bool botTouched = false;

    friend bool operator==(const SolitaireSaved&, const SolitaireSaved&) = default;

    Json toJson() const
    {
        Json t = Json::array();
        for (const G& g : trail) {
            t.push_back(g.toJson());
        }
        Json j{{"game", game.toJson()}, {"trail", t}, {"seed", seedToJson(seed)},
               {"mode", parlorix::toJson(mode)}, {"elapsed", elapsed}};
        if (botTouched) {
            j["botTouched"] = true;
        }
        return j;
    }
    // Every position is checked as it is read; any fault fails the whole save.
    static SolitaireSaved fromJson(const Json& j)
    {
        SolitaireSaved s{G::fromJson(json::member(j, "game"))};
        const Json& t = json::member(j, "trail");
        json::requireArray(t);
        for (const Json& g : t) {
            s.trail.push_back(G::fromJson(g));
        }
        s.seed = seedFromJson(json::member(j, "seed"));
        s.mode = solitaireModeFromJson(json::member(j, "mode"));
        s.elapsed = json::integerMember<std::int64_t>(j, "elapsed");
        if (const auto it = j.find("botTouched"); it != j.end()) {
            if (!it->is_boolean()) {
                throw DecodeError("botTouched must be true or false");
            }
            s.botTouched = it->template get<bool>();
        }
        return s;
    }
};

// A stored key: head, the game's kind, tail. Appended one after the other, because g++ 12 at -O3
// takes a literal added in front of a temporary string for a copy out of bounds.
inline std::string solitaireKey(std::string_view head, std::string_view kind, std::string_view tail)
{
    std::string key(head);
    key.append(kind).append(tail);
    return key;
}

// Owns the records and writes and removes the saves. Without a defaults domain nothing is read
// or written (records still change in memory).
class SolitaireStore {
public:
    static constexpr const char* kRecordsKey = "wqb.solitaire.records.v2";

    explicit SolitaireStore(Defaults* defaults);
    // The process's store, over the standard defaults domain.
    static SolitaireStore& shared();

    Defaults* defaults() const { return defaults_; }
    SolitaireRecords records;

    void writeRecords();

    template <typename G>
    static std::string saveKey()
    {
        return solitaireKey("wqb.solitaire.save.", G::kind, ".v1");
    }
    template <typename G>
    void writeSave(const SolitaireSaved<G>& saved)
    {
        if (defaults_) {
            writeData(saveKey<G>(), saved.toJson());
        }
    }
    template <typename G>
    void removeSave()
    {
        if (defaults_) {
            defaults_->remove(saveKey<G>());
        }
    }
    // No store, no data or a save that does not decode give none.
    template <typename G>
    std::optional<SolitaireSaved<G>> readSave() const
    {
        const auto j = readData(saveKey<G>());
        if (!j) {
            return std::nullopt;
        }
        return json::tryDecode([&] { return SolitaireSaved<G>::fromJson(*j); });
    }

private:
    void writeData(const std::string& key, const Json& value);
    std::optional<Json> readData(const std::string& key) const;

    Defaults* defaults_;
};

// The variant and mode the player chose last, always in the standard domain.
template <typename G>
typename G::Variant rememberedVariant(Defaults& defaults)
{
    const auto text = defaults.string(solitaireKey("wqb.solitaire.", G::kind, ".variant"));
    if (text) {
        if (auto v = G::variantFromKey(*text)) {
            return *v;
        }
    }
    return G::defaultVariant();
}

template <typename G>
SolitaireMode rememberedMode(Defaults& defaults)
{
    const auto text = defaults.string(solitaireKey("wqb.solitaire.", G::kind, ".mode"));
    if (text) {
        if (auto m = solitaireModeFromString(*text)) {
            return *m;
        }
    }
    return SolitaireMode::random;
}

template <typename G>
void rememberChoice(Defaults& defaults, typename G::Variant variant, SolitaireMode mode)
{
    defaults.setString(solitaireKey("wqb.solitaire.", G::kind, ".variant"), G::variantKey(variant));
    defaults.setString(solitaireKey("wqb.solitaire.", G::kind, ".mode"), std::string(storedName(mode)));
}

} // namespace parlorix
