/*
 * Turns QML's strings, numbers and rectangles into the C++ helpers' types, calls the helpers and
 * hands their answers back as Qt values. Unknown felt styles, suits and speeds fall back to a
 * default, while unknown art names give an empty string. The bundled fonts are registered once per
 * process, and a language change swaps the substitute faces and makes QML read the text face
 * again. Notice placement works from two lists of marked items: marking an item ties its changes
 * to one shared timer, and each placement reads the current rectangles of the items still alive
 * and shown.
 */
#include "ui/view/ui_kit.hpp"

#include "core/counted_text.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "core/signal.hpp"
#include "cards/card.hpp"
#include "profile/cosmetics.hpp"
#include "profile/day_number.hpp"
#include "ui/avatar.hpp"
#include "ui/chips.hpp"
#include "ui/dealer.hpp"
#include "ui/game_scale.hpp"
#include "ui/help_sections.hpp"
#include "ui/notice_place.hpp"
#include "ui/palette.hpp"
#include "ui/shape_path.hpp"
#include "ui/symbols.hpp"
#include "play/turn_clock.hpp"
#include "play/watch_play.hpp"
#include "ui/view/qt_text.hpp"

#include <QDateTime>

#include <chrono>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace parlorix {

namespace {

// Written as QFile reads it. A URL for QML needs "qrc" put in front, which gives "qrc:/qt/qml/…".
const QString kArt = QStringLiteral(":/qt/qml/Parlorix/Ui/art/");

QVariantList gradientList(const Gradient& g)
{
    QVariantList list;
    for (const Color& c : g.stops) list.append(UiKit::toQColor(c));
    return list;
}

// Registers a font file and returns the family name it declares. A file that fails to load gets
// the id -1, which has no families, so the fallback comes back.
QString family(const QString& file, const QString& fallback)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.first();
}

// The initial names stay in force when a bundled file cannot be registered.
struct Fonts {
    QString rounded = QStringLiteral("Quicksand");
    QString icons = QStringLiteral("Material Icons");
};

// The static is filled on the first call, so the files are registered once however often the names
// are asked for.
const Fonts& fonts()
{
    static const Fonts f = [] {
        Fonts out;
        const QString dir = QStringLiteral(":/qt/qml/Parlorix/Ui/fonts/");
        // These two calls are made only to register their weights. The family name is taken from
        // the bold file below.
        family(dir + QStringLiteral("Quicksand-Regular.ttf"), out.rounded);
        family(dir + QStringLiteral("Quicksand-Medium.ttf"), out.rounded);
        out.rounded = family(dir + QStringLiteral("Quicksand-Bold.ttf"), out.rounded);
        out.icons = family(dir + QStringLiteral("MaterialIcons-Regular.ttf"), out.icons);
        return out;
    }();
    return f;
}

// The face whose Han forms a language reads: the same character is drawn differently in
// Japanese, Korean, Simplified and Traditional Chinese (fonts-noto-cjk). Empty for the
// languages written in Latin letters, which leave Han and Hangul to the system's own choice.
QString hanFamily(std::string_view code)
{
    if (code == "ja") return QStringLiteral("Noto Sans CJK JP");
    if (code == "ko") return QStringLiteral("Noto Sans CJK KR");
    if (code == "zh-Hans") return QStringLiteral("Noto Sans CJK SC");
    if (code == "zh-Hant") return QStringLiteral("Noto Sans CJK TC");
    return {};
}

// The rounded face has no Chinese, Japanese or Korean glyphs. Qt looks for a missing glyph first
// in the substitutes of the family, then in the system's fallbacks (which follow the system
// locale, not the language the player chose): the chosen language's face is made the substitute
// of every family the screens draw with.
void useHanFormsOf(std::string_view code)
{
    const QString han = hanFamily(code);
    QStringList families{fonts().rounded, QGuiApplication::font().family()};
    // The application's own font may already be the rounded face.
    families.removeDuplicates();
    for (const QString& family : families) {
        // insertSubstitution appends to the list, so without this the face of the language chosen
        // earlier would stay first. For a language in Latin letters the removal is all that
        // happens.
        QFont::removeSubstitutions(family);
        if (!han.isEmpty()) QFont::insertSubstitution(family, han);
    }
    // Qt keeps the fallback faces it found for each family until the font database changes;
    // registering a face again counts as a change and drops them.
    static int again = -1;
    // The first call finds -1 and has nothing to remove. Later calls drop the extra registration
    // before making a new one, so there is at most one; the registration made by fonts() is
    // separate and keeps the family available in between.
    if (again >= 0) QFontDatabase::removeApplicationFont(again);
    again = QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Parlorix/Ui/fonts/Quicksand-Regular.ttf"));
}

