#pragma once

#include "core/signal.hpp"
#include "ui/notice_place.hpp"
#include "ui/palette.hpp"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace parlorix {

// The kit's one QML singleton: the palette, the fonts, and the small pure helpers of the kit
// (geometry, colours, symbols, chips, avatars, dealers, rules texts) for QML to bind to.
// Every decision is made in the C++ helpers; this class only converts values.
class UiKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap palette READ palette CONSTANT)
    Q_PROPERTY(QVariantList goldGradient READ goldGradient CONSTANT)
    Q_PROPERTY(QVariantList redGradient READ redGradient CONSTANT)
    Q_PROPERTY(QString rounded READ rounded NOTIFY roundedChanged)
    Q_PROPERTY(QString icons READ icons CONSTANT)
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    // Where the progress toast on screen rests, in the window (empty when none is shown): a
    // screen's own notices keep clear of it.
    Q_PROPERTY(QRectF toastRect READ toastRect WRITE setToastRect NOTIFY toastRectChanged)

public:
    explicit UiKit(QObject* parent = nullptr);

    // Registers the bundled fonts once per process (safe to call again), and from then on draws
    // Chinese, Japanese and Korean glyphs in the forms of the current language.
    static void loadFonts();
    static QColor toQColor(const Color& c);

    QVariantMap palette() const;
    QVariantList goldGradient() const;
    QVariantList redGradient() const;
    // The face of the screens' texts: the rounded face, or in Chinese, Japanese and Korean the
    // face of that script, whose own Latin letters and figures sit on its lines at its size
    // (the rounded face's figures look small and raised beside Han and Hangul).
    QString rounded() const;
    QString icons() const;
    QString emoji() const;
    QRectF toastRect() const { return toastRect_; }
    void setToastRect(const QRectF& rect);

    // Marks an item that a notice (a progress toast, a table's banner) must not lie on: the
    // seats and the dealers mark theirs as they are made, and are forgotten when destroyed.
    // When a marked item moves, shows or hides, keepClearMoved follows (once per turn of the
    // event loop), for the notices on screen to find their places again.
    Q_INVOKABLE void keepClear(QQuickItem* item);
    // Marks a speech bubble, which a progress toast must not lie on either. A table's banner
    // may: the dealer keeps back a word it would cover, and says the next one.
    Q_INVOKABLE void keepClearOfToasts(QQuickItem* item);
    // Where a notice of w × h rests inside `area` (window coordinates), clear of every marked
    // item that is shown and of the window rectangles in `alsoClear`; a toast's place is also
    // clear of the shown speech bubbles. A toast already resting at `resting` (not empty) keeps
    // that place while it is still clear.
    Q_INVOKABLE QRectF noticePlace(double w, double h, const QRectF& area, const QVariantList& alsoClear);
    Q_INVOKABLE QRectF toastPlace(double w, double h, const QRectF& area, const QRectF& resting = QRectF());

    // Text of the chosen language, and a pattern with "%lld"/"%@" filled in.
    Q_INVOKABLE QString tr(const QString& english) const;
    Q_INVOKABLE QString trf(const QString& english, const QVariantList& args) const;
    // A counted text: `one` for a count of one, `other` otherwise, as the language counts.
    Q_INVOKABLE QString trn(qint64 count, const QString& one, const QString& other, const QVariantList& args) const;
    // Texts (already looked up) one after another as the language writes sentences.
    Q_INVOKABLE QString sentences(const QStringList& texts) const;
    // Looked-up text with "**bold**" shown bold: the text is escaped first, so only our own
    // marks become markup.
    Q_INVOKABLE QString markdown(const QString& english) const;

    // SVG path data of a rounded rectangle with continuous corners.
    Q_INVOKABLE QString roundedRect(double x, double y, double w, double h, double radius) const;
    Q_INVOKABLE double panelRadius(double requested) const;
    // {glyph: text in the icon font} or {path: SVG path data in a 24 × 24 box}; an unknown
    // name gives the placeholder path.
    Q_INVOKABLE QVariantMap symbol(const QString& name) const;

    Q_INVOKABLE QVariantList chipColumns(qint64 amount) const;
    Q_INVOKABLE QVariantMap chipColors(qint64 value) const;
    // Digits grouped as the interface language groups them ("1,500", "1.500", "1 500").
    Q_INVOKABLE QString groupedNumber(qint64 amount) const;

    Q_INVOKABLE QVariantMap avatarOfName(const QString& name) const;
    Q_INVOKABLE QVariantMap avatarOfHue(qint64 hueSetting) const;
    Q_INVOKABLE QString avatarInitials(const QString& name) const;

    // A suit's colour (suit read from a picture: anything outside 0 … 3 draws as spades).
    Q_INVOKABLE QColor suitColor(int suit, bool fourColor) const;
    Q_INVOKABLE QString suitSymbol(int suit) const;
    Q_INVOKABLE QString rankLabel(qint64 rank) const;
    Q_INVOKABLE QString cardLabel(qint64 rank, int suit) const;

    Q_INVOKABLE double gameScale(double w, double h) const;
    // The felt's light, mid and dark tones for a stored style; the default style has a texture.
    Q_INVOKABLE QVariantList feltColors(const QString& style) const;
    Q_INVOKABLE bool isDefaultFelt(const QString& style) const;

    Q_INVOKABLE QVariantList helpSections(const QString& kind) const;
    Q_INVOKABLE QString helpTitle(const QString& kind) const;

    // Seconds since 2001-01-01 UTC: the shared clock of the dealers' blink and bob.
    Q_INVOKABLE double now2001() const;
    // {id, name} of the dealer for a choice ("today", an id, anything else).
    Q_INVOKABLE QVariantMap dealerFor(const QString& choice) const;
    Q_INVOKABLE QVariantList dealerRoster() const;
    Q_INVOKABLE QString dealerFace(int mood, double t) const;
    Q_INVOKABLE double dealerBob(double t) const;
    // The portrait's resource URL; a missing asset gives an empty URL (nothing drawn).
    Q_INVOKABLE QString portraitSource(const QString& dealerId, const QString& face) const;
    // The art of a named image asset ("CardBack" and its colourings "CardBackJade" …,
    // "TableMint").
    Q_INVOKABLE QString artSource(const QString& name) const;

    Q_INVOKABLE QVariantMap turnClockFace(double remaining, double total) const;
    Q_INVOKABLE QString speedLabel(int speed) const;
    // The face to draw a language's own name in ("ko" → the Korean face), so each name in the
    // language menu shows in its own script's forms; the rounded face for Latin letters.
    Q_INVOKABLE QString familyForLanguage(const QString& code) const;

Q_SIGNALS:
    void roundedChanged();
    void toastRectChanged();
    void keepClearMoved();

private:
    void mark(std::vector<QPointer<QQuickItem>>& marked, QQuickItem* item);
    static std::vector<NoticeRect> shownRects(std::vector<QPointer<QQuickItem>>& marked);
    ScopedConnection languageWatch_;
    QRectF toastRect_;
    std::vector<QPointer<QQuickItem>> keepClear_;
    std::vector<QPointer<QQuickItem>> keepClearOfToasts_;
    QTimer* keepClearMoved_ = nullptr;
};

} // namespace parlorix
