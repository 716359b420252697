#pragma once

#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "profile/app_language.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace parlorix::testing {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// A folder of language tables for one test; the process goes back to plain English and the
// tables built into the program afterwards. The system language is English unless a test sets it.
class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("parlorix-i18n-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previousDir_ = translationDirectory();
        setTranslationDirectory(dir_);
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            env_.set(name, std::nullopt);
        }
        Localizer::shared().setLanguage("en", {});
    }
    void TearDown() override
    {
        Localizer::shared().setLanguage("en", {});
        setTranslationDirectory(previousDir_);
        std::filesystem::remove_all(dir_);
    }
    void writeTable(const std::string& code, const std::string& json)
    {
        ASSERT_TRUE(atomicWrite(dir_ / (code + ".json"), json));
    }

    std::filesystem::path dir_;
    std::filesystem::path previousDir_;
    EnvironmentGuard env_;

private:
    static inline int counter_ = 0;
};

} // namespace parlorix::testing

namespace parlorix::testing {

// A fixed clock for the stores, in a fixed time zone (UTC unless a test sets another).
class ClockFixture : public LanguageFixture {
protected:
    void SetUp() override
    {
        LanguageFixture::SetUp();
        setZone("UTC0");
    }
    void TearDown() override
    {
        LanguageFixture::TearDown();
        env_.set("TZ", std::nullopt);
        ::tzset();
    }
    void setZone(const std::string& tz)
    {
        env_.set("TZ", tz);
        ::tzset();
    }
    // hour o'clock UTC on the given day number.
    static std::chrono::system_clock::time_point atDay(std::int64_t day, double hour = 12)
    {
        return std::chrono::system_clock::from_time_t(978307200 + day * 86400) +
               std::chrono::seconds(static_cast<std::int64_t>(hour * 3600));
    }
    std::function<std::chrono::system_clock::time_point()> clock()
    {
        return [this] { return now; };
    }

    std::chrono::system_clock::time_point now = atDay(9479);
};

} // namespace parlorix::testing
