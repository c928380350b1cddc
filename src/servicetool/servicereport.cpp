/*
 * Collects a command's output as lines. Each Message, ErrorMessage or Line call closes the open
 * line and opens a new one, and Append extends the open one, so a line is written only when the
 * next one begins or Finish runs. Error lines go to standard error. Other lines go to standard
 * output unless JSON is on; then they are kept, with the values, for one object at the end.
 */
#include "servicereport.h"

#include <utility>

ServiceReport::ServiceReport(std::string command, bool json, Streams streams)
    : command_(std::move(command))
    , json_(json)
    , streams_(streams)
{
}

void ServiceReport::Message(const std::string& text)
{
    FlushLine();
    errorMessage_ = false;
    line_ = text;
    lineOpen_ = true;
    lineIsError_ = false;
}

void ServiceReport::ErrorMessage(const std::string& text)
{
    FlushLine();
    errorMessage_ = true;
    line_ = text;
    lineOpen_ = true;
    lineIsError_ = true;
}

void ServiceReport::Line(const std::string& text)
{
    FlushLine();
    line_ = text;
    lineOpen_ = true;
    // A continuation line takes the kind of the last message, so the lines under an error message
    // also go to standard error.
    lineIsError_ = errorMessage_;
}

void ServiceReport::Append(const std::string& text)
{
    // With no open line, appended text starts a new line of the current message's kind.
    if (!lineOpen_) {
        Line(text);
        return;
    }
    line_ += text;
}

void ServiceReport::Progress(const std::string& text)
{
    // Progress is drawn only on a terminal; "\r\033[K" returns the cursor and erases the line, so
    // each text overwrites the last.
    if (!streams_.terminal)
        return;
    std::fprintf(streams_.err, "\r\033[K%s", text.c_str());
    std::fflush(streams_.err);
    progressShown_ = true;
}

void ServiceReport::ClearProgress()
{
    if (!progressShown_)
        return;
    std::fputs("\r\033[K", streams_.err);
    progressShown_ = false;
}

void ServiceReport::Value(const std::string& key, nlohmann::json value)
{
    values_[key] = std::move(value);
}

void ServiceReport::FlushLine()
{
    if (!lineOpen_)
        return;
    // Erasing the progress text first keeps a finished line from being printed after a half-drawn
    // progress text.
    ClearProgress();
    lineOpen_ = false;
    if (lineIsError_) {
        errors_.push_back(line_);
        std::fprintf(streams_.err, "%s\n", line_.c_str());
        return;
    }
    messages_.push_back(line_);
    if (!json_)
        std::fprintf(streams_.out, "%s\n", line_.c_str());
}

void ServiceReport::Finish(ResultCode result, ExitCode exit)
{
    FlushLine();
    ClearProgress();
    if (json_) {
        const std::string_view name = ResultCodeName(result);
        const nlohmann::json object = {
            {"command", command_},
            {"result", name.empty() ? nlohmann::json(static_cast<int>(result)) : nlohmann::json(std::string(name))},
            {"exitCode", static_cast<int>(exit)},
            {"values", values_},
            {"messages", messages_},
            {"errors", errors_},
        };
        std::fprintf(streams_.out, "%s\n", object.dump().c_str());
    }
    std::fflush(streams_.out);
    std::fflush(streams_.err);
}
