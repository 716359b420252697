#pragma once

#include <QGuiApplication>

namespace parlorix::bench {

// The offscreen application the painting benchmarks need (fonts, images, SVG).
inline QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_table_view";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *a;
}

} // namespace parlorix::bench
