/*
 * Bridges QML to the profile stores: getters convert stored values to Qt types, and setters
 * convert back and pass them on. No setting is cached here, so a getter reflects the store at the
 * moment of the call. Setters publish nothing themselves; changed is emitted from the two
 * subscriptions made in the constructor, which also catch changes made elsewhere. Text and number
 * codes that match no known choice are dropped without an error for the enumerated settings.
 */
#include "profile/view/profile_settings.hpp"

#include "core/localizer.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/star_store.hpp"
#include "profile/stats_store.hpp"

#include <QColor>
#include <QVariantMap>

namespace parlorix {

namespace {

// Passes the length explicitly because a string_view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QColor qc(const SrgbColor& c) { return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity); }

// The rail colour drawn around a felt swatch.
QColor railOf(FeltStyle f)
{
    // With no default label, a compiler can warn when a new felt lacks a case. The return after
    // the switch serves values outside the enumerators and gives the same rail as jade.
    switch (f) {
    case FeltStyle::jade:
    case FeltStyle::ember: return QColor::fromRgbF(0.72, 0.65, 0.94);
    case FeltStyle::midnight: return QColor::fromRgbF(0.30, 0.26, 0.30);
    case FeltStyle::burgundy:
    case FeltStyle::charcoal: return QColor::fromRgbF(0.30, 0.24, 0.22);
    case FeltStyle::amethyst: return QColor::fromRgbF(0.34, 0.26, 0.38);
    }
    return QColor::fromRgbF(0.72, 0.65, 0.94);
}

// One picker entry; value must have the form the matching property getter returns, so that QML can
// find the current choice in the list.
QVariantMap choice(const QVariant& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

} // namespace

// The constructor QML uses, bound to the shared stores. The other one takes its stores by
// reference, and they must outlive this object.
ProfileSettings::ProfileSettings(QObject* parent)
    : ProfileSettings(SettingsStore::shared(), standardDefaults(), StatsStore::shared(), CardGameStore::shared(),
                      StarStore::shared(), ProgressStore::shared(), parent)
{
}

ProfileSettings::ProfileSettings(SettingsStore& store, Defaults& defaults, StatsStore& stats, CardGameStore& cards,
                                 StarStore& stars, ProgressStore& progress, QObject* parent)
    : QObject(parent), store_(store), defaults_(defaults), stats_(stats), cards_(cards), stars_(stars),
      progress_(progress)
{
    // One signal serves every property, so any store change makes QML read all bound properties
    // again.
    storeConnection_ = store_.changed.connect([this] { Q_EMIT changed(); });
    defaultsConnection_ = defaults_.changed.connect([this](const std::string& key) {
        // The domain holds many other keys, and those are ignored here. An empty key names no
        // single value, so it counts as a possible change of the dealer choice.
        if (key.empty() || key == "wqb.dealerWho") Q_EMIT changed();
    });
}

// A fresh profile stores the English "You", which stands for the player's own word for "you"
// in whatever language is current: the field shows that word, and handing the word back stores
// "You" again, so the name keeps following the language.
QString ProfileSettings::playerName() const
{
    const std::string& stored = store_.playerName();
    return QString::fromStdString(stored == "You" ? parlorix::tr("You") : stored);
}
void ProfileSettings::setPlayerName(const QString& v)
{
    std::string name = v.toStdString();
    // Must precede the comparison below. With "Du" as the localized word and "You" stored, handing
    // back "Du" turns into "You", equals the stored name and writes nothing.
    if (name == parlorix::tr("You")) name = "You";
    if (name != store_.playerName()) store_.setPlayerName(std::move(name));
}
QString ProfileSettings::displayName() const { return QString::fromStdString(store_.displayName()); }

QString ProfileSettings::language() const { return q(rawValue(store_.appLanguage())); }
void ProfileSettings::setLanguage(const QString& raw)
{
    // An unknown code yields no language and leaves the current one in place. Choosing the current
    // language again is skipped, which avoids a needless save and language switch.
    const auto l = appLanguageFromRaw(raw.toStdString());
    if (l && *l != store_.appLanguage()) store_.setAppLanguage(*l);
}

int ProfileSettings::difficulty() const { return static_cast<int>(store_.difficulty()); }
void ProfileSettings::setDifficulty(int v)
{
    // Searching the known values, instead of casting v, keeps a number without a matching
    // difficulty out of the store.
    for (const auto d : kAllDifficulties) {
        if (static_cast<int>(d) == v && d != store_.difficulty()) store_.setDifficulty(d);
    }
}

int ProfileSettings::speed() const { return static_cast<int>(SettingsStore::rawValue(store_.speed())); }
void ProfileSettings::setSpeed(int v)
{
    // The values 0 to 2 are accepted; 3, for example, gives no speed and changes nothing.
    const auto s = SettingsStore::speedFromRaw(v);
    if (s && *s != store_.speed()) store_.setSpeed(*s);
}

QString ProfileSettings::feltStyle() const { return q(rawValue(store_.feltStyle())); }
void ProfileSettings::setFeltStyle(const QString& raw)
{
    // Unlike the language and speed setters, this one does not compare with the current value, so
    // picking the same felt again still saves and publishes.
    if (const auto f = feltStyleFromRaw(raw.toStdString())) store_.setFeltStyle(*f);
}
QString ProfileSettings::cardBack() const { return q(rawValue(store_.cardBack())); }
void ProfileSettings::setCardBack(const QString& raw)
{
    if (const auto c = cardBackStyleFromRaw(raw.toStdString())) store_.setCardBack(*c);
}
QString ProfileSettings::avatarFrame() const { return q(rawValue(store_.avatarFrame())); }
void ProfileSettings::setAvatarFrame(const QString& raw)
{
    if (const auto f = avatarFrameFromRaw(raw.toStdString())) store_.setAvatarFrame(*f);
}
// The missing symbol becomes an empty text, and setAvatarSymbol turns an empty text back into a
// missing one, so the value survives a round trip.
QString ProfileSettings::avatarSymbol() const { return QString::fromStdString(store_.avatarSymbol().value_or("")); }
void ProfileSettings::setAvatarSymbol(const QString& name)
{
    if (name.isEmpty()) store_.setAvatarSymbol(std::nullopt);
    else store_.setAvatarSymbol(name.toStdString());
}

QString ProfileSettings::dealerWho() const
{
    // The fallback "today" is only returned, not written, so the key stays absent until another
    // choice is made.
    return QString::fromStdString(defaults_.string("wqb.dealerWho").value_or("today"));
}
void ProfileSettings::setDealerWho(const QString& v)
{
    // Compares with the effective choice, fallback included: setting "today" while the key is
    // absent writes nothing. The signal to QML comes through the defaults_ subscription.
    if (v != dealerWho()) defaults_.setString("wqb.dealerWho", v.toStdString());
}

QString ProfileSettings::difficultyBlurb() const { return QString::fromStdString(blurb(store_.difficulty())); }

QVariantList ProfileSettings::languages() const
{
    QVariantList out;
    for (const auto l : kAllAppLanguages) {
        // A language without a native name is labelled with the localized "System"; the others
        // appear in their own language whatever the current one is.
        const auto native = nativeName(l);
        out.append(choice(q(rawValue(l)), native ? q(*native) : QString::fromStdString(parlorix::tr("System"))));
    }
    return out;
}

QVariantList ProfileSettings::difficulties() const
{
    QVariantList out;
    for (const auto d : kAllDifficulties) out.append(choice(static_cast<int>(d), QString::fromStdString(title(d))));
    return out;
}

QVariantList ProfileSettings::speeds() const
{
    QVariantList out;
    for (const auto s : SettingsStore::kAllSpeeds) {
        out.append(choice(static_cast<int>(SettingsStore::rawValue(s)), QString::fromStdString(title(s))));
    }
    return out;
}

QVariantList ProfileSettings::clocks() const
{
    // The values are seconds, the unit soloClock carries, so 2 minutes is 120.
    return {choice(30, QString::fromStdString(parlorix::tr("30 seconds"))), choice(60, QString::fromStdString(parlorix::tr("60 seconds"))),
            choice(120, QString::fromStdString(parlorix::tr("2 minutes")))};
}

QVariantList ProfileSettings::felts() const
{
    QVariantList out;
    for (const auto f : kAllFeltStyles) {
        // Every felt is listed whatever the player's level, with unlockLevel beside it for QML to
        // use. The cast to qlonglong selects one definite QVariant integer type.
        out.append(QVariantMap{{QStringLiteral("raw"), q(rawValue(f))},
                               {QStringLiteral("title"), QString::fromStdString(title(f))},
                               {QStringLiteral("unlockLevel"), static_cast<qlonglong>(unlockLevel(f))},
                               {QStringLiteral("light"), qc(light(f))},
                               {QStringLiteral("mid"), qc(mid(f))},
                               {QStringLiteral("dark"), qc(dark(f))},
                               {QStringLiteral("rail"), railOf(f)}});
    }
    return out;
}

QVariantList ProfileSettings::cardBacks() const
{
    QVariantList out;
    for (const auto c : kAllCardBackStyles) {
        // The value under "raw" is the text setCardBack accepts, so QML can hand it back
        // unchanged.
        out.append(QVariantMap{{QStringLiteral("raw"), q(rawValue(c))},
                               {QStringLiteral("title"), QString::fromStdString(title(c))},
                               {QStringLiteral("unlockLevel"), static_cast<qlonglong>(unlockLevel(c))}});
    }
    return out;
}

QVariantList ProfileSettings::frames() const
{
    QVariantList out;
    for (const auto f : kAllAvatarFrames) {
        // A nested list, since the number of colours is whatever colors(f) supplies for that
        // frame.
        QVariantList colours;
        for (const auto& c : colors(f)) colours.append(qc(c));
        out.append(QVariantMap{{QStringLiteral("raw"), q(rawValue(f))},
                               {QStringLiteral("title"), QString::fromStdString(title(f))},
                               {QStringLiteral("unlockLevel"), static_cast<qlonglong>(unlockLevel(f))},
                               {QStringLiteral("colors"), colours}});
    }
    return out;
}

void ProfileSettings::resetStatistics()
{
    stats_.reset();
    cards_.setRecords({});
    // Comes after the records are emptied, so that the key is absent at that point. The statistics
    // and the wallet instead write their starting values under their keys.
    defaults_.remove(cards_.key());
    stars_.reset();
}

void ProfileSettings::resetProgress()
{
    progress_.reset();
}

} // namespace parlorix