// Also handed to Dealer as the test for whether a portrait asset is there.
bool portraitExists(const std::string& asset)
{
    return QFile::exists(kArt + QStringLiteral("dealers/") + qs(asset) + QStringLiteral(".svg"));
}

std::int64_t today()
{
    return localDayNumber(std::chrono::system_clock::now());
}

// A style that is not recognised, the empty string included, becomes jade. feltColors and
// isDefaultFelt both read styles through here, so they agree on it.
FeltStyle feltOf(const QString& raw)
{
    return feltStyleFromRaw(raw.toStdString()).value_or(FeltStyle::jade);
}

Suit suitOf(int raw)
{
    const auto s = suitFromRaw(raw);
    return s ? *s : Suit::spades;
}

QVariantMap dealerMap(const Dealer& d)
{
    return {{QStringLiteral("id"), qs(d.id)}, {QStringLiteral("name"), qs(d.name)}};
}

} // namespace

UiKit::UiKit(QObject* parent) : QObject(parent)
{
    loadFonts();
    // rounded() works out its answer from the current language at each read, so telling QML to
    // read it again is enough.
    languageWatch_ = Localizer::shared().changed.connect([this] { Q_EMIT roundedChanged(); });
}

void UiKit::loadFonts()
{
    // Registers the faces first, because the substitutes are set on the family names found here.
    fonts();
    // Static, so the language is applied and the handler connected once per process. The handler
    // uses no UiKit object and outlives each of them.
    static const ScopedConnection followLanguage = [] {
        useHanFormsOf(Localizer::shared().languageCode());
        return ScopedConnection(
            Localizer::shared().changed.connect([] { useHanFormsOf(Localizer::shared().languageCode()); }));
    }();
}

// Takes the language from the caller, not from the Localizer: "zh-Hant" gives the Traditional
// Chinese face whatever language is in use. A plain "zh" matches none of the codes and gives the
// rounded face.
QString UiKit::familyForLanguage(const QString& code) const
{
    const QString han = hanFamily(code.toStdString());
    return han.isEmpty() ? fonts().rounded : han;
}

QColor UiKit::toQColor(const Color& c)
{
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                            static_cast<float>(c.a));
}

QVariantMap UiKit::palette() const
{
    QVariantMap map;
    for (const auto& entry : Palette::all()) map.insert(QString::fromLatin1(entry.name), toQColor(entry.color));
    return map;
}

QVariantList UiKit::goldGradient() const
{
    return gradientList(Palette::goldGradient());
}

QVariantList UiKit::redGradient() const
{
    return gradientList(Palette::redGradient());
}

QString UiKit::rounded() const
{
    const QString han = hanFamily(Localizer::shared().languageCode());
    return han.isEmpty() ? fonts().rounded : han;
}

QString UiKit::icons() const
{
    return fonts().icons;
}

// Only a name: loadFonts does not register this face, so it has to be installed on the system.
QString UiKit::emoji() const
{
    return QStringLiteral("Noto Color Emoji");
}

void UiKit::setToastRect(const QRectF& rect)
{
    // Setting an equal rectangle emits nothing, so bindings on it are not run again for no change.
    if (rect == toastRect_) return;
    toastRect_ = rect;
    Q_EMIT toastRectChanged();
}

void UiKit::keepClear(QQuickItem* item)
{
    mark(keepClear_, item);
}

void UiKit::keepClearOfToasts(QQuickItem* item)
{
    mark(keepClearOfToasts_, item);
}

