#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "poker/bot_profile.hpp"
#include "profile/app_language.hpp"
#include "profile/cosmetics.hpp"
#include "profile/replaced_values.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

// The player's nineteen preferences, each kept as its own value under a "wqb." key. Every
// assignment rewrites the whole set, so the domain always mirrors the store. Main thread only.
class SettingsStore {
public:
    // The pace of the computer players and the dealing.
    enum class Speed : std::uint8_t { slow = 0, normal = 1, fast = 2 };
    static constexpr Speed kAllSpeeds[] = {Speed::slow, Speed::normal, Speed::fast};
    static constexpr std::int64_t rawValue(Speed s) { return static_cast<std::int64_t>(s); }
    // 0 to 2 give the case; anything else gives none.
    static std::optional<Speed> speedFromRaw(std::int64_t raw);

    // Reads every setting from d (an absent or unreadable value gives the default; an
    // unreadable one is kept under its key + ".bad" at the first save), then makes the chosen
    // language current.
    explicit SettingsStore(Defaults& d);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The program's store over the standard domain, built on first use.
    static SettingsStore& shared();

    Difficulty difficulty() const { return difficulty_; }
    Speed speed() const { return speed_; }
    bool coachOn() const { return coachOn_; }
    bool largeCards() const { return largeCards_; }
    bool rightHandedDeck() const { return rightHandedDeck_; }
    FeltStyle feltStyle() const { return feltStyle_; }
    CardBackStyle cardBack() const { return cardBack_; }
    bool fourColor() const { return fourColor_; }
    AvatarFrame avatarFrame() const { return avatarFrame_; }
    const std::optional<std::string>& avatarSymbol() const { return avatarSymbol_; }
    std::int64_t avatarHue() const { return avatarHue_; }
    bool useGamePhoto() const { return useGamePhoto_; }
    std::int64_t soloClock() const { return soloClock_; }
    bool showDealer() const { return showDealer_; }
    bool soundOn() const { return soundOn_; }
    bool hapticsOn() const { return hapticsOn_; }
    const std::string& playerName() const { return playerName_; }
    AppLanguage appLanguage() const { return appLanguage_; }
    const std::string& multiplayerName() const { return multiplayerName_; }

    // Each assignment stores the value, publishes `changed`, then saves all nineteen.
    void setDifficulty(Difficulty v);
    void setSpeed(Speed v);
    void setCoachOn(bool v);
    void setLargeCards(bool v);
    void setRightHandedDeck(bool v);
    void setFeltStyle(FeltStyle v);
    void setCardBack(CardBackStyle v);
    void setFourColor(bool v);
    void setAvatarFrame(AvatarFrame v);
    void setAvatarSymbol(std::optional<std::string> v);
    void setAvatarHue(std::int64_t v);
    void setUseGamePhoto(bool v);
    void setSoloClock(std::int64_t v);
    void setShowDealer(bool v);
    void setSoundOn(bool v);
    void setHapticsOn(bool v);
    void setPlayerName(std::string v);
    // Saves first, then makes the new language current.
    void setAppLanguage(AppLanguage v);
    void setMultiplayerName(std::string v);

    // Writes every setting under its key (after keeping aside the values it could not read).
    void save();

    // The trimmed player name, or the localized "You" when it is empty or exactly "You".
    std::string displayName() const;
    // The name the player gave the profile, trimmed; empty while it is the default "You".
    std::string chosenName() const;
    // The symbol the player's own avatar shows: the one picked; else, for a player without a
    // name of their own, a person (the initial of the word for "you" reads as a letter of the
    // table, such as the dealer button's "D" beside "Du"); empty when the name's initials show.
    std::string avatarGlyph() const;
    // The trimmed multiplayer name; when it is empty the profile's own name, and the localized
    // "Player" when the player has given neither.
    std::string multiplayerDisplayName() const;
    // Neither a multiplayer name nor a profile name: tables with friends call the player "Player".
    bool multiplayerNameIsDefault() const;
    // What a "Your name" field shows before the player types in it: the multiplayer name as
    // stored, or the profile's own name while no multiplayer name is stored.
    std::string multiplayerNameShown() const;

    // Published after any setting changes.
    Signal<> changed;

private:
    template <typename T>
    void assign(T& field, T value);

    Difficulty difficulty_ = Difficulty::normal;
    Speed speed_ = Speed::normal;
    bool coachOn_ = true;
    bool largeCards_ = false;
    bool rightHandedDeck_ = true;
    FeltStyle feltStyle_ = FeltStyle::jade;
    CardBackStyle cardBack_ = CardBackStyle::lacquer;
    bool fourColor_ = false;
    AvatarFrame avatarFrame_ = AvatarFrame::none;
    std::optional<std::string> avatarSymbol_;
    std::int64_t avatarHue_ = 0;
    bool useGamePhoto_ = false;
    std::int64_t soloClock_ = 30;
    bool showDealer_ = true;
    bool soundOn_ = true;
    bool hapticsOn_ = true;
    std::string playerName_ = "You";
    AppLanguage appLanguage_ = AppLanguage::system;
    std::string multiplayerName_;

    Defaults& d_;
    ReplacedValues replaced_;
};

// "Slow", "Normal", "Fast", localized.
std::string title(SettingsStore::Speed speed);

// Removes white space and line breaks (also the Unicode ones) from both ends.
std::string trimWhitespace(std::string_view text);

} // namespace parlorix
