#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "tempdir.h"

// HOME points at a fresh empty folder while this lives, so that what the
// program keeps under the user's home (the EEPROM backup) stays inside the
// test.
class ScopedHome {
public:
    ScopedHome()
    {
        if (const char* home = std::getenv("HOME"))
            previous_ = home;
        ::setenv("HOME", folder_.Path().c_str(), 1);
    }
    ~ScopedHome()
    {
        if (previous_)
            ::setenv("HOME", previous_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempDir folder_;
    std::optional<std::string> previous_;
};
