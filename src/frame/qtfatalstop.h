#pragma once

#include "platform/fatalstop.h"

// Shows why the program must end in an error box, then ends it.
class QtFatalStop final : public FatalStop {
public:
    [[noreturn]] void Stop(const std::string& message) override;
};
