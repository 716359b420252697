#include "ui/view/ui_settings.hpp"

#include "core/localizer.hpp"

namespace parlorix {

UiSettings::UiSettings(QObject* parent) : UiSettings(standardDefaults(), parent) {}

UiSettings::UiSettings(Defaults& defaults, QObject* parent) : QObject(parent), defaults_(defaults)
{
    connection_ = defaults_.changed.connect([this](const std::string&) { Q_EMIT changed(); });
}

bool UiSettings::fourColor() const
{
    return defaults_.boolValue("wqb.fourColor").value_or(false);
}

QString UiSettings::dealerWho() const
{
    return QString::fromStdString(defaults_.string("wqb.dealerWho").value_or("today"));
}

QString UiSettings::feltStyle() const
{
    return QString::fromStdString(defaults_.string("wqb.felt").value_or("jade"));
}

qint64 UiSettings::avatarHue() const
{
    return defaults_.integer("wqb.avatarHue").value_or(0);
}

QString UiSettings::avatarSymbol() const
{
    return QString::fromStdString(defaults_.string("wqb.avatarSymbol").value_or(""));
}

QString UiSettings::displayName() const
{
    const QString name = QString::fromStdString(defaults_.string("wqb.name").value_or("")).trimmed();
    if (name.isEmpty() || name == QStringLiteral("You")) return QString::fromStdString(parlorix::tr("You"));
    return name;
}

} // namespace parlorix