// Shared by both lists. Items are held by QPointer, which turns null when the item is destroyed,
// so nobody has to unmark one; the dead entries are swept out here and in shownRects. A null item
// only causes the sweep.
void UiKit::mark(std::vector<QPointer<QQuickItem>>& marked, QQuickItem* item)
{
    std::erase_if(marked, [](const QPointer<QQuickItem>& p) { return p.isNull(); });
    if (!item) return;
    marked.emplace_back(item);
    // Made at the first mark and owned by this object. With an interval of zero it fires once
    // control is back in the event loop, so an item that changes x, y and width in one handler
    // sends three signals but causes one keepClearMoved.
    if (!keepClearMoved_) {
        keepClearMoved_ = new QTimer(this);
        keepClearMoved_->setSingleShot(true);
        keepClearMoved_->setInterval(0);
        connect(keepClearMoved_, &QTimer::timeout, this, &UiKit::keepClearMoved);
    }
    QTimer* timer = keepClearMoved_;
    const auto moved = [timer] {
        // A timer already waiting is left alone; starting it again would put the signal off.
        if (!timer->isActive()) timer->start();
    };
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                        &QQuickItem::heightChanged, &QQuickItem::visibleChanged}) {
        // The timer is the context object, so the connection ends with either the item or the
        // timer and the lambda cannot use a deleted timer.
        connect(item, signal, timer, moved);
    }
}

namespace {

// Seen on screen: visible, and not faded out by itself or a parent.
bool onScreen(const QQuickItem* item)
{
    // isVisible already takes hidden parents into account.
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    // Opacity is not passed down to an item's own property, so the parents have to be walked. Each
    // value is tested by itself, not multiplied with the others.
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->opacity() < 0.01) return false;
    }
    return true;
}

NoticeRect noticeRect(const QRectF& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

// Gathers the shown marked items and the caller's rectangles, then leaves the search to the free
// function of the same name. The parlorix:: prefix is needed there, since the member hides that
// function; other methods here use it for the same reason.
QRectF UiKit::noticePlace(double w, double h, const QRectF& area, const QVariantList& alsoClear)
{
    std::vector<NoticeRect> clear = shownRects(keepClear_);
    for (const QVariant& v : alsoClear) {
        const QRectF r = v.toRectF();
        // A value that is not a rectangle converts to an empty one and is skipped too.
        if (!r.isEmpty()) clear.push_back(noticeRect(r));
    }
    const NoticeRect r = parlorix::noticePlace(w, h, noticeRect(area), clear);
    return {r.x, r.y, r.w, r.h};
}

QRectF UiKit::toastPlace(double w, double h, const QRectF& area, const QRectF& resting)
{
    std::vector<NoticeRect> clear = shownRects(keepClear_);
    const std::vector<NoticeRect> bubbles = shownRects(keepClearOfToasts_);
    clear.insert(clear.end(), bubbles.begin(), bubbles.end());
    // Tested against the bubbles as well as the seats and dealers. When it passes, the resting
    // rectangle is returned unchanged, with its own size and not w × h, so a toast does not move
    // without need.
    if (!resting.isEmpty() && parlorix::noticeFits(noticeRect(resting), noticeRect(area), clear)) return resting;
    const NoticeRect r = parlorix::noticePlace(w, h, noticeRect(area), clear);
    return {r.x, r.y, r.w, r.h};
}

// Reads positions at the time of the call, so no rectangle is kept that could go stale. The list
// is not const because destroyed items are swept out before the loop dereferences the pointers.
std::vector<NoticeRect> UiKit::shownRects(std::vector<QPointer<QQuickItem>>& marked)
{
    std::erase_if(marked, [](const QPointer<QQuickItem>& p) { return p.isNull(); });
    std::vector<NoticeRect> out;
    for (const auto& item : marked) {
        // Scene coordinates are what the callers' areas are given in. A turned item counts with
        // its upright bounding box.
        if (onScreen(item)) out.push_back(noticeRect(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))));
    }
    return out;
}

QString UiKit::tr(const QString& english) const
{
    return qs(parlorix::tr(english.toStdString()));
}

namespace {

// Strings stay strings and everything else becomes a whole number: true gives 1, and a value that
// cannot be converted gives 0.
std::vector<FormatArg> formatArgs(const QVariantList& args)
{
    std::vector<FormatArg> values;
    for (const QVariant& v : args) {
        if (v.typeId() == QMetaType::QString) {
            values.emplace_back(v.toString().toStdString());
        } else {
            values.emplace_back(static_cast<long long>(v.toLongLong()));
        }
    }
    return values;
}

} // namespace

QString UiKit::trf(const QString& english, const QVariantList& args) const
{
    return qs(parlorix::trf(english.toStdString(), formatArgs(args)));
}

QString UiKit::trn(qint64 count, const QString& one, const QString& other, const QVariantList& args) const
{
    return qs(parlorix::trn(count, one.toStdString(), other.toStdString(), formatArgs(args)));
}

