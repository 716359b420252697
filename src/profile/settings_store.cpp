/*
 * Loads the player's settings from a Defaults domain, hands them out and writes them back on each
 * change. The constructor reads each key once, and values it cannot use go to replaced_ while the
 * member keeps a default. Each setter goes through assign, which updates the member, emits changed
 * and saves the whole set. The name functions at the end derive what is displayed from two stored
 * names, treating blank text as no name.
 */
#include "profile/settings_store.hpp"

#include "core/localizer.hpp"


namespace parlorix {

namespace {

namespace key {
// These texts are the stored format: with a key renamed, a value saved under the old one reads as
// absent and its setting falls back to the default.
constexpr std::string_view difficulty = "wqb.difficulty";
constexpr std::string_view speed = "wqb.speed";
constexpr std::string_view coach = "wqb.coach";
constexpr std::string_view largeCards = "wqb.largeCards";
constexpr std::string_view rightHandedDeck = "wqb.rightHandedDeck";
constexpr std::string_view felt = "wqb.felt";
constexpr std::string_view cardBack = "wqb.cardBack";
constexpr std::string_view fourColor = "wqb.fourColor";
constexpr std::string_view frame = "wqb.frame";
constexpr std::string_view avatarSymbol = "wqb.avatarSymbol";
constexpr std::string_view avatarHue = "wqb.avatarHue";
constexpr std::string_view gamePhoto = "wqb.gamePhoto";
constexpr std::string_view soloClock = "wqb.soloClock";
constexpr std::string_view dealer = "wqb.dealer";
constexpr std::string_view sound = "wqb.sound";
constexpr std::string_view haptics = "wqb.haptics";
constexpr std::string_view name = "wqb.name";
constexpr std::string_view language = "wqb.language";
constexpr std::string_view mpName = "wqb.mpName";
} // namespace key

// An enumeration kept as a number or a text: an absent key gives the default; a value that
// names no case gives the default too, and is kept for the backup before the next save.
template <typename E, typename Raw, typename FromRaw>
E readCase(const Defaults& d, std::string_view k, E fallback, ReplacedValues& replaced, FromRaw fromRaw)
{
    const auto raw = d.object(k);
    if (!raw) return fallback;
    std::optional<Raw> value;
    // The branch has to be chosen at compile time, because assigning the other conversion's result
    // to value would not compile.
    if constexpr (std::is_same_v<Raw, std::string>) {
        value = defaultsString(*raw);
    } else {
        value = defaultsInteger(*raw);
    }
    if (value) {
        if (const auto e = fromRaw(*value)) return *e;
    }
    // Reached both when the stored type does not convert and when the converted value names no
    // case. A speed stored as 7 converts, but speedFromRaw refuses it, so 7 is kept here and the
    // next save puts it under "wqb.speed.bad".
    replaced.keep(k, *raw);
    return fallback;
}

// The white space a trimmed name loses: ASCII blanks and line breaks, and the Unicode
// spaces and separators a pasted name may carry (NEL, no-break space, U+2000 to U+200A,
// line and paragraph separators, narrow and ideographic spaces).
constexpr std::string_view kSpaces[] = {
    " ",            "\t",           "\n",           "\r",           "\v",           "\f",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

// Gives the length in bytes, not characters, of the one space the text starts with: 1 for a tab, 3
// for an ideographic space. The 0 for no match, also for empty text, is what ends the loop in
// trimWhitespace.
std::size_t spaceAtStart(std::string_view s)
{
    for (const auto space : kSpaces) {
        if (s.starts_with(space)) return space.size();
    }
    return 0;
}

// Whole byte sequences are compared, so a letter that merely ends in the same byte stays: "à" is
// C3 A0 and does not match the no-break space C2 A0.
std::size_t spaceAtEnd(std::string_view s)
{
    for (const auto space : kSpaces) {
        if (s.ends_with(space)) return space.size();
    }
    return 0;
}

} // namespace

// Takes off one space per round, so mixed runs of blanks go too, while spaces inside the text
// stay. Text made only of spaces is used up by the first loop and comes back empty.
std::string trimWhitespace(std::string_view text)
{
    while (const std::size_t n = spaceAtStart(text)) text.remove_prefix(n);
    while (const std::size_t n = spaceAtEnd(text)) text.remove_suffix(n);
    return std::string(text);
}

std::optional<SettingsStore::Speed> SettingsStore::speedFromRaw(std::int64_t raw)
{
    // The number comes from storage, so it is checked before the cast; an empty result makes
    // readCase keep the value and use the default.
    if (raw < 0 || raw > 2) {
        return std::nullopt;
    }
    return static_cast<Speed>(raw);
}

std::string title(SettingsStore::Speed speed)
{
    switch (speed) {
    case SettingsStore::Speed::slow: return tr("Slow");
    case SettingsStore::Speed::normal: return tr("Normal");
    case SettingsStore::Speed::fast: return tr("Fast");
    }
    // Reached only by a value outside the enumeration, which then reads as the normal speed.
    return tr("Normal");
}

SettingsStore::SettingsStore(Defaults& d) : d_(d)
{
    using Text = std::string;
    auto& r = replaced_;
    // Each member's own initial value is passed as the fallback, so the members must be
    // initialised before these reads. Nothing is saved here: a refused value stays in the domain
    // under its own key until the first setter runs.
    difficulty_ = readCase<Difficulty, std::int64_t>(d, key::difficulty, difficulty_, r, difficultyFromRaw);
    speed_ = readCase<Speed, std::int64_t>(d, key::speed, speed_, r, speedFromRaw);
    coachOn_ = r.readBool(d, key::coach, coachOn_);
    largeCards_ = r.readBool(d, key::largeCards, largeCards_);
    rightHandedDeck_ = r.readBool(d, key::rightHandedDeck, rightHandedDeck_);
    feltStyle_ = readCase<FeltStyle, Text>(d, key::felt, feltStyle_, r, feltStyleFromRaw);
    cardBack_ = readCase<CardBackStyle, Text>(d, key::cardBack, cardBack_, r, cardBackStyleFromRaw);
    fourColor_ = r.readBool(d, key::fourColor, fourColor_);
    avatarFrame_ = readCase<AvatarFrame, Text>(d, key::frame, avatarFrame_, r, avatarFrameFromRaw);
    avatarSymbol_ = r.readText(d, key::avatarSymbol);
    avatarHue_ = r.readInteger(d, key::avatarHue, avatarHue_);
    useGamePhoto_ = r.readBool(d, key::gamePhoto, useGamePhoto_);
    // A stored 0 stands for the default clock.
    soloClock_ = r.readInteger(d, key::soloClock, 30);
    if (soloClock_ == 0) {
        soloClock_ = 30;
    }
    showDealer_ = r.readBool(d, key::dealer, showDealer_);
    soundOn_ = r.readBool(d, key::sound, soundOn_);
    hapticsOn_ = r.readBool(d, key::haptics, hapticsOn_);
    playerName_ = r.readText(d, key::name).value_or(playerName_);
    appLanguage_ = readCase<AppLanguage, Text>(d, key::language, appLanguage_, r, appLanguageFromRaw);
    multiplayerName_ = r.readText(d, key::mpName).value_or(multiplayerName_);

    // Comes last, as it needs the language read above; constructing a store therefore already
    // switches the language.
    applyLanguage(appLanguage_);
}

SettingsStore& SettingsStore::shared()
{
    // Built on the first call, which reads the settings and applies the stored language, so call
    // this before translated text is needed.
    static SettingsStore instance(standardDefaults());
    return instance;
}

template <typename T>
void SettingsStore::assign(T& field, T value)
{
    // The member is set before the signal, so listeners already read the new value, but the domain
    // still holds the old one until save has run. There is no test for equality: setting the same
    // value again also emits and saves.
    field = std::move(value);
    changed.emit();
    save();
}

void SettingsStore::setDifficulty(Difficulty v) { assign(difficulty_, v); }
void SettingsStore::setSpeed(Speed v) { assign(speed_, v); }
void SettingsStore::setCoachOn(bool v) { assign(coachOn_, v); }
void SettingsStore::setLargeCards(bool v) { assign(largeCards_, v); }
void SettingsStore::setRightHandedDeck(bool v) { assign(rightHandedDeck_, v); }
void SettingsStore::setFeltStyle(FeltStyle v) { assign(feltStyle_, v); }
void SettingsStore::setCardBack(CardBackStyle v) { assign(cardBack_, v); }
void SettingsStore::setFourColor(bool v) { assign(fourColor_, v); }
void SettingsStore::setAvatarFrame(AvatarFrame v) { assign(avatarFrame_, v); }
void SettingsStore::setAvatarSymbol(std::optional<std::string> v) { assign(avatarSymbol_, std::move(v)); }
void SettingsStore::setAvatarHue(std::int64_t v) { assign(avatarHue_, v); }
void SettingsStore::setUseGamePhoto(bool v) { assign(useGamePhoto_, v); }
void SettingsStore::setSoloClock(std::int64_t v) { assign(soloClock_, v); }
void SettingsStore::setShowDealer(bool v) { assign(showDealer_, v); }
void SettingsStore::setSoundOn(bool v) { assign(soundOn_, v); }
void SettingsStore::setHapticsOn(bool v) { assign(hapticsOn_, v); }
void SettingsStore::setPlayerName(std::string v) { assign(playerName_, std::move(v)); }
void SettingsStore::setMultiplayerName(std::string v) { assign(multiplayerName_, std::move(v)); }

void SettingsStore::setAppLanguage(AppLanguage v)
{
    // The language is applied only after assign has emitted changed and saved, so listeners to
    // changed run before this call.
    assign(appLanguage_, v);
    applyLanguage(appLanguage_);
}

void SettingsStore::save()
{
    // The backups go first because the lines below write every setting, not just the changed one,
    // and so overwrite the refused values under their own keys.
    replaced_.writeBackups(d_);
    d_.setInteger(key::difficulty, parlorix::rawValue(difficulty_));
    d_.setInteger(key::speed, rawValue(speed_));
    d_.setBool(key::coach, coachOn_);
    d_.setBool(key::largeCards, largeCards_);
    d_.setBool(key::rightHandedDeck, rightHandedDeck_);
    d_.setString(key::felt, std::string(parlorix::rawValue(feltStyle_)));
    d_.setString(key::cardBack, std::string(parlorix::rawValue(cardBack_)));
    d_.setBool(key::fourColor, fourColor_);
    d_.setString(key::frame, std::string(parlorix::rawValue(avatarFrame_)));
    // No symbol is stored as an absent key, which readText turns back into an empty optional at
    // the next start.
    if (avatarSymbol_) {
        d_.setString(key::avatarSymbol, *avatarSymbol_);
    } else {
        d_.remove(key::avatarSymbol);
    }
    d_.setInteger(key::avatarHue, avatarHue_);
    d_.setBool(key::gamePhoto, useGamePhoto_);
    d_.setInteger(key::soloClock, soloClock_);
    d_.setBool(key::dealer, showDealer_);
    d_.setBool(key::sound, soundOn_);
    d_.setBool(key::haptics, hapticsOn_);
    d_.setString(key::name, playerName_);
    d_.setString(key::language, std::string(parlorix::rawValue(appLanguage_)));
    d_.setString(key::mpName, multiplayerName_);
}

std::string SettingsStore::chosenName() const
{
    // The literal "You" counts as no name, in English whatever the screen language and only in
    // this exact spelling: " You " is trimmed and gives an empty string, "you" stays a name.
    // displayName can then show the word translated.
    std::string name = trimWhitespace(playerName_);
    return name == "You" ? std::string() : name;
}

std::string SettingsStore::avatarGlyph() const
{
    // A chosen symbol wins over the name. Without one, a nameless player gets the person symbol,
    // and a named player gets an empty string, which callers have to expect.
    if (avatarSymbol_ && !avatarSymbol_->empty()) return *avatarSymbol_;
    return chosenName().empty() ? std::string("person.fill") : std::string();
}

std::string SettingsStore::displayName() const
{
    std::string name = chosenName();
    return name.empty() ? tr("You") : name;
}

std::string SettingsStore::multiplayerDisplayName() const
{
    // The multiplayer name comes first, then the chosen name, then the translated "Player". With "
    // " as multiplayer name and "You" as player name, both count as empty and the result is the
    // last of these.
    std::string name = trimWhitespace(multiplayerName_);
    if (name.empty()) {
        name = chosenName();
    }
    // The name goes to the other players as it is: in the language of this player's screens.
    return name.empty() ? tr("Player") : name;
}

bool SettingsStore::multiplayerNameIsDefault() const
{
    // True in just the cases where multiplayerDisplayName falls back to its translated word.
    // Comparing its result with that word would also catch a player who typed it as a name.
    return trimWhitespace(multiplayerName_).empty() && chosenName().empty();
}

std::string SettingsStore::multiplayerNameShown() const
{
    // Tests and returns the text untrimmed, unlike multiplayerDisplayName: a multiplayer name of
    // only spaces comes back as it is and does not give way to the chosen name.
    return multiplayerName_.empty() ? chosenName() : multiplayerName_;
}

} // namespace parlorix
