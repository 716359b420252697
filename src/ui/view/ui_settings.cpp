/*
 * Joins three sources behind one changed() signal: the settings store, the defaults domain and a
 * picture URL held once for the whole process. The getters keep no copies and read the source on
 * each call, so a view that reads again after changed() gets the current value.
 */
#include "ui/view/ui_settings.hpp"

namespace parlorix {

namespace {

struct GamePhoto {
    QString url;
    Signal<> changed;
};

GamePhoto& gamePhotoHolder()
{
    static GamePhoto holder;
    return holder;
}

} // namespace

void UiSettings::setGamePhoto(const QString& url)
{
    auto& holder = gamePhotoHolder();
    // Setting the same URL again stops here, so no instance emits changed() for it.
    if (holder.url == url) {
        return;
    }
    holder.url = url;
    holder.changed.emit();
}

QString UiSettings::gamePhoto() const { return gamePhotoHolder().url; }

UiSettings::UiSettings(QObject* parent) : UiSettings(SettingsStore::shared(), standardDefaults(), parent) {}

UiSettings::UiSettings(SettingsStore& store, Defaults& defaults, QObject* parent)
    : QObject(parent), store_(store), defaults_(defaults)
{
    storeConnection_ = store_.changed.connect([this] { Q_EMIT changed(); });
    defaultsConnection_ = defaults_.changed.connect([this](const std::string& key) {
        // An empty key is passed on too, since it names no single setting; changes of other keys
        // are dropped.
        if (key.empty() || key == "wqb.dealerWho") Q_EMIT changed();
    });
    photoConnection_ = gamePhotoHolder().changed.connect([this] { Q_EMIT changed(); });
}

QString UiSettings::dealerWho() const
{
    return QString::fromStdString(defaults_.string("wqb.dealerWho").value_or("today"));
}

QString UiSettings::cardBack() const
{
    return QString::fromStdString(std::string(rawValue(store_.cardBack())));
}

QString UiSettings::feltStyle() const
{
    return QString::fromStdString(std::string(rawValue(store_.feltStyle())));
}

QString UiSettings::avatarSymbol() const
{
    return QString::fromStdString(store_.avatarSymbol().value_or(""));
}

QString UiSettings::displayName() const
{
    return QString::fromStdString(store_.displayName());
}

} // namespace parlorix
