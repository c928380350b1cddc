/*
 * Turns each reported link call into one line of JSON and writes it to a stream, either one the
 * caller gives or a file the tracer opens and owns. Format writes the fields in a fixed order: op,
 * arguments, rc, outputs, text, the sent data as hex, then the injected flag.
 */
#include "linktracer.h"

#include "hexascii.h"

namespace {

void AppendJsonString(std::string& line, std::string_view text)
{
    line += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            line += '\\';
            line += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            char digits[2];
            HexAscii::BinaryToHexAscii(c, digits);
            line += "\\u00";
            line.append(digits, 2);
        } else {
            line += ch;
        }
    }
    line += '"';
}

void AppendField(std::string& line, const LinkCall::Field& field)
{
    line += ",\"";
    line += field.name;
    line += "\":";
    line += std::to_string(field.value);
}

} // namespace

LinkTracer::LinkTracer(std::ostream& out)
    : out_(&out)
{
}

LinkTracer::LinkTracer(const std::string& path)
    : file_(std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc))
    , out_(file_.get())
{
}

bool LinkTracer::IsOpen() const
{
    return out_ != nullptr && out_->good();
}

std::string LinkTracer::Format(const LinkCall& call)
{
    std::string line = "{\"op\":";
    AppendJsonString(line, LinkOpNames::Name(call.op));
    for (std::size_t i = 0; i < call.argCount; ++i)
        AppendField(line, call.args[i]);
    if (call.rc) {
        line += ",\"rc\":";
        line += std::to_string(static_cast<unsigned>(*call.rc));
    }
    for (std::size_t i = 0; i < call.outputCount; ++i)
        AppendField(line, call.outputs[i]);
    if (!call.text.empty()) {
        line += ",\"text\":";
        AppendJsonString(line, call.text);
    }
    // The data key is written for every send, even an injected one or one with no bytes, where it
    // is an empty string.
    if (call.op == LinkOp::SendDataChannel) {
        line += ",\"data\":\"";
        // Sized once and filled in place: a data line runs to 2000 digits.
        const std::size_t at = line.size();
        line.resize(at + 2 * call.data.size());
        for (std::size_t i = 0; i < call.data.size(); ++i)
            HexAscii::BinaryToHexAscii(call.data[i], &line[at + 2 * i]);
        line += '"';
    }
    if (call.injected)
        line += ",\"injected\":true";
    line += '}';
    return line;
}

void LinkTracer::AfterCall(const LinkCall& call)
{
    if (out_ == nullptr)
        return;
    // Flushed per line so a trace survives a crash up to the last call.
    *out_ << Format(call) << '\n' << std::flush;
}
