#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "link/resultcode.h"
#include "servicetool/exitcode.h"

// What one command tells its caller. As text: the operator messages the
// window would show, on standard output, and its failures on standard
// error, line by line as they come. With --json: one object at the end
// with the command, its values, the result code's name, the exit code and
// the messages (failures still go to standard error as well).
class ServiceReport {
public:
    struct Streams {
        std::FILE* out = stdout;
        std::FILE* err = stderr;
        // Progress of long work and the ready wait: only where someone looks.
        bool terminal = false;
    };

    ServiceReport(std::string command, bool json, Streams streams);
    ServiceReport(const ServiceReport&) = delete;
    ServiceReport& operator=(const ServiceReport&) = delete;

    // A message of the window's message area: each starts anew, on
    // standard output; an error message on standard error.
    void Message(const std::string& text);
    void ErrorMessage(const std::string& text);
    // A further line of the message shown, on its stream.
    void Line(const std::string& text);
    // More text on the last line.
    void Append(const std::string& text);
    // A transient line for a terminal (the busy texts, progress).
    void Progress(const std::string& text);
    // A value of the command's JSON object.
    void Value(const std::string& key, nlohmann::json value);
    nlohmann::json& Values() { return values_; }

    // Ends the report: the last line, or the JSON object.
    void Finish(ResultCode result, ExitCode exit);

    bool Terminal() const { return streams_.terminal; }

private:
    void FlushLine();
    void ClearProgress();

    std::string command_;
    bool json_;
    Streams streams_;
    std::string line_;
    bool lineOpen_ = false;
    bool lineIsError_ = false;
    bool errorMessage_ = false;
    bool progressShown_ = false;
    nlohmann::json values_ = nlohmann::json::object();
    std::vector<std::string> messages_;
    std::vector<std::string> errors_;
};
