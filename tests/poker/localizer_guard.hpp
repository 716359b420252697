#pragma once

#include "core/localizer.hpp"

namespace parlorix::test_support {

// Installs a translation table for one test and restores plain English afterwards.
class LanguageGuard {
public:
    LanguageGuard(std::string code, Localizer::Table table)
    {
        Localizer::shared().setLanguage(std::move(code), std::move(table));
    }
    ~LanguageGuard() { Localizer::shared().setLanguage("en", {}); }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;
};

} // namespace parlorix::test_support
