/*
 * Tests how LinkTracer turns a LinkCall into one JSON object and writes one line per call. A
 * LinkCall carries its operation, named arguments in the order they were added, an optional result
 * code, outputs, data bytes, text and an injected flag. Format puts op first, then the arguments,
 * then rc, then data as upper-case hex pairs or escaped text, then injected. A call whose rc is
 * never set, such as the GetD4ErrorCode one, gets no rc key. AfterCall writes each formatted
 * object to the stream given at construction, followed by a newline.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "link/linktracer.h"

namespace {

TEST(LinkTracerTest, FormatsOneObjectPerCall)
{
    LinkCall write(LinkOp::D4WriteEeprom);
    write.AddArg("addr", 104);
    write.AddArg("value", 72);
    write.rc = RC_OK;
    EXPECT_EQ(LinkTracer::Format(write), R"({"op":"D4WriteEeprom","addr":104,"value":72,"rc":1})");

    const std::uint8_t bytes[] = {0x1B, 0x7C, 0x00, 0x0A};
    LinkCall send(LinkOp::SendDataChannel);
    send.AddArg("len", 4);
    // Four bytes print as eight hex digits after rc, and RC_D4_ERROR is written as 8192.
    send.data = bytes;
    send.rc = RC_D4_ERROR;
    EXPECT_EQ(LinkTracer::Format(send), R"({"op":"SendDataChannel","len":4,"rc":8192,"data":"1B7C000A"})");

    LinkCall detail(LinkOp::GetD4ErrorCode);
    detail.AddOutput("detail", -51);
    EXPECT_EQ(LinkTracer::Format(detail), R"({"op":"GetD4ErrorCode","detail":-51})");
}

TEST(LinkTracerTest, EscapesTextAndMarksInjectedFailures)
{
    LinkCall name(LinkOp::GetModelNameByOsSw);
    name.rc = RC_OK;
    name.text = "A \"B\"\\\n";
    EXPECT_EQ(LinkTracer::Format(name), R"({"op":"GetModelNameByOsSw","rc":1,"text":"A \"B\"\\\u000A"})");

    LinkCall open(LinkOp::PortOpenByOsSw);
    open.AddArg("port", 1025);
    open.rc = RC_NO_RESPONSE;
    open.injected = true;
    EXPECT_EQ(LinkTracer::Format(open), R"({"op":"PortOpenByOsSw","port":1025,"rc":4352,"injected":true})");
}

TEST(LinkTracerTest, WritesLinesToItsStream)
{
    std::ostringstream out;
    LinkTracer tracer(out);
    LinkCall close(LinkOp::PortCloseByOsSw);
    close.rc = RC_OK;
    // Each call gives exactly one newline-terminated line, so two identical calls give two
    // identical lines.
    tracer.AfterCall(close);
    tracer.AfterCall(close);
    EXPECT_EQ(out.str(), "{\"op\":\"PortCloseByOsSw\",\"rc\":1}\n{\"op\":\"PortCloseByOsSw\",\"rc\":1}\n");
}

} // namespace