QString UiKit::sentences(const QStringList& texts) const
{
    std::vector<std::string> items;
    for (const QString& text : texts) items.push_back(text.toStdString());
    return qs(parlorix::sentencesText(items));
}

// Each "**" switches bold on or off. In "a **b** c" the first mark is at 2, giving "a <b>" and
// moving on to 4; the second is at 5, giving "b</b>" and moving on to 7; the rest, " c", is added
// as it stands.
QString UiKit::markdown(const QString& english) const
{
    // Escaping leaves asterisks alone, so the marks are still there to be found.
    const QString text = tr(english).toHtmlEscaped();
    QString out;
    bool bold = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype at = text.indexOf(QStringLiteral("**"), i);
        if (at < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, at - i);
        out += bold ? QStringLiteral("</b>") : QStringLiteral("<b>");
        bold = !bold;
        i = at + 2;
    }
    // An odd number of marks would leave the tag open.
    if (bold) out += QStringLiteral("</b>");
    return out;
}

QString UiKit::roundedRect(double x, double y, double w, double h, double radius) const
{
    return qs(continuousRectPath(x, y, w, h, radius));
}

double UiKit::panelRadius(double requested) const
{
    return panelCornerRadius(requested);
}

// The map has exactly one key, and QML tells by it whether to draw text or a path. A code point is
// preferred; a symbol without one is drawn from its path.
QVariantMap UiKit::symbol(const QString& name) const
{
    const auto g = symbolGlyph(name.toStdString());
    if (g && g->codepoint) {
        const char32_t cp = g->codepoint;
        // The length is given because cp is a single character with no terminator. A code point
        // above U+FFFF becomes two QChars.
        return {{QStringLiteral("glyph"), QString::fromUcs4(&cp, 1)}};
    }
    return {{QStringLiteral("path"), QString::fromLatin1(g ? g->path : placeholderSymbolPath())}};
}

// Each column carries both its full count and the number of chips to draw, which the helper
// decides.
QVariantList UiKit::chipColumns(qint64 amount) const
{
    QVariantList list;
    for (const auto& col : ChipStack::columns(amount)) {
        list.append(QVariantMap{{QStringLiteral("value"), static_cast<qlonglong>(col.value)},
                                {QStringLiteral("count"), col.count},
                                {QStringLiteral("drawn"), col.drawn()}});
    }
    return list;
}

QVariantMap UiKit::chipColors(qint64 value) const
{
    const auto c = ChipView::colors(value);
    return {{QStringLiteral("face"), toQColor(c.face)}, {QStringLiteral("accent"), toQColor(c.accent)}};
}

QString UiKit::groupedNumber(qint64 amount) const
{
    return QString::fromStdString(parlorix::groupedNumber(amount));
}

QVariantMap UiKit::avatarOfName(const QString& name) const
{
    const std::string n = name.toStdString();
    const auto g = avatarGradient(n);
    return {{QStringLiteral("light"), toQColor(g.light)},
            {QStringLiteral("dark"), toQColor(g.dark)},
            {QStringLiteral("animal"), QString::fromLatin1(avatarAnimal(n))}};
}

// The setting is first turned into an index by avatarHueIndex and never used as one directly.
// Unlike avatarOfName, the result has no animal.
QVariantMap UiKit::avatarOfHue(qint64 hueSetting) const
{
    const auto g = avatarGradientOfHue(avatarHues[avatarHueIndex(hueSetting)]);
    return {{QStringLiteral("light"), toQColor(g.light)}, {QStringLiteral("dark"), toQColor(g.dark)}};
}

QString UiKit::avatarInitials(const QString& name) const
{
    return qs(parlorix::avatarInitials(name.toStdString()));
}

QColor UiKit::suitColor(int suit, bool fourColor) const
{
    return toQColor(fromSrgb(color(suitOf(suit), fourColor)));
}

QString UiKit::suitSymbol(int suit) const
{
    return qs(std::string(parlorix::suitSymbol(suitOf(suit))));
}

QString UiKit::rankLabel(qint64 rank) const
{
    return qs(Card::rankLabel(rank));
}

QString UiKit::cardLabel(qint64 rank, int suit) const
{
    return qs(Card::label(rank, suitOf(suit)));
}

double UiKit::gameScale(double w, double h) const
{
    return parlorix::gameScale(w, h);
}

QVariantList UiKit::feltColors(const QString& style) const
{
    const FeltStyle f = feltOf(style);
    // QML reads these by position, so the order light, mid, dark must stay.
    return {toQColor(fromSrgb(light(f))), toQColor(fromSrgb(mid(f))), toQColor(fromSrgb(dark(f)))};
}

