#pragma once

#include "core/defaults.hpp"

#include <QStringList>
#include <memory>

namespace parlorix {

// What the program sets up before its first window: the application's names and the standard
// defaults domain (the file domain under the launch-argument domain).
class AppSetup {
public:
    explicit AppSetup(const QStringList& arguments);
    ~AppSetup();

private:
    std::unique_ptr<FileDefaults> file_;
    std::unique_ptr<ArgumentDefaults> arguments_;
};

} // namespace parlorix
