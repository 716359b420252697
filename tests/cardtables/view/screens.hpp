/*
 * Puts one QML text into two windows of different size over the same context object, and lets
 * tests find items by object name, read them and click them. Loading has to succeed before
 * anything else is used. A click goes to one window only; the other follows through the shared
 * model.
 */
#pragma once

// Loading a table screen at the small and the large size over one model, clicking, reading
// what shows, and saving both pictures of a stage.
#include "support/screen_test.hpp"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

namespace parlorix::testing {

// Walks up through the parents because an item keeps its own opacity even when an ancestor is
// fully transparent. A null item counts as not shown.
inline bool shown(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0) return false;
    }
    return item != nullptr;
}

// One screen in a window of its own.
struct Screen {
    ScreenTest test;

    bool load(const QByteArray& qml, const QString& contextName, QObject* context, int w, int h)
    {
        test.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Set before the text is loaded, so that its bindings find the name when they are first
        // evaluated.
        if (context) test.setContextObject(contextName, context);
        if (!test.loadText(qml, {}, w, h)) {
            std::cerr << test.errors().toStdString() << "\n";
            return false;
        }
        test.wait(30);
        return true;
    }
    QQuickItem* find(const QString& name) { return test.findItem(name); }
    bool visible(const QString& name) { return shown(find(name)); }
    QString text(const QString& name)
    {
        auto* it = find(name);
        // A missing item also reads as empty text; use find to tell the two apart.
        return it ? it->property("text").toString() : QString();
    }
    bool click(const QString& name)
    {
        QQuickItem* it = find(name);
        if (!it || !shown(it)) return false;
        // The events go to the window at the item's centre, so an item lying on top may take them.
        // True means only that they were sent.
        const QPointF p = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, p, p, test.window()->mapToGlobal(p.toPoint()), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(test.window(), &e);
        }
        test.wait(1);
        return true;
    }
};

// The same screen at 440 × 780 and 1280 × 800.
struct ScreenPair {
    Screen small;
    Screen large;
    bool load(const QByteArray& qml, const QString& contextName, QObject* context)
    {
        return small.load(qml, contextName, context, 440, 780) && large.load(qml, contextName, context, 1280, 800);
    }
    void wait(int ms)
    {
        small.test.wait(ms);
        large.test.wait(0);
    }
    void save(const std::string& name)
    {
        small.test.savePng(name + "-small");
        large.test.savePng(name + "-large");
    }
};

} // namespace parlorix::testing
