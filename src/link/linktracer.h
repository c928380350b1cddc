#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "linkinterceptor.h"

// Writes every device-link call as one JSON object per line:
// {"op":"D4WriteEeprom","addr":104,"value":72,"rc":1}
class LinkTracer final : public LinkInterceptor {
public:
    explicit LinkTracer(std::ostream& out);
    // Opens (and empties) the file; IsOpen tells whether that worked.
    explicit LinkTracer(const std::string& path);

    bool IsOpen() const;
    void AfterCall(const LinkCall& call) override;

    // The line written for one call, without the newline.
    static std::string Format(const LinkCall& call);

private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
};
