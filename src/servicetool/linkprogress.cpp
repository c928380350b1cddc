/*
 * Counts link calls under a busy text and, after each counted call, reports that text with the
 * non-zero counts. Begin resets the counts, and nothing is counted while the text is empty.
 */
#include "linkprogress.h"

#include "link/linkcall.h"
#include "servicetool/servicereport.h"

void LinkProgress::Begin(const std::string& text)
{
    text_ = text;
    writes_ = 0;
    reads_ = 0;
    sent_ = 0;
    report_.Progress(text_);
}

void LinkProgress::AfterCall(const LinkCall& call)
{
    if (text_.empty())
        return;
    switch (call.op) {
    case LinkOp::D4WriteEeprom:
        ++writes_;
        break;
    case LinkOp::D4ReadEeprom:
        ++reads_;
        break;
    case LinkOp::SendDataChannel:
        sent_ += call.data.size();
        break;
    default:
        return;
    }
    std::string counts = text_;
    if (writes_ > 0)
        counts += " " + std::to_string(writes_) + " bytes written";
    if (reads_ > 0)
        counts += " " + std::to_string(reads_) + " bytes read";
    if (sent_ > 0)
        counts += " " + std::to_string(sent_ / 1024) + " KiB sent";
    report_.Progress(counts);
}