bool UiKit::isDefaultFelt(const QString& style) const
{
    return feltOf(style) == FeltStyle::jade;
}

// Lines go through markdown and come back as markup, with special characters escaped. Titles are
// only looked up, so they are plain text. Both start from the English text, which must not be
// translated beforehand.
QVariantList UiKit::helpSections(const QString& kind) const
{
    QVariantList list;
    for (const auto& section : parlorix::helpSections(kind.toStdString())) {
        QStringList lines;
        for (const auto& line : section.lines) lines.append(markdown(qs(line)));
        list.append(QVariantMap{{QStringLiteral("title"), tr(qs(section.title))},
                                {QStringLiteral("lines"), lines}});
    }
    return list;
}

QString UiKit::helpTitle(const QString& kind) const
{
    const std::string k = kind.toStdString();
    const QString title = qs(parlorix::helpTitle(k));
    // Some kinds have a title that is shown as it is; looking it up is left to those the helper
    // names.
    return helpTitleIsTranslated(k) ? tr(title) : title;
}

// The 31 years between hold 8 leap days, so 11323 days of 86400 seconds. Dividing by 1000.0 keeps
// the milliseconds as a fraction, which smooth motion needs.
double UiKit::now2001() const
{
    // 978307200 seconds lie between 1970 and 2001.
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - 978307200.0;
}

// The day number is read at each call, so the answer is not tied to the day the program started.
QVariantMap UiKit::dealerFor(const QString& choice) const
{
    return dealerMap(Dealer::byID(choice.toStdString(), today(), portraitExists));
}

QVariantList UiKit::dealerRoster() const
{
    QVariantList list;
    for (const Dealer& d : Dealer::roster(portraitExists)) list.append(dealerMap(d));
    return list;
}

QString UiKit::dealerFace(int mood, double t) const
{
    // 1 is surprised and 2 is happy; any other number is calm.
    const DealerMood m = mood == 1 ? DealerMood::surprised : mood == 2 ? DealerMood::happy : DealerMood::calm;
    return qs(parlorix::dealerFace(m, t));
}

double UiKit::dealerBob(double t) const
{
    return parlorix::dealerBob(t);
}

QString UiKit::portraitSource(const QString& dealerId, const QString& face) const
{
    // Only built-in ids and faces make a name: a choice text never reaches a path.
    for (const Dealer& d : Dealer::builtIn()) {
        if (qs(d.id) != dealerId) continue;
        for (const char* f : {"calm", "pleased", "surprised", "blink"}) {
            if (face != QLatin1String(f)) continue;
            // Built from the matched list entries, not from the arguments.
            const std::string asset = Dealer::portraitName(d.id, f);
            // A known dealer and face can still lack a picture; the empty string keeps QML from
            // loading a missing resource.
            if (!portraitExists(asset)) return {};
            return QStringLiteral("qrc") + kArt + QStringLiteral("dealers/") + qs(asset) + QStringLiteral(".svg");
        }
    }
    return {};
}

// The name must match an entry exactly, capitals included. The file itself is not looked for,
// unlike in portraitSource, so an entry added here needs its SVG in the art folder.
QString UiKit::artSource(const QString& name) const
{
    for (const char* known : {"CardBack", "CardBackJade", "CardBackMidnight", "CardBackInk", "CardBackAmethyst",
                              "TableMint"}) {
        if (name == QLatin1String(known)) return QStringLiteral("qrc") + kArt + name + QStringLiteral(".svg");
    }
    return {};
}

// The same four keys as TurnClockModel::face, but for times the caller supplies instead of a live
// clock. Code that draws either map relies on the keys staying alike.
QVariantMap UiKit::turnClockFace(double remaining, double total) const
{
    const auto f = TurnClockFace::at(remaining, total);
    return {{QStringLiteral("fraction"), f.fraction},
            {QStringLiteral("warning"), f.warning},
            {QStringLiteral("seconds"), static_cast<qlonglong>(f.seconds)},
            {QStringLiteral("opacity"), f.opacity}};
}

QString UiKit::speedLabel(int speed) const
{
    const auto s = WatchPlay::speedFromRaw(speed);
    // A number that stands for no speed is labelled as normal.
    return qs(WatchPlay::label(s ? *s : WatchPlay::Speed::normal));
}

} // namespace parlorix
